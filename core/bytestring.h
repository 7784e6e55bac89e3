#pragma once

#include <string_view>

namespace tevorin {

// Whether `text` begins with the bytes of `prefix`: their first occurrence in
// `text` lies at its first byte. An empty prefix occurs nowhere, so it begins
// nothing. Bytes only: nothing is decoded, folded or normalised.
inline bool beginsWith(std::string_view text, std::string_view prefix) noexcept
{
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

} // namespace tevorin
