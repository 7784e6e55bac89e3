#pragma once

#include <cstddef>
#include <string>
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

// How many times the byte `b` occurs in `text`; quick when it is rare, as a
// field separator or a full stop is in a line.
inline std::size_t countByte(std::string_view text, char b) noexcept
{
    std::size_t n = 0;
    for (std::size_t at = text.find(b); at != std::string_view::npos; at = text.find(b, at + 1))
        ++n;
    return n;
}

// `text` with the ASCII capitals made small letters, all else as it is: file
// names and book codes are matched so, whatever their case.
std::string asciiLowered(std::string_view text);

// Whether `text` ends with `ending`, the ASCII letters in either case.
bool endsWithIgnoringCase(std::string_view text, std::string_view ending);

} // namespace tevorin
