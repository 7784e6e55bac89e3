#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// A property that every input must keep. When it fails, the target names it
// and aborts: libFuzzer then keeps the input as a crash, and a corpus replay
// fails its test.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

namespace testsupport {

// An input made of two byte strings: its first byte gives the length of the
// first, which follows it (cut short at the end of the input); the rest of
// the input is the second.
struct TwoParts {
    std::string_view first;
    std::string_view rest;
};

inline TwoParts splitInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    if (input.empty())
        return {};
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(input[0]), input.size() - 1);
    return {input.substr(1, length), input.substr(1 + length)};
}

// Checks that `got` holds exactly the byte strings of `expected`, in order.
template <typename Got, typename Expected>
void checkSameLines(const Got &got, const Expected &expected)
{
    FUZZ_CHECK(got.size() == expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        FUZZ_CHECK(std::string_view(got[i]) == std::string_view(expected[i]));
}

} // namespace testsupport
