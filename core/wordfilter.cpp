#include "wordfilter.h"

#include "bytestring.h"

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

} // namespace tevorin
