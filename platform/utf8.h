#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

namespace platform {

// The program's text is UTF-8 in byte strings; Qt's controls hold UTF-16.
// Bytes that are not UTF-8 become U+FFFD.
inline QString fromUtf8(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Where the first `bytes` bytes of the UTF-8 `text` end in the text as Qt
// holds it.
inline int positionAfter(std::string_view text, std::size_t bytes)
{
    return static_cast<int>(fromUtf8(text.substr(0, bytes)).size());
}

} // namespace platform
