#pragma once

#include "concordanceformat.h"
#include "resourcestore.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// The invisible characters of the formats, and the header separator.
#define NB "\u00A0"
#define ZW "\u200B"
#define ZJ "\u200D"
#define SEP NB NB "—" NB NB

namespace testsupport {

// The bytes of a QByteArray, as the data core takes them.
inline std::string_view bytesOf(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// A stream over `bytes` with a reader of its own that copies them, as the
// executable's store copies its resources from the executable file.
inline tevorin::ResourceStream streamWithReader(std::string_view bytes)
{
    return tevorin::ResourceStream(bytes, [bytes](std::size_t offset, char *into, std::size_t size) {
        std::memcpy(into, bytes.data() + offset, size);
    });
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

// The lines joined by CR LF, with none after the last.
inline std::string joinLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

// `s` written `n` times.
inline std::string repeated(const std::string &s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Writes `bytes` as the whole content of the file at `path`.
inline void writeFile(const QString &path, const std::string &bytes)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace testsupport
