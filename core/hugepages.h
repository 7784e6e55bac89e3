#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <new>

namespace tevorin {

// Large arrays in memory that the kernel may back with 2 MiB pages. Every
// fresh page a process writes costs it a page fault, and on a virtual machine
// that is among the dearest things a program does at start-up; a huge page
// takes one fault where 4 KiB pages take 512. Below kHugePageSize, and on
// systems without huge pages, this is the standard allocator.
constexpr std::size_t kHugePageSize = std::size_t(2) << 20;

// At least `bytes` of zeroed memory, aligned to kHugePageSize; throws
// std::bad_alloc when the system refuses it.
void *allocateHugePages(std::size_t bytes);
// Gives back memory from allocateHugePages(bytes).
void freeHugePages(void *memory, std::size_t bytes) noexcept;

template <typename T>
class HugePageAllocator {
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U> &) noexcept
    {}

    T *allocate(std::size_t n)
    {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        if (n * sizeof(T) < kHugePageSize)
            return std::allocator<T>().allocate(n);
        return static_cast<T *>(allocateHugePages(n * sizeof(T)));
    }
    void deallocate(T *memory, std::size_t n) noexcept
    {
        if (n * sizeof(T) < kHugePageSize)
            std::allocator<T>().deallocate(memory, n);
        else
            freeHugePages(memory, n * sizeof(T));
    }

    template <typename U>
    bool operator==(const HugePageAllocator<U> &) const noexcept
    {
        return true;
    }
    template <typename U>
    bool operator!=(const HugePageAllocator<U> &) const noexcept
    {
        return false;
    }
};

} // namespace tevorin
