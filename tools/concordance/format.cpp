/*
 * Holds the rules that the concordance's text is written and read by: character classes, the order
 * of word initials, Khmer numbers, the book table and the cutting of body lines. The functions
 * keep no state and report input that does not match through their result, except book, which
 * throws.
 */
#include "format.h"

#include <algorithm>
#include <array>

namespace tevorin {

std::size_t countCharacters(std::string_view text)
{
    std::size_t n = 0;
    // Steps by decoded character, not by visible cluster: ក្រ counts as 3 characters in 9 bytes.
    for (std::size_t i = 0; i < text.size(); i += decodeAt(text, i).length)
        ++n;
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
    // Membership follows from the rank, so the set of initials and their order cannot drift apart.
    return groupRank(c) >= 0;
}

bool isWordCharacter(char32_t c)
{
    // U+17D2 lies outside the range of signs and has to be named. Digits are left out.
    return isKhmerConsonant(c) || isKhmerIndependentVowel(c) || isKhmerDependentVowel(c) || isKhmerSign(c)
           || c == kCoeng || c == '-';
}

int groupRank(char32_t initial)
{
    if (isKhmerConsonant(initial))
        return static_cast<int>(initial - 0x1780);
    for (std::size_t i = 0; i < kInitialVowels.size(); ++i) {
        // The consonants hold ranks 0 to 34, so the vowels go on from 0x23 = 35, for ឥ, to 42, for
        // ឫ.
        if (kInitialVowels[i] == initial)
            return 0x23 + static_cast<int>(i);
    }
    return -1;
}

std::string khmerNumber(unsigned value)
{
    std::string digits;
    // The loop runs at least once, so 0 still gives one digit. For 205 it puts 5, then 0, then 2
    // at the front.
    do {
        std::string d;
        appendUtf8(d, kKhmerDigitZero + value % 10);
        digits.insert(0, d);
        value /= 10;
    } while (value > 0);
    return digits;
}

std::optional<KhmerNumber> parseKhmerNumber(std::string_view field)
{
    if (field.empty())
        return std::nullopt;
    KhmerNumber n;
    for (std::size_t i = 0; i < field.size();) {
        const Decoded d = decodeAt(field, i);
        if (!isKhmerDigit(d.cp))
            return std::nullopt;
        if (n.digits == 0 && d.cp == kKhmerDigitZero)
            n.leadingZero = true;
        // Only the first nine digits enter the value, which therefore cannot overflow 32 bits,
        // while the digit count goes on.
        if (n.digits < 9)
            n.value = n.value * 10 + static_cast<unsigned>(d.cp - kKhmerDigitZero);
        ++n.digits;
        i += d.length;
    }
    return n;
}

namespace {

// The position gives the book number, so the order matters: kPsalms = 19 is the entry with 150
// chapters.
constexpr std::array<Book, kBookCount> kBooks = {{
    {"លោក", 50}, {"និក្ខ", 40},  {"លេវី", 27},  {"ជន", 36},   {"ចោទិ", 34},  {"យ៉ូស", 24},   {"ចៅ", 21},   {"រស់", 4},
    {"១សាំ", 31}, {"២សាំ", 24},  {"១ពង្ស", 22}, {"២ពង្ស", 25}, {"១របា", 29}, {"២របា", 36}, {"អែស", 10},  {"នេ", 13},
    {"អេស", 10}, {"យ៉ូប", 42},   {"ទំនុក", 150}, {"សុ", 31},    {"សាស", 12},  {"បទ", 8},    {"អេសា", 66}, {"យេ", 52},
    {"បរិ", 5},   {"អេសេ", 48}, {"ដា", 12},   {"ហូ", 14},    {"យ៉ូល", 3},    {"អេម", 9},   {"អូបា", 1},   {"យ៉ូណ", 4},
    {"មីកា", 7},  {"ណា", 3},    {"ហាបា", 3},  {"សេផា", 3},  {"ហា", 2},    {"សាក", 14},  {"ម៉ាឡ", 4},   {"ម៉ាថ", 28},
    {"ម៉ាក", 16}, {"លូ", 24},    {"យ៉ូន", 21},   {"កិច្ច", 28},  {"រ៉ូម", 16},   {"១កូ", 16},   {"២កូ", 13},   {"កា", 6},
    {"អេ", 6},   {"ភី", 4},     {"កូល", 4},    {"១ថែស", 5},  {"២ថែស", 3},  {"១ធី", 6},    {"២ធី", 4},    {"ទីត", 3},
    {"ភីល", 1},   {"ហេ", 13},   {"យ៉ា", 5},    {"១ពេ", 5},   {"២ពេ", 3},   {"១យ៉ូន", 5},   {"២យ៉ូន", 1},   {"៣យ៉ូន", 1},
    {"យូ", 1},    {"វិវរ", 22},
}};

} // namespace

const Book &book(int number)
{
    // at() throws std::out_of_range for a number outside 1 to 66; 0 wraps to a huge index.
    return kBooks.at(static_cast<std::size_t>(number - 1));
}

int bookNumber(std::string_view abbreviation)
{
    for (std::size_t i = 0; i < kBooks.size(); ++i) {
        if (kBooks[i].abbreviation == abbreviation)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

BodyFields bodyFields(std::string_view line)
{
    BodyFields fields;
    std::size_t pos = 0;
    // An equal pos is allowed because a tab may end the line, leaving an empty field after it. In
    // "a", tab, "b" the second field ends at 3, pos becomes 4, and the other three stay empty.
    for (std::size_t i = 0; i < fields.size() && pos <= line.size(); ++i) {
        const std::size_t tab = i + 1 < fields.size() ? line.find('\t', pos) : std::string_view::npos;
        const std::size_t end = std::min(tab, line.size());
        fields[i] = line.substr(pos, end - pos);
        pos = end + 1;
    }
    return fields;
}

} // namespace tevorin
