/*
 * Lists the words that begin with the typed text, and falls back on folded spellings when no word
 * begins with its bytes. searchWords() pairs fold i with word i, so a FoldedWords must be made
 * from the same list and made anew when that changes. The results are views into the word list.
 */
#include "wordfilter.h"

#include "bytestring.h"
#include "khmerfold.h"

namespace tevorin {

std::vector<std::string_view> matchingWords(const LineList &words, std::string_view typed)
{
    std::vector<std::string_view> matches;
    if (typed.empty()) {
        matches.reserve(words.size());
        for (std::string_view word : words)
            matches.push_back(word);
        return matches;
    }
    for (std::string_view word : words)
        if (beginsWith(word, typed))
            matches.push_back(word);
    return matches;
}

FoldedWords::FoldedWords(const LineList &words)
{
    // Folding seldom changes a word's length much.
    m_text.reserve(words.text().size());
    m_ends.reserve(words.size());
    for (std::string_view word : words) {
        m_text += foldKhmer(word);
        // Only ends are stored: folds of 3 and 6 bytes give 3 and 9, and the second word is [3,
        // 9).
        m_ends.push_back(static_cast<std::uint32_t>(m_text.size()));
    }
}

WordMatches searchWords(const LineList &words, const FoldedWords &folded, std::string_view typed)
{
    WordMatches matches{matchingWords(words, typed), false};
    if (!matches.words.empty() || typed.empty())
        return matches;
    const std::string foldedTyped = foldKhmer(typed);
    // Bounded by both sizes, so a shorter set of folds is not read past its end.
    for (std::size_t i = 0; i < words.size() && i < folded.size(); ++i)
        if (beginsWith(folded[i], foldedTyped))
            matches.words.push_back(words[i]);
    matches.otherSpellings = !matches.words.empty();
    return matches;
}

} // namespace tevorin
