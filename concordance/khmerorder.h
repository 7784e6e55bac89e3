#pragma once

// The order of the word list.

#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

// Whether Khmer word `a` stands before `b` in dictionary order. Words are
// grouped by their first letter (the consonants in alphabet order, then
// ឥ ឧ ឩ ឪ ឰ ឱ ឮ ឫ; a word beginning with ឧ sorts as if it began with អុ).
// After the first letter the words are compared position by position, one
// unit at a time:
//   1. the end of the word, then a hyphen (the end of a compound's part);
//   2. a consonant, in alphabet order, ប៉ and ប៊ counting as letters of their
//      own right after ប (an independent vowel inside a word follows the
//      consonants);
//   3. a dependent vowel, in the order ា ិ ី ឹ ឺ ុ ូ ួ ើ ឿ ៀ េ ែ ៃ ោ ៅ;
//   4. a composite vowel, in the order ុំ ំ ាំ ះ;
//   5. a subscript consonant (COENG and a consonant), in alphabet order.
// The signs ់ ៉ ៊ ៍ ៌ ៎ ៏ ័ ៈ do not count there. They decide only between
// words that are otherwise equal, again position by position: at the first
// unit whose signs differ, no sign comes first, then the signs in the order
// just listed. Words still equal are ordered by their bytes, so that two
// different words never compare equal.
bool dictionaryLess(std::string_view a, std::string_view b);

// The bytes that order a Khmer word: two words compare as their keys do.
std::string dictionaryKey(std::string_view word);

// Puts a word list in its stored order: the numerals by value, then the Khmer
// words in dictionary order. A ឧ word stands where អុ sorts when a word
// beginning with អ stands before that place; otherwise it stays in the group
// of ឧ after the ឥ words, so that the groups keep their order.
void sortWordList(std::vector<std::string> &words);

} // namespace tevorin
