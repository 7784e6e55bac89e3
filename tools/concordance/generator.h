#pragma once

#include <string>

namespace tevorin {

struct GeneratedPair {
    std::string list;
    std::string conc;
};

// A full-scale stand-in for the concordance of the whole Bible: Khmer-looking
// words and excerpts with the counts and the shape of the shipped data. The
// same bytes on every run and every machine: it draws from its own seeded
// generator and uses integer arithmetic only. Throws std::runtime_error if a
// fixed figure of the shape does not come out exactly.
GeneratedPair generatePair();

} // namespace tevorin
