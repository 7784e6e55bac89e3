#pragma once

// Khmer text in UTF-8: reading and writing its characters, the Khmer
// character classes and the order of the letters that open a word.

#include <cstddef>
#include <string>
#include <string_view>

namespace tevorin {

inline constexpr char32_t kNbsp = 0x00A0;
inline constexpr char32_t kZwsp = 0x200B;
inline constexpr char32_t kZwj = 0x200D;
inline constexpr char32_t kCoeng = 0x17D2;
inline constexpr char32_t kKhmerDigitZero = 0x17E0;
inline constexpr char32_t kInvalid = 0xFFFFFFFF;

// One decoded character: its code point (kInvalid for a malformed sequence)
// and how many bytes it took.
struct Decoded {
    char32_t cp;
    std::size_t length;
};

// Decodes the UTF-8 character at `pos`. Malformed input (a stray or missing
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF)
// decodes as kInvalid over one byte, so a scan always moves on. Inline for
// ASCII and the three-byte characters of Khmer: every scan of the two files
// calls it once a character; the rest is decoded out of line.
Decoded decodeOtherAt(std::string_view text, std::size_t pos);
inline Decoded decodeAt(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80)
        return {b0, 1};
    // Khmer and the spaces and dashes beside it take three bytes; E1 to EC
    // rule out an overlong form and a surrogate.
    if (b0 >= 0xE1 && b0 <= 0xEC && pos + 2 < text.size() && (byte(pos + 1) & 0xC0) == 0x80
        && (byte(pos + 2) & 0xC0) == 0x80)
        return {(char32_t(b0 & 0x0F) << 12) | (char32_t(byte(pos + 1) & 0x3F) << 6) | (byte(pos + 2) & 0x3F), 3};
    return decodeOtherAt(text, pos);
}

// The length of a well-formed three-byte character at `pos` whose lead byte
// rules out an overlong form and a surrogate (E1 to EC, EE, EF: U+1000 to
// U+CFFF and U+E000 to U+FFFF, Khmer among them), or 0: a quick test for
// scans that need no code point.
inline std::size_t plainThreeByteCharacterAt(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    const bool plainLead = (b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF;
    return plainLead && pos + 2 < text.size() && (byte(pos + 1) & 0xC0) == 0x80 && (byte(pos + 2) & 0xC0) == 0x80 ? 3
                                                                                                                  : 0;
}

// The character that ends just before `end`; inline for ASCII and Khmer's
// three bytes, as decodeAt.
Decoded decodeOtherBefore(std::string_view text, std::size_t end);
inline Decoded decodeBefore(std::string_view text, std::size_t end)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (end > 0 && byte(end - 1) < 0x80)
        return {byte(end - 1), 1};
    if (end >= 3 && byte(end - 3) >= 0xE1 && byte(end - 3) <= 0xEC && (byte(end - 2) & 0xC0) == 0x80
        && (byte(end - 1) & 0xC0) == 0x80)
        return {(char32_t(byte(end - 3) & 0x0F) << 12) | (char32_t(byte(end - 2) & 0x3F) << 6) | (byte(end - 1) & 0x3F),
                3};
    return decodeOtherBefore(text, end);
}

void appendUtf8(std::string &out, char32_t cp);
std::size_t countCharacters(std::string_view text);

bool isKhmerConsonant(char32_t c);        // U+1780..U+17A2
bool isKhmerIndependentVowel(char32_t c); // U+17A3..U+17B3
bool isKhmerDependentVowel(char32_t c);   // U+17B6..U+17C5
bool isKhmerSign(char32_t c);             // U+17C6..U+17D0
bool isKhmerDigit(char32_t c);            // U+17E0..U+17E9
// A character that may open a Khmer word: a consonant or ឥ ឧ ឩ ឪ ឫ ឮ ឰ ឱ.
bool isWordInitial(char32_t c);
// A character that may follow the first one in a Khmer word.
bool isWordCharacter(char32_t c);

// Where the words beginning with `initial` stand in the word list: the
// consonants in alphabet order, then ឥ ឧ ឩ ឪ ឰ ឱ ឮ ឫ. -1 for anything else.
int groupRank(char32_t initial);
inline constexpr char32_t kVowelU = 0x17A7;   // ឧ, two of whose words sort among អ
inline constexpr char32_t kLetterQa = 0x17A2; // អ

} // namespace tevorin
