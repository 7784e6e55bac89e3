/*
 * Writes and reads the pieces of a concordance's text lines: numbers in Khmer digits, header
 * lines, reference fields and verse fields, together with the book table they rely on. Most
 * writers come as a pair, one function that gives the size in bytes and one that writes to a raw
 * pointer and returns the end, so a caller can reserve the exact space first; the two must change
 * together. The append functions put the same output into a string. The field readers return
 * nothing on bad input and describe the problem in fault.
 */
#include "concordanceformat.h"

#include "khmertext.h"

#include <algorithm>
#include <unordered_map>

namespace tevorin {

namespace {

// The most bytes a number in Khmer digits takes: ten digits of three bytes.
constexpr std::size_t kMaxNumberBytes = std::size_t{10} * 3;

// Writes `value` in Khmer digits at `to`; returns where it ends.
char *writeKhmerNumber(char *to, unsigned value)
{
    // Three bytes a digit, E1 9F A0 to E1 9F A9, the most significant first.
    char digits[kMaxNumberBytes];
    // Digits come out least significant first, so the buffer fills from its end: 16 puts ៦ at
    // offset 27, then ១ at 24, and copies the six bytes from 24 on. The do loop gives 0 its one
    // digit.
    std::size_t at = sizeof digits;
    do {
        at -= 3;
        digits[at] = '\xE1';
        digits[at + 1] = '\x9F';
        digits[at + 2] = static_cast<char>(0xA0 + value % 10);
        value /= 10;
    } while (value > 0);
    return std::copy(digits + at, digits + sizeof digits, to);
}

// The bytes of `value` in Khmer digits.
std::size_t khmerNumberSize(unsigned value)
{
    // Must agree with writeKhmerNumber: 0 takes 3 bytes, 150 takes 9.
    std::size_t digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits * 3;
}

// Writes the verse field of `verse` at `to`; returns where it ends.
char *writeVerseField(char *to, int verse)
{
    // Verse 0 stands for a heading and is written as its mark, not as a digit.
    if (verse == 0)
        return std::copy(kHeadingVerse.begin(), kHeadingVerse.end(), to);
    return writeKhmerNumber(to, static_cast<unsigned>(verse));
}

std::size_t verseFieldSize(int verse)
{
    return verse == 0 ? kHeadingVerse.size() : khmerNumberSize(static_cast<unsigned>(verse));
}

// Which of a body line's reference fields are given: the book when it
// differs from the line before's, the chapter with the book and when it
// differs.
struct GivenFields {
    bool book;
    bool chapter;
};

GivenFields givenFields(const VerseReference &here, const std::optional<VerseReference> &before)
{
    // With no line before, bookGiven is true, and the test below then never reads through the
    // empty before. A new book gives its chapter even when the number is the same, as from Jude 1
    // to Revelation 1.
    const bool bookGiven = !before || before->book != here.book;
    return {bookGiven, bookGiven || before->chapter != here.chapter};
}

} // namespace

void appendKhmerNumber(std::string &text, unsigned value)
{
    char digits[kMaxNumberBytes];
    text.append(digits, static_cast<std::size_t>(writeKhmerNumber(digits, value) - digits));
}

std::string khmerNumber(unsigned value)
{
    std::string digits;
    appendKhmerNumber(digits, value);
    return digits;
}

// Accepts Khmer digits alone; a Latin digit or any other character makes the whole field fail.
std::optional<KhmerNumber> parseKhmerNumber(std::string_view field)
{
    if (field.empty())
        return std::nullopt;
    KhmerNumber n;
    for (std::size_t i = 0; i < field.size();) {
        const Decoded d = decodeAt(field, i);
        if (!isKhmerDigit(d.cp))
            return std::nullopt;
        // A lone zero sets leadingZero as well, so readNumber refuses it.
        if (n.digits == 0 && d.cp == kKhmerDigitZero)
            n.leadingZero = true;
        // Nine digits always fit in unsigned. Further digits leave value as it is but are still
        // counted, so digits tells when value is incomplete.
        if (n.digits < 9)
            n.value = n.value * 10 + static_cast<unsigned>(d.cp - kKhmerDigitZero);
        ++n.digits;
        i += d.length;
    }
    return n;
}

namespace {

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
    // at() throws std::out_of_range for a number outside 1 to kBookCount.
    return kBooks.at(static_cast<std::size_t>(number - 1));
}

// Returns 0 for an unknown abbreviation. The match is exact, byte for byte, without folding.
int bookNumber(std::string_view abbreviation)
{
    // Every line of the verse texts names its book.
    static const std::unordered_map<std::string_view, int> numbers = [] {
        std::unordered_map<std::string_view, int> n;
        for (std::size_t i = 0; i < kBooks.size(); ++i)
            n.emplace(kBooks[i].abbreviation, static_cast<int>(i) + 1);
        return n;
    }();
    const auto found = numbers.find(abbreviation);
    return found == numbers.end() ? 0 : found->second;
}

// The fields are views into line. Fields that a short line lacks stay empty, and the last field
// takes the rest of the line, further tabs included.
BodyFields bodyFields(std::string_view line)
{
    BodyFields fields;
    std::size_t pos = 0;
    // pos may equal the line's length, which gives an empty field after a closing tab. Once a
    // field has run to the end, pos is one past it and the loop stops: "a\tb" gives "a" and "b",
    // then pos is 4 against a length of 3.
    for (std::size_t i = 0; i < fields.size() && pos <= line.size(); ++i) {
        const std::size_t tab = i + 1 < fields.size() ? line.find(kFieldSeparator, pos) : std::string_view::npos;
        const std::size_t end = std::min(tab, line.size());
        fields[i] = line.substr(pos, end - pos);
        pos = end + 1;
    }
    return fields;
}

// Returns the offset in text where the count begins, not the end of the line. No line break is
// added.
std::size_t appendHeaderLine(std::string &text, std::string_view headword, unsigned count)
{
    text.append(kHeaderMark).append(headword).append(kHeaderSeparator);
    const std::size_t countAt = text.size();
    appendKhmerNumber(text, count);
    return countAt;
}

// Needs headerLineSize(headword, count) bytes at `to`.
char *writeHeaderLine(char *to, std::string_view headword, unsigned count)
{
    for (const std::string_view part : {kHeaderMark, headword, kHeaderSeparator})
        to = std::copy(part.begin(), part.end(), to);
    return writeKhmerNumber(to, count);
}

std::size_t headerLineSize(std::string_view headword, unsigned count)
{
    return kHeaderMark.size() + headword.size() + kHeaderSeparator.size() + khmerNumberSize(count);
}

// Fields left out still get their tabs, so columns keep their places. After John 3:16, the fields
// of John 3:17 are three tabs, "១៧" and a fourth tab. Needs referenceFieldsSize bytes for the same
// arguments.
char *writeReferenceFields(char *to, const VerseReference &here, const std::optional<VerseReference> &before)
{
    const GivenFields given = givenFields(here, before);
    if (given.book) {
        const std::string_view abbreviation = book(here.book).abbreviation;
        to = std::copy(abbreviation.begin(), abbreviation.end(), to);
    }
    *to++ = kFieldSeparator;
    if (given.chapter)
        to = writeKhmerNumber(to, static_cast<unsigned>(here.chapter));
    *to++ = kFieldSeparator;
    if (given.chapter)
        to = std::copy(kColon.begin(), kColon.end(), to);
    *to++ = kFieldSeparator;
    to = writeVerseField(to, here.verse);
    *to++ = kFieldSeparator;
    return to;
}

std::size_t referenceFieldsSize(const VerseReference &here, const std::optional<VerseReference> &before)
{
    const GivenFields given = givenFields(here, before);
    // Tabs and verse are always present: John 3:17 after John 3:16 takes 4 + 6 = 10 bytes.
    std::size_t size = kBodyFieldCount - 1 + verseFieldSize(here.verse);
    if (given.book)
        size += book(here.book).abbreviation.size();
    if (given.chapter)
        size += khmerNumberSize(static_cast<unsigned>(here.chapter)) + kColon.size();
    return size;
}

void appendReferenceFields(std::string &line, const VerseReference &here, const std::optional<VerseReference> &before)
{
    // Written in one piece: a book of five characters at most, two numbers,
    // the colon and four tabs.
    char fields[kMaxReferenceFields];
    line.append(fields, static_cast<std::size_t>(writeReferenceFields(fields, here, before) - fields));
}

// Unlike writeReferenceFields, gives book and chapter each time and has no colon field, so a line
// can be read without the one before it.
char *writeVerseFields(char *to, const VerseReference &at)
{
    const std::string_view abbreviation = book(at.book).abbreviation;
    to = std::copy(abbreviation.begin(), abbreviation.end(), to);
    *to++ = kFieldSeparator;
    to = writeKhmerNumber(to, static_cast<unsigned>(at.chapter));
    *to++ = kFieldSeparator;
    to = writeVerseField(to, at.verse);
    *to++ = kFieldSeparator;
    return to;
}

std::size_t verseFieldsSize(const VerseReference &at)
{
    // The 3 is for the tabs, one after each field.
    return book(at.book).abbreviation.size() + khmerNumberSize(static_cast<unsigned>(at.chapter))
           + verseFieldSize(at.verse) + 3;
}

void appendVerseField(std::string &text, int verse)
{
    // The buffer has to hold kHeadingVerse too, not just a number.
    char field[kMaxNumberBytes];
    text.append(field, static_cast<std::size_t>(writeVerseField(field, verse) - field));
}

std::string verseField(int verse)
{
    std::string field;
    appendVerseField(field, verse);
    return field;
}

namespace {

// Sets fault when it returns nothing and leaves it untouched otherwise; `what` names the field in
// the message.
std::optional<unsigned> readNumber(std::string_view field, const char *what, std::string &fault)
{
    const auto n = parseKhmerNumber(field);
    if (!n) {
        fault = std::string(what) + " \"" + std::string(field) + "\" is not a number in Khmer digits";
        return std::nullopt;
    }
    if (n->leadingZero) {
        fault = std::string(what) + " has a leading zero";
        return std::nullopt;
    }
    return n->value;
}

} // namespace

std::optional<int> readChapterField(std::string_view field, int book, std::string &fault)
{
    const auto chapter = readNumber(field, "chapter", fault);
    if (!chapter)
        return std::nullopt;
    // The value has at most nine digits, so it fits in int.
    const auto value = static_cast<int>(*chapter);
    // A book of 0 or less skips the range check, so a chapter can be read when its book is not
    // known. The parameter hides the function book, hence the qualified calls.
    if (book > 0 && (value < 1 || value > tevorin::book(book).chapters)) {
        fault = "chapter " + std::to_string(value) + " is outside 1 to " + std::to_string(tevorin::book(book).chapters)
                + " of \"" + std::string(tevorin::book(book).abbreviation) + "\"";
        return std::nullopt;
    }
    return value;
}

std::optional<int> readVerseField(std::string_view field, std::string &fault)
{
    if (field.empty()) {
        fault = "verse field is empty";
        return std::nullopt;
    }
    // The heading mark is tested before any number is read. Its 0 cannot be confused with a
    // numbered verse, since those start at 1.
    if (field == kHeadingVerse)
        return 0;
    const auto verse = readNumber(field, "verse", fault);
    if (!verse)
        return std::nullopt;
    const auto value = static_cast<int>(*verse);
    if (value < 1 || value > kMaxVerse) {
        fault = "verse " + std::to_string(value) + " is outside 1 to " + std::to_string(kMaxVerse);
        return std::nullopt;
    }
    return value;
}

std::string_view markerLetter(std::string_view headword)
{
    // The first code point, as a view into headword. An empty headword gives an empty view without
    // being decoded.
    return headword.substr(0, headword.empty() ? 0 : decodeAt(headword, 0).length);
}

std::string contextMarker(std::string_view headword)
{
    std::string marker(markerLetter(headword));
    marker += kMarkerStop;
    return marker;
}

} // namespace tevorin
