#include "pagedmemory.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tevorin {

namespace {

// The size of the block behind `bytes`: whole huge pages from kHugePageSize on.
std::size_t blockSize(std::size_t bytes)
{
    if (bytes < kHugePageSize)
        return bytes;
    if (bytes > std::numeric_limits<std::size_t>::max() - 2 * kHugePageSize)
        throw std::bad_alloc();
    return (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
}

} // namespace

#if defined(__linux__)

void *allocatePages(std::size_t bytes)
{
    const std::size_t size = blockSize(bytes);
    if (size < kHugePageSize) {
        void *memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::bad_alloc();
        return memory;
    }
    // A huge page needs an aligned address: map one huge page more and give
    // back what lies before and after the aligned block.
    void *mapped = mmap(nullptr, size + kHugePageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
    if (aligned > start)
        munmap(mapped, aligned - start);
    const std::uintptr_t end = start + size + kHugePageSize;
    if (end > aligned + size)
        munmap(reinterpret_cast<void *>(aligned + size), end - (aligned + size));
    auto *memory = reinterpret_cast<void *>(aligned);
    // Only advice: without huge pages the block works all the same.
    madvise(memory, size, MADV_HUGEPAGE);
    return memory;
}

void freePages(void *memory, std::size_t bytes) noexcept
{
    munmap(memory, blockSize(bytes));
}

bool hasPagesOfItsOwn(const PagedString &text) noexcept
{
    return text.capacity() + 1 >= kPagedArraySize;
}

void releasePagesPast(const PagedString &text) noexcept
{
    if (!hasPagesOfItsOwn(text))
        return;
    const std::size_t allocated = text.capacity() + 1;
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(text.data());
    const std::uintptr_t used = (start + text.size() + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t end = start + blockSize(allocated);
    if (end > used)
        madvise(reinterpret_cast<void *>(used), end - used, MADV_DONTNEED);
}

void offerHugePages(void *memory, std::size_t bytes) noexcept
{
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t first = (start + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
    const std::uintptr_t last = (start + bytes) / kHugePageSize * kHugePageSize;
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
}

#else

void *allocatePages(std::size_t bytes)
{
    return ::operator new(blockSize(bytes), std::align_val_t(kHugePageSize));
}

void freePages(void *memory, std::size_t) noexcept
{
    ::operator delete(memory, std::align_val_t(kHugePageSize));
}

void offerHugePages(void *, std::size_t) noexcept {}

bool hasPagesOfItsOwn(const PagedString &) noexcept
{
    return false;
}

void releasePagesPast(const PagedString &) noexcept {}

#endif

void returnFreedHeap() noexcept
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void shareOneHeap()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void keepLargeBuffersInHeap()
{
#if defined(__GLIBC__)
    // Fixed values also stop the C library from moving the thresholds as it
    // sees large blocks come and go.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
}

} // namespace tevorin
