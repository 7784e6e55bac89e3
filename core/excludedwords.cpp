/*
 * Splits a search text into an excluded word and the listed word after it, by comparing folded
 * spellings throughout.
 */
#include "excludedwords.h"

#include "bytestring.h"
#include "khmerfold.h"

#include <string>

namespace tevorin {

std::vector<std::string_view> excludedWordList()
{
    return splitAt(kExcludedWords, ' ');
}

std::optional<ExcludedStart> excludedStart(std::string_view typed, const LineList &words, const FoldedWords &folded)
{
    const std::string text = foldKhmer(typed);
    if (text.empty())
        return std::nullopt;
    std::optional<ExcludedStart> alone;
    std::optional<ExcludedStart> unit;
    std::size_t unitLength = 0;
    for (const std::string_view word : excludedWordList()) {
        const std::string excluded = foldKhmer(word);
        if (text == excluded) {
            alone = ExcludedStart{word, std::nullopt};
            continue;
        }
        // Lengths are folded bytes. For ឯង before a listed word, ឯ (3) may match first, but ឯង (6)
        // still gets its turn and replaces it.
        if (excluded.size() <= unitLength || !beginsWith(text, excluded))
            continue;
        const std::string_view rest = std::string_view(text).substr(excluded.size());
        for (std::size_t i = 0; i < words.size() && i < folded.size(); ++i) {
            if (folded[i] == rest) {
                unit = ExcludedStart{word, i};
                unitLength = excluded.size();
                break;
            }
        }
    }
    // A unit wins even over an exact match: were ង listed, ឯង would give ឯ and ង.
    return unit ? unit : alone;
}

} // namespace tevorin
