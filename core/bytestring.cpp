/*
 * Splits byte strings and compares them with ASCII case ignored; splitAt returns views into its
 * input, which must outlive them, while asciiLowered returns a copy.
 */
#include "bytestring.h"

namespace tevorin {

std::vector<std::string_view> splitAt(std::string_view text, char separator)
{
    std::vector<std::string_view> runs;
    for (std::size_t pos = 0;;) {
        const std::size_t end = text.find(separator, pos);
        if (end == std::string_view::npos) {
            runs.push_back(text.substr(pos));
            return runs;
        }
        runs.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
}

std::string asciiLowered(std::string_view text)
{
    std::string out(text);
    for (char &c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view ending)
{
    // Lengths are compared first: with a longer ending the subtraction would wrap and substr would
    // throw.
    return text.size() >= ending.size()
           && asciiLowered(text.substr(text.size() - ending.size())) == asciiLowered(ending);
}

} // namespace tevorin
