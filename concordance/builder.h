#pragma once

// Building the word list, the concordance text and the verse texts from the
// verses of a Bible text, whatever format it was read from.

#include "pagedmemory.h"
#include "scripture.h"
#include "validator.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tevorin {

// A pair that the builder made but that fails the validator: a fault of the
// builder, never of its input.
class PairCheckError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BuildSummary {
    std::size_t books = 0; // of the 66
    std::size_t verses = 0;
    std::size_t words = 0; // words and numerals in verse text, excluded ones too
    std::size_t excluded = 0;
    std::size_t listed = 0; // words of the list
    std::size_t bodyLines = 0;
    std::size_t tokensOutsideVerses = 0;
    std::size_t noWords = 0;        // runs of letters or digits that are no word
    std::size_t withoutContext = 0; // occurrences in a verse too short for a context
    // Runs of books written without U+200B cut into more than one word.
    std::size_t runsSplitByOwnWords = 0;   // by the words the text writes apart
    std::size_t runsSplitByDictionary = 0; // with ICU's dictionary too
    std::size_t unitsSplit = 0;            // units with an excluded word in front, read as their parts
    // Words left out for more occurrences than a count holds, with theirs.
    std::vector<std::pair<std::string, std::size_t>> tooCommon;
    std::vector<std::string> otherBooks;
    std::vector<std::string> unknownMarkers;
    // The books read that lack chapters, a line each (missingChapters).
    std::vector<std::string> missingChapters;
};

// The summary as the tool prints it: one line, then, when there are any, a
// line for the runs split, one for the units split, one naming the words too
// common to list, one naming the books skipped, one naming the unknown
// markers, and a line for each book that lacks chapters.
std::string summaryText(const BuildSummary &summary);

// The texts built, each written in one piece of memory of its own.
struct BuiltPair {
    PagedString list;
    PagedString conc;
    // The verse texts, the verses as read (versetexts.h).
    PagedString text;
    BuildSummary summary;
};

// Where the builder puts the texts it makes: the word list, the concordance
// text and the verse texts, each opened with its size before its bytes come,
// in pieces at their offsets, the pieces of one text from two threads at
// once. A text is complete once buildPair returns; when it throws, the
// output is to be thrown away.
class PairOutput {
public:
    enum class Part { List, Conc, Text };
    virtual ~PairOutput() = default;
    virtual void open(Part part, std::size_t bytes) = 0;
    // Throws std::runtime_error when the bytes cannot be kept.
    virtual void put(Part part, std::size_t offset, std::string_view bytes) = 0;
};

// The words to leave out besides the excluded-word list: those of a file,
// separated by spaces, line breaks, U+00A0 or U+200B. Throws SourceError for
// invalid UTF-8.
std::vector<std::string> excludedWordsIn(std::string_view file, std::string_view bytes);

// Builds the pair and the verse texts from the verses of `scripture`
// (readScripture gives them in canonical order), leaving
// out the words of the excluded-word list and `moreExcluded`, compared under
// foldKhmer, and the words of more than 9999 occurrences. A book whose verse
// text holds U+200B writes its words apart; in the other books a run of
// letters that is not a word written apart is cut into words (WordFinder),
// and so, unless `keepUnits`, is a unit of an excluded word and words written
// apart. An occurrence in a verse too short to give a context of 4 characters
// and a body line of 24 bytes gets no body line, and a word left with none no
// entry. Checks the pair and the verse texts as it writes them, with the
// validator's rules (WrittenPairCheck, naming them `names`), before it
// returns them. Throws std::runtime_error when there is
// no word to list, and
// PairCheckError when the pair fails its check. `cancelled`, when given, is
// asked between the steps and throws Cancelled when it says so.
BuiltPair buildPair(const Scripture &scripture, const std::vector<std::string> &moreExcluded,
                    const PairNames &names = {}, bool keepUnits = false, const std::function<bool()> &cancelled = {});
// The same, the texts put into `output` as they are written, each line
// checked before it goes there; returns the summary.
BuildSummary buildPair(const Scripture &scripture, const std::vector<std::string> &moreExcluded, PairOutput &output,
                       const PairNames &names = {}, bool keepUnits = false,
                       const std::function<bool()> &cancelled = {});

} // namespace tevorin
