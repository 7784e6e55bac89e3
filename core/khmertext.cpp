/*
 * Decodes and writes UTF-8 one character at a time and sorts code points into Khmer classes by
 * range tests. The out-of-line decoders take what the inline ones in the header pass on: two- and
 * four-byte characters, some three-byte ones and malformed input. Going backward rests on going
 * forward: a start is found, then decodeAt judges it, so both directions accept the same
 * sequences.
 */
#include "khmertext.h"

#include <array>

namespace tevorin {

Decoded decodeOtherAt(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80)
        return {b0, 1};
    std::size_t length;
    char32_t cp;
    char32_t least;
    if ((b0 & 0xE0) == 0xC0) {
        // `least` is the smallest value that needs this length: C0 AF gives 0x2F, below 0x80, and
        // is refused as overlong.
        length = 2, cp = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, least = 0x10000;
    } else {
        return {kInvalid, 1};
    }
    // Must precede the loop, which reads the continuation bytes without a bounds check.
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

Decoded decodeOtherBefore(std::string_view text, std::size_t end)
{
    std::size_t start = end;
    // Steps back to the nearest byte that is not a continuation byte, at most four bytes, the
    // longest UTF-8 form.
    while (start > 0 && end - start < 4) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            break;
    }
    const Decoded d = decodeAt(text, start);
    // The character must end exactly at `end`: for "a" and a stray 0x80, the decode at "a" stops
    // one byte short, so the stray byte alone is reported.
    if (d.cp == kInvalid || start + d.length != end)
        return {kInvalid, 1};
    return d;
}

// Does not check `cp`: kInvalid would come out as four bytes that are not UTF-8, so callers must
// replace it first.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Each malformed byte counts as one character.
std::size_t countCharacters(std::string_view text)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) {
        if (static_cast<unsigned char>(text[i]) < 0x80)
            ++i;
        else if (const std::size_t plain = plainThreeByteCharacterAt(text, i))
            i += plain;
        else
            i += decodeAt(text, i).length;
    }
    return n;
}

bool isKhmerConsonant(char32_t c)
{
    return c >= 0x1780 && c <= 0x17A2;
}
bool isKhmerIndependentVowel(char32_t c)
{
    return c >= 0x17A3 && c <= 0x17B3;
}
bool isKhmerDependentVowel(char32_t c)
{
    return c >= 0x17B6 && c <= 0x17C5;
}
bool isKhmerSign(char32_t c)
{
    return c >= 0x17C6 && c <= 0x17D0;
}
bool isKhmerDigit(char32_t c)
{
    return c >= 0x17E0 && c <= 0x17E9;
}

namespace {

// ឥ ឧ ឩ ឪ ឰ ឱ ឮ ឫ: the order of the vowel groups, which is not code-point order.
constexpr std::array<char32_t, 8> kInitialVowels = {0x17A5, 0x17A7, 0x17A9, 0x17AA, 0x17B0, 0x17B1, 0x17AE, 0x17AB};

} // namespace

bool isWordInitial(char32_t c)
{
    return groupRank(c) >= 0;
}

bool isWordCharacter(char32_t c)
{
    return isKhmerConsonant(c) || isKhmerIndependentVowel(c) || isKhmerDependentVowel(c) || isKhmerSign(c)
           || c == kCoeng || c == '-';
}

int groupRank(char32_t initial)
{
    if (isKhmerConsonant(initial))
        return static_cast<int>(initial - 0x1780);
    for (std::size_t i = 0; i < kInitialVowels.size(); ++i) {
        // Consonants take ranks 0 to 0x22, so vowels continue at 0x23: U+17A7, at index 1, gets
        // 0x24. isWordInitial accepts whatever has a rank here.
        if (kInitialVowels[i] == initial)
            return 0x23 + static_cast<int>(i);
    }
    return -1;
}

} // namespace tevorin
