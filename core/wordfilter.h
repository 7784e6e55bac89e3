#pragma once

#include "linelist.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

// The words that the word list box lists for the search text `typed`: every
// word whose bytes begin with the bytes of `typed`, in list order, or every
// word when `typed` is empty. No case folding, normalisation or trimming, so
// a consonant alone matches every word that starts with it, whatever sign,
// vowel or subscript follows.
std::vector<std::string_view> matchingWords(const LineList &words, std::string_view typed);

// The words of a list with their Khmer spellings folded (foldKhmer), one for
// each word, in list order: made once, when the list is loaded.
class FoldedWords {
public:
    FoldedWords() = default;
    explicit FoldedWords(const LineList &words);

    std::size_t size() const noexcept { return m_ends.size(); }
    std::string_view operator[](std::size_t i) const noexcept
    {
        const std::size_t start = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_text).substr(start, m_ends[i] - start);
    }

private:
    std::string m_text; // the folded words back to back
    std::vector<std::uint32_t> m_ends;
};

// What the word list box lists for a search text.
struct WordMatches {
    std::vector<std::string_view> words;
    // The words are other spellings of the text: none begins with its bytes.
    bool otherSpellings = false;
};

// The words of matchingWords when there is at least one. When there is none
// and `typed` is not empty, the words whose folded spelling begins with the
// folded `typed`, in list order, as other spellings, so that a word typed in
// another encoding than the list's, or with ASCII digits, is still found.
// `folded` holds the folds of `words`.
WordMatches searchWords(const LineList &words, const FoldedWords &folded, std::string_view typed);

} // namespace tevorin
