#pragma once

#include "format.h"

#include <QByteArray>
#include <QByteArrayList>

#include <string_view>

namespace testsupport {

// The bytes of a QByteArray, as the data core takes them.
inline std::string_view bytesOf(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Byte strings (anything that views as std::string_view) as a list that Qt
// Test compares and prints.
template <typename Range>
QByteArrayList byteArrays(const Range &strings)
{
    QByteArrayList list;
    for (const auto &string : strings) {
        const std::string_view bytes(string);
        list.append(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    return list;
}

// What stands between a word and its count in a header line.
inline const QByteArray kCountSeparator(tevorin::kHeaderSeparator.data(),
                                        static_cast<qsizetype>(tevorin::kHeaderSeparator.size()));

// The header line of a word's entry.
inline QByteArray headerLine(const QByteArray &word, const QByteArray &count = "\xE1\x9F\xA1")
{
    return "#" + word + kCountSeparator + count;
}

} // namespace testsupport
