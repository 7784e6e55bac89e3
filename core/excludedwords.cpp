/*
 * Cuts the one-line list of left-out words at its spaces.
 */
#include "excludedwords.h"

#include "bytestring.h"

namespace tevorin {

std::vector<std::string_view> excludedWordList()
{
    return splitAt(kExcludedWords, ' ');
}

} // namespace tevorin
