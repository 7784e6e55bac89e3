#pragma once

#include <cstdio>
#include <cstdlib>

// A property that every input must keep. When it fails, the target names it
// and aborts: libFuzzer then keeps the input as a crash, and a corpus replay
// fails its test.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, #condition);              \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
