#pragma once

// The word list of the generated concordance: the numerals by value, then
// made-up Khmer words grouped by their first letter in a Khmer dictionary
// order, with the prefix families, hyphenated names and single letters of the
// shipped list. No word is one of the excluded words.

#include "randomsource.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tevorin {

// The numerals' values, ascending: every number from 1 to 19, then a
// selection up to 7,337 in which the numerals beginning with "១" are 53 and
// those beginning with "១០" exactly 10, 100, 105, 1017 and 1052.
std::vector<unsigned> makeNumerals(Random &r);

// The Khmer words in list order. `prefixWords` of them are a proper prefix of
// another of them, and together they come within 40 bytes of `bytes`.
std::vector<std::string> makeKhmerWords(Random &r, std::size_t prefixWords, std::size_t bytes);

// The whole list: the numerals in Khmer digits, then the Khmer words, with
// the counts and the length in bytes of the shipped list.
std::vector<std::string> makeWordList(Random &r);

} // namespace tevorin
