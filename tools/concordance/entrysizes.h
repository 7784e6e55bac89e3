#pragma once

// How many body lines each entry of the generated concordance has: a falling
// curve of sizes by rank through fixed points (the largest entries of the
// shipped data), then the ranks dealt out to the words, short plain words
// ranking high.

#include "randomsource.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tevorin {

// The rank of the entry of "១", the largest numeral entry.
inline constexpr std::size_t kTopNumeralRank = 8;

// The size of the entry of each rank, index 1 the largest (index 0 is not
// used): falling, 56 entries above 1,000 lines, 1,848 of one line, summing
// to 396,460 body lines over the 6,789 words.
std::vector<unsigned> entrySizesByRank();

// The number of body lines of each word of `words` (the full word list), in
// list order: "យេហូវ៉ា" ranks first, "កូន" second, "១" at kTopNumeralRank,
// the other numerals below the first twenty words, the longest word last.
std::vector<unsigned> assignEntrySizes(Random &r, const std::vector<std::string> &words);

} // namespace tevorin
