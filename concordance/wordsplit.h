#pragma once

// The words inside runs of Khmer letters: runs of text written without
// separators between its words, and units that join an excluded word to the
// words after it.

#include "textruns.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tevorin {

// A piece of a run: bytes [begin, end) of it.
struct Piece {
    std::size_t begin;
    std::size_t end;
    bool known; // a word of the set that cut the run
};

// The words that a text writes between separators.
class OwnWords {
public:
    // `word` must outlive the set.
    void add(std::string_view word);
    // Adds the words of `other`.
    void add(const OwnWords &other);
    bool contains(std::string_view word) const { return m_words.count(word) > 0; }
    bool empty() const { return m_words.empty(); }

    // `run` cut at `starts` (its syllableStarts) into words of the set: as
    // many syllables in words of the set as can be, then as few words as can
    // be, a longer word before a shorter one. The syllables that no word
    // covers make pieces of their own, a run of them one piece.
    std::vector<Piece> cut(std::string_view run, const std::vector<std::size_t> &starts) const;

private:
    std::unordered_set<std::string_view> m_words;
    std::size_t m_longest = 0; // bytes
};

// ICU's word break iterator for Khmer, which breaks text with its Khmer
// dictionary.
class DictionaryBreaks {
public:
    // Throws std::runtime_error when ICU has no word break iterator for Khmer.
    DictionaryBreaks();
    ~DictionaryBreaks();
    DictionaryBreaks(const DictionaryBreaks &) = delete;
    DictionaryBreaks &operator=(const DictionaryBreaks &) = delete;

    // Where ICU breaks `text` (valid UTF-8) into words, inside it, in bytes.
    std::vector<std::size_t> inside(std::string_view text);

private:
    struct Iterator;
    std::unique_ptr<Iterator> m_iterator;
};

// How a run of letters of verse text is read: its words, and how they were
// found.
struct RunWords {
    enum class Split {
        None,       // the run is one word, or a unit read as its parts
        OwnWords,   // cut by the text's own words alone
        Dictionary, // cut with ICU's dictionary too
    };
    std::vector<std::pair<std::size_t, std::size_t>> words; // [begin, end) in the run
    Split split = Split::None;
    std::size_t unitsSplit = 0; // units with an excluded word in front read as their parts
};

// Reads runs of letters as words, each distinct run once.
class WordFinder {
public:
    // `own`, the text's own words, and `excluded`, the excluded words folded
    // (foldKhmer), must outlive the finder, and so must the runs it reads.
    // With `keepUnits` a unit with an excluded word in front stays one word.
    WordFinder(const OwnWords &own, const std::unordered_set<std::string> &excluded, bool keepUnits);
    ~WordFinder();

    // The words of `run`. A run of text that writes separators between its
    // words (`separated`) is one word, and so is a run that the text writes
    // between separators; any other run is cut into the text's own words
    // where they fit and, where none does, at the breaks of ICU's dictionary
    // that fall between syllables. Then a word that begins with an excluded
    // word and whose rest is cut into the text's own words without a gap is
    // read as those parts, unless units are kept.
    const RunWords &wordsOf(std::string_view run, bool separated);

private:
    void cutWithDictionary(std::string_view run, const std::vector<std::size_t> &starts, std::vector<Piece> &pieces,
                           RunWords &words);
    void addUnitParts(std::string_view run, const std::vector<std::size_t> &starts, const Piece &piece,
                      RunWords &words) const;

    const OwnWords &m_own;
    const std::unordered_set<std::string> &m_excluded;
    const bool m_keepUnits;
    std::unique_ptr<DictionaryBreaks> m_dictionary;           // made when first needed
    std::unordered_map<std::string_view, RunWords> m_read[2]; // by run, of text without and with separators
};

} // namespace tevorin
