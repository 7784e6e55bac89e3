#pragma once

// The property of the builder's fuzz targets, whatever the format of their
// books: on any bytes the reading and the builder name a fault of the text,
// or make a pair and verse texts that pass the validator, with the counts of
// the summary what was written; and never crash. The first byte of the input
// gives the length of a first book file, which follows it (none when it is
// 0); the rest is a second book file. An input of odd length keeps the units
// of an excluded word and more as one word.

#include "builder.h"
#include "check.h"
#include "format.h"
#include "validator.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

inline std::size_t crLfLines(const std::string &text)
{
    std::size_t n = 1;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++n;
    return n;
}

// Checks the property on the input's two books, named `first` and `second`.
inline void checkBuilds(const std::uint8_t *data, std::size_t size, const char *first, const char *second)
{
    const auto [firstBytes, rest] = splitInput(data, size);
    std::vector<tevorin::SourceFile> sources;
    if (!firstBytes.empty())
        sources.push_back({first, std::string(firstBytes)});
    sources.push_back({second, std::string(rest)});
    bool passesItsCheck = true;
    try {
        const tevorin::BuiltPair pair = tevorin::buildPair(tevorin::readScripture(sources), {}, {}, size % 2 == 1);
        FUZZ_CHECK(tevorin::validatePair(pair.list, pair.conc).passed());
        FUZZ_CHECK(crLfLines(pair.list) == pair.summary.listed);
        FUZZ_CHECK(crLfLines(pair.conc) == pair.summary.listed + pair.summary.bodyLines);
    } catch (const tevorin::PairCheckError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        passesItsCheck = false;
    } catch (const std::runtime_error &) {
        // A fault of the input, named.
    }
    FUZZ_CHECK(passesItsCheck);
}

} // namespace testsupport
