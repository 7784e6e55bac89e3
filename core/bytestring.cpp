/*
 * Cuts text into views that own nothing, so the text must outlive them.
 */
#include "bytestring.h"

namespace tevorin {

std::vector<std::string_view> splitAt(std::string_view text, char separator)
{
    std::vector<std::string_view> runs;
    for (std::size_t pos = 0;;) {
        const std::size_t end = text.find(separator, pos);
        if (end == std::string_view::npos) {
            // After a trailing separator pos equals the size, which substr allows: "a," ends with
            // an empty run.
            runs.push_back(text.substr(pos));
            return runs;
        }
        runs.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
}

} // namespace tevorin
