#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <string>

namespace tevorin {

// Large arrays taken straight from the kernel rather than from the heap. Only
// the pages that are written cost memory, so an array may reserve room for
// the worst case for nothing; freeing one gives its pages back at once, where
// the heap would keep them as the process's private memory. An array of a
// huge page or more is aligned to one and offered to the kernel for huge
// pages: every fresh page a process writes costs it a page fault, among the
// dearest things a program does at start-up on a virtual machine, and a huge
// page takes one fault where 4 KiB pages take 512. Below kPagedArraySize,
// and on systems without anonymous mappings, this is the standard allocator.
constexpr std::size_t kPagedArraySize = std::size_t(256) << 10;
constexpr std::size_t kHugePageSize = std::size_t(2) << 20;

// At least `bytes` of zeroed memory, aligned to a page (to a huge page from
// kHugePageSize on); throws std::bad_alloc when the system refuses it.
void *allocatePages(std::size_t bytes);
// Gives back memory from allocatePages(bytes).
void freePages(void *memory, std::size_t bytes) noexcept;

// Offers the whole huge pages inside [memory, memory + bytes) to the kernel:
// for a large buffer of the C library that is yet to be written, each of
// whose 4 KiB pages would cost a fault of its own. Only advice; without huge
// pages, and on other systems, nothing changes.
void offerHugePages(void *memory, std::size_t bytes) noexcept;

// Hands the pages of the C library's heap that nothing holds back to the
// system: once the work that needed them is done, they are no longer the
// process's private memory. Only where the C library can; elsewhere nothing.
void returnFreedHeap() noexcept;

// Has every thread allocate from the C library's main heap, whose free pages
// returnFreedHeap() gives back wherever they lie: the heaps the C library
// would make for other threads give back only what lies far from their
// ends. Call it before any other thread starts.
void shareOneHeap();

// Has the C library serve allocations of up to 4 MB from its heap and keep up
// to 8 MB of freed heap for reuse. Showing a large entry passes its text
// through several buffers of about a megabyte; the C library's default gives
// each a fresh mapping of its own and hands it back when it is freed, so
// every lookup paid a page fault for each 4 KiB of them again. Call it before
// any other thread starts.
void keepLargeBuffersInHeap();

template <typename T>
class PageAllocator {
public:
    using value_type = T;

    PageAllocator() = default;
    template <typename U>
    PageAllocator(const PageAllocator<U> &) noexcept
    {}

    T *allocate(std::size_t n)
    {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        if (n * sizeof(T) < kPagedArraySize)
            return std::allocator<T>().allocate(n);
        return static_cast<T *>(allocatePages(n * sizeof(T)));
    }
    void deallocate(T *memory, std::size_t n) noexcept
    {
        if (n * sizeof(T) < kPagedArraySize)
            std::allocator<T>().deallocate(memory, n);
        else
            freePages(memory, n * sizeof(T));
    }

    template <typename U>
    bool operator==(const PageAllocator<U> &) const noexcept
    {
        return true;
    }
    template <typename U>
    bool operator!=(const PageAllocator<U> &) const noexcept
    {
        return false;
    }
};

// Text whose buffer, once it is large, has pages of its own: what a builder
// writes in one piece, whose pages a file of the same bytes can stand in for
// later.
using PagedString = std::basic_string<char, std::char_traits<char>, PageAllocator<char>>;

// Whether `text`'s buffer is pages of its own, which nothing else shares:
// only then may a file's mapping take their place. A smaller buffer lies in
// the heap among other blocks, whatever its address.
bool hasPagesOfItsOwn(const PagedString &text) noexcept;

// Gives back the pages of `text`'s buffer that lie wholly past its bytes:
// once a file's pages stand in for the text's own, a huge page may still
// hold memory beyond them. Nothing for a text without pages of its own.
void releasePagesPast(const PagedString &text) noexcept;

} // namespace tevorin
