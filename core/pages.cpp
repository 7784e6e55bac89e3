/*
 * Takes memory straight from the kernel with mmap on Linux and from operator new elsewhere;
 * freePages needs the byte count that allocatePages was given, since munmap takes a length.
 */
#include "pages.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tevorin {

#if defined(__linux__)

void *allocatePages(std::size_t bytes)
{
    void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, not as null.
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    return memory;
}

void freePages(void *memory, std::size_t bytes) noexcept
{
    munmap(memory, bytes);
}

#else

void *allocatePages(std::size_t bytes)
{
    return ::operator new(bytes);
}

void freePages(void *memory, std::size_t) noexcept
{
    ::operator delete(memory);
}

#endif

} // namespace tevorin
