#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

// The shape of a (List, Conc) pair, measured the way the bounds of the
// shipped data are stated. Meaningful for a pair that passes the validator.
struct Figures {
    std::size_t listBytes = 0;
    std::size_t words = 0;
    std::size_t numerals = 0;
    std::size_t khmerWords = 0;
    unsigned smallestNumeral = 0;
    unsigned largestNumeral = 0;
    std::size_t prefixWords = 0; // words that are a proper prefix of another word
    std::size_t hyphenWords = 0;
    std::size_t singleDigitWords = 0;
    std::size_t singleLetterWords = 0;

    std::size_t concBytes = 0;
    std::size_t concLines = 0;
    std::size_t headerLines = 0;
    std::size_t bodyLines = 0;
    std::string largestWord;
    std::size_t largestEntry = 0;
    std::size_t largestEntryBytes = 0; // without "#", its lines joined by CR LF
    std::string secondWord;
    std::size_t secondEntry = 0;
    std::string topNumeral;
    std::size_t topNumeralEntry = 0;
    std::size_t singleLineEntries = 0;
    std::size_t entriesOver1000 = 0;
    std::size_t bookFilled = 0;
    std::size_t chapterFilled = 0;
    std::size_t repeatedReferences = 0;
    std::size_t identicalToBefore = 0;
    std::size_t headingLines = 0;
    std::size_t longestHeader = 0;
    std::string longestHeaderWord;
    std::size_t longestBody = 0;
    // The contexts' lengths in characters: the 10th, 50th and 90th
    // percentiles.
    std::size_t contextTenth = 0;
    std::size_t contextMedian = 0;
    std::size_t contextNinetieth = 0;
};

// Lines of a text split at CR LF, the last one without a break.
std::vector<std::string_view> splitCrLf(std::string_view text);

Figures measurePair(std::string_view list, std::string_view conc);

// The words of `words` that begin with the bytes of `prefix`, in list order.
std::vector<std::string_view> wordsBeginningWith(const std::vector<std::string_view> &words, std::string_view prefix);

// Number of words that are a proper prefix of another word of the list.
std::size_t countPrefixWords(std::vector<std::string_view> words);

// The figures as a table, one quantity a line.
std::string describe(const Figures &f);

} // namespace tevorin
