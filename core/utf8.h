#pragma once

// Decoding and encoding UTF-8, one character at a time, for every part of the
// program that looks at characters rather than bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace tevorin {

inline constexpr char32_t kInvalid = 0xFFFFFFFF;

// One decoded character: its code point (kInvalid for a malformed sequence)
// and how many bytes it took.
struct Decoded {
    char32_t cp;
    std::size_t length;
};

// Decodes the UTF-8 character at `pos`. Malformed input (a stray or missing
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF)
// decodes as kInvalid over one byte, so a scan always moves on. Inline: every
// scan of the two files calls it once a character.
inline Decoded decodeAt(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80)
        return {b0, 1};
    std::size_t length;
    char32_t cp;
    char32_t least;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, least = 0x10000;
    } else {
        return {kInvalid, 1};
    }
    if (pos + length > text.size())
        return {kInvalid, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return {kInvalid, 1};
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {kInvalid, 1};
    return {cp, length};
}

// The character that ends just before `end`.
inline Decoded decodeBefore(std::string_view text, std::size_t end)
{
    std::size_t start = end;
    while (start > 0 && end - start < 4) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            break;
    }
    const Decoded d = decodeAt(text, start);
    if (d.cp == kInvalid || start + d.length != end)
        return {kInvalid, 1};
    return d;
}

// Appends `cp`, a Unicode scalar value, in UTF-8.
void appendUtf8(std::string &out, char32_t cp);

} // namespace tevorin
