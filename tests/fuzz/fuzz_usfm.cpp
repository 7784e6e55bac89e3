// The concordance builder on any bytes as USFM: it names a fault of its input
// or it makes a pair that passes the validator, and never crashes. The first
// byte of the input gives the length of a first book file, which follows it
// (none when it is 0); the rest is a second book file. An input of odd length
// keeps the units of an excluded word and more as one word.

#include "builder.h"
#include "format.h"
#include "check.h"
#include "validator.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto [first, rest] = testsupport::splitInput(data, size);
    std::vector<tevorin::SourceFile> sources;
    if (!first.empty())
        sources.push_back({"a.usfm", std::string(first)});
    sources.push_back({"b.usfm", std::string(rest)});
    bool passesItsCheck = true;
    try {
        const tevorin::BuiltPair pair = tevorin::buildPair(tevorin::readScripture(sources), {}, {}, size % 2 == 1);
        FUZZ_CHECK(tevorin::validatePair(pair.list, pair.conc).passed());
        const auto lines = [](const std::string &text) {
            std::size_t n = 1;
            for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
                ++n;
            return n;
        };
        FUZZ_CHECK(lines(pair.list) == pair.summary.listed);
        FUZZ_CHECK(lines(pair.conc) == pair.summary.listed + pair.summary.bodyLines);
    } catch (const tevorin::PairCheckError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        passesItsCheck = false;
    } catch (const std::runtime_error &) {
        // A fault of the input, named.
    }
    FUZZ_CHECK(passesItsCheck);
    return 0;
}
