#pragma once

#include "linelist.h"

#include <string_view>
#include <vector>

namespace tevorin {

// The words that the word list box lists for the search text `typed`: every
// word whose bytes begin with the bytes of `typed`, in list order, or every
// word when `typed` is empty. No case folding, normalisation or trimming, so
// a consonant alone matches every word that starts with it, whatever sign,
// vowel or subscript follows.
std::vector<std::string_view> matchingWords(const LineList &words, std::string_view typed);

} // namespace tevorin
