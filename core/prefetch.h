#pragma once

namespace tevorin {

// Asks for the memory at `address` to be read into the cache ahead of its
// use: for a loop that reads far apart, whose reads would otherwise wait one
// after the other. Only a hint; where the compiler has none, nothing.
inline void prefetch(const void *address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

} // namespace tevorin
