#pragma once

// Finding the words of Khmer running text.

#include <cstddef>
#include <string_view>
#include <vector>

namespace tevorin {

enum class RunKind {
    Word,    // a Khmer word of the word list's grammar
    Numeral, // 1 to 4 Khmer digits without a leading zero
    NoWord,  // letters or digits that can be neither
};

// A run of letters or of digits in a text, [begin, end) in bytes.
struct Run {
    std::size_t begin;
    std::size_t end;
    RunKind kind;
};

// The runs of `text`, in order. Letters (the characters a Khmer word may
// hold) and Khmer digits make separate runs; everything else separates them:
// U+200B, spaces of any kind, U+200C and U+200D, Khmer punctuation, other
// characters and malformed bytes. Inside a run of letters a single hyphen
// joins the parts of a compound; a hyphen at either end, or two or more side
// by side, are punctuation.
std::vector<Run> findRuns(std::string_view text);
// Appends the runs of `text` to `runs`.
void appendRuns(std::string_view text, std::vector<Run> &runs);

// Whether `run` of a text is a word of the word list's grammar: it begins
// with a consonant or one of ឥ ឧ ឩ ឪ ឫ ឮ ឰ ឱ, holds at most two hyphens, and
// is 1 to 22 characters and 3 to 62 bytes long.
RunKind classifyLetters(std::string_view run);

// Where a run of letters may be cut into words: at its start, before every
// letter that opens a syllable (a consonant or an independent vowel that is
// neither under a COENG nor after a hyphen) and at its end. A syllable, the
// letter with its signs, vowels and subscripts, is never cut.
std::vector<std::size_t> syllableStarts(std::string_view run);

} // namespace tevorin
