#pragma once

#include <QString>

#include <string_view>

namespace platform {

// The program's text is UTF-8 in byte strings; Qt's controls hold UTF-16.
// Bytes that are not UTF-8 become U+FFFD.
inline QString fromUtf8(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace platform
