#pragma once

// The grammar shared by the concordance pair's writer and its checker: the
// Khmer character classes, Khmer numbers, the header separator and the book
// table.

#include "utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tevorin {

// Between the headword and the occurrence count of a header line:
// U+00A0 U+00A0 U+2014 U+00A0 U+00A0.
inline constexpr std::string_view kHeaderSeparator = "\xC2\xA0\xC2\xA0\xE2\x80\x94\xC2\xA0\xC2\xA0";
inline constexpr std::string_view kCrLf = "\r\n";
inline constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
inline constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
inline constexpr std::string_view kZeroWidthJoiner = "\xE2\x80\x8D";
// The verse field of an occurrence in a psalm's heading.
inline constexpr std::string_view kHeadingVerse = "\xE1\x9E\x85.";

inline constexpr char32_t kNbsp = 0x00A0;
inline constexpr char32_t kZwsp = 0x200B;
inline constexpr char32_t kZwj = 0x200D;
inline constexpr char32_t kCoeng = 0x17D2;
inline constexpr char32_t kKhmerDigitZero = 0x17E0;

// A word is 1 to 22 characters and 3 to 62 bytes long, with at most two
// hyphens; a numeral 1 to 4 digits.
inline constexpr std::size_t kMaxWordCharacters = 22;
inline constexpr std::size_t kMinWordBytes = 3;
inline constexpr std::size_t kMaxWordBytes = 62;
inline constexpr std::size_t kMaxWordHyphens = 2;
inline constexpr std::size_t kMaxNumeralDigits = 4;

// A context holds 4 to 61 characters and at most 175 bytes, at most 49
// characters on either side of the marker; a body line is 24 to 195 bytes.
inline constexpr std::size_t kContextCharacters = 61;
inline constexpr std::size_t kContextSideCharacters = 49;
inline constexpr std::size_t kContextBytes = 175;
inline constexpr std::size_t kMinContextCharacters = 4;
inline constexpr std::size_t kMinBodyLine = 24;
inline constexpr std::size_t kMaxBodyLine = 195;

inline constexpr int kMaxVerse = 176;
inline constexpr int kPsalms = 19; // the one book with heading lines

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

// A number in Khmer digits, most significant first.
std::string khmerNumber(unsigned value);
// The value of a field written in Khmer digits, or nothing when it is not one.
// A leading zero and a length of more than `maxDigits` digits are reported
// apart, so that the caller can name the fault.
struct KhmerNumber {
    unsigned value = 0;
    std::size_t digits = 0;
    bool leadingZero = false;
};
std::optional<KhmerNumber> parseKhmerNumber(std::string_view field);

// A body line's five fields: book, chapter, colon, verse and context. The
// line is cut at its first four tabs; the context runs to the end of the
// line, and a field that the line lacks is empty.
using BodyFields = std::array<std::string_view, 5>;
BodyFields bodyFields(std::string_view line);

struct Book {
    std::string_view abbreviation;
    int chapters;
};
inline constexpr int kBookCount = 66;
// The 66 books in canonical order, index 0 is book 1.
const Book &book(int number);
// The number (1..66) of the book with this abbreviation, or 0.
int bookNumber(std::string_view abbreviation);

} // namespace tevorin
