#pragma once

#include <string_view>
#include <vector>

namespace tevorin {

// Whether `text` begins with the bytes of `prefix`: their first occurrence in
// `text` lies at its first byte. An empty prefix occurs nowhere, so it begins
// nothing. Bytes only: nothing is decoded, folded or normalised.
inline bool beginsWith(std::string_view text, std::string_view prefix) noexcept
{
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

// The runs of `text` between the bytes `separator`, in order: n separators
// give n + 1 runs, empty ones included; an empty text gives one empty run.
std::vector<std::string_view> splitAt(std::string_view text, char separator);

} // namespace tevorin
