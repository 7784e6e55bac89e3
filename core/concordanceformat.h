#pragma once

// The concordance pair's format, in one place for the lookup, the tools that
// write the pair and the checker that reads it: the marks of its lines, its
// bounds, Khmer numbers, the book table, and the writing of a header line
// and of a body line's reference fields.
//
// List.txt holds the words one a line. Conc.txt holds an entry for each word
// in list order: a header line, "#", the headword, the header separator and
// the number of body lines in Khmer digits; then the body lines, each with
// five fields parted by tabs: book, chapter, colon, verse and the context, an
// excerpt of the verse in which the marker stands for the headword. Both
// files part their lines by CR LF, with no break after the last line.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tevorin {

inline constexpr std::string_view kCrLf = "\r\n";
inline constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
inline constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
inline constexpr std::string_view kZeroWidthJoiner = "\xE2\x80\x8D";

// Opens a header line and no other line.
inline constexpr std::string_view kHeaderMark = "#";
// Between the headword and the occurrence count of a header line:
// U+00A0 U+00A0 U+2014 U+00A0 U+00A0. No headword holds U+00A0, so the
// headword ends at the first one.
inline constexpr std::string_view kHeaderSeparator = "\xC2\xA0\xC2\xA0\xE2\x80\x94\xC2\xA0\xC2\xA0";
// The occurrence count has at most four digits.
inline constexpr std::size_t kMaxCountDigits = 4;
inline constexpr std::size_t kMaxCount = 9999;

inline constexpr char kFieldSeparator = '\t';
inline constexpr std::size_t kBodyFieldCount = 5;
// The colon field of a line that gives the chapter.
inline constexpr std::string_view kColon = ":";
// The verse field of an occurrence in a psalm's heading.
inline constexpr std::string_view kHeadingVerse = "\xE1\x9E\x85.";
// The context's one full stop: the marker is the headword's first character
// and this.
inline constexpr char kMarkerStop = '.';

// A word is 1 to 22 characters and 3 to 62 bytes long, with at most two
// hyphens; a numeral 1 to 4 digits.
inline constexpr std::size_t kMaxWordCharacters = 22;
inline constexpr std::size_t kMinWordBytes = 3;
inline constexpr std::size_t kMaxWordBytes = 62;
inline constexpr std::size_t kMaxWordHyphens = 2;
inline constexpr std::size_t kMaxNumeralDigits = 4;

// The longest header line: the longest word and count, a Khmer digit being
// three bytes.
inline constexpr std::size_t kMaxHeaderLine =
    kHeaderMark.size() + kMaxWordBytes + kHeaderSeparator.size() + kMaxCountDigits * 3;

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

// A number in Khmer digits, most significant first.
std::string khmerNumber(unsigned value);
void appendKhmerNumber(std::string &text, unsigned value);
// The value of a field written in Khmer digits, or nothing when it is not one.
// A leading zero and the number of digits are reported apart, so that the
// caller can name the fault.
struct KhmerNumber {
    unsigned value = 0;
    std::size_t digits = 0;
    bool leadingZero = false;
};
std::optional<KhmerNumber> parseKhmerNumber(std::string_view field);

// A body line's five fields: book, chapter, colon, verse and context. The
// line is cut at its first four tabs; the context runs to the end of the
// line, and a field that the line lacks is empty.
using BodyFields = std::array<std::string_view, kBodyFieldCount>;
BodyFields bodyFields(std::string_view line);

struct Book {
    std::string_view abbreviation;
    int chapters;
};
inline constexpr int kBookCount = 66;
// Books 1 to 39 make the Old Testament, 40 (Matthew) to 66 the New.
inline constexpr int kFirstNewTestamentBook = 40;
// The 66 books in canonical order, index 0 is book 1.
const Book &book(int number);
// The number (1..66) of the book with this abbreviation, or 0.
int bookNumber(std::string_view abbreviation);

// Appends the header line of `headword`'s entry of `count` body lines.
// Returns where the count begins, for a writer that corrects it later.
std::size_t appendHeaderLine(std::string &text, std::string_view headword, unsigned count);
// The same written at `to`, which has room for it; returns where it ends.
char *writeHeaderLine(char *to, std::string_view headword, unsigned count);
// The bytes the header line takes.
std::size_t headerLineSize(std::string_view headword, unsigned count);

// Where an occurrence stands: the book's number in the book table, the
// chapter, and the verse, 0 for a psalm's heading.
struct VerseReference {
    int book;
    int chapter;
    int verse;
};
// A verse field: the verse in Khmer digits, or "ច." for a heading (0).
std::string verseField(int verse);
void appendVerseField(std::string &text, int verse);

// The value of a chapter field: Khmer digits without a leading zero, from 1
// to the chapter count of `book` (unchecked when `book` is 0, not known).
// When the field is none, `fault` says why.
std::optional<int> readChapterField(std::string_view field, int book, std::string &fault);
// The value of a verse field, 0 for "ច.": Khmer digits without a leading
// zero, from 1 to 176. When the field is none, `fault` says why.
std::optional<int> readVerseField(std::string_view field, std::string &fault);

// Appends a body line's book, chapter, colon and verse fields, each followed
// by its tab. `before` is the reference of the entry's line before, none on
// its first line. The book is given when it differs from the one before; the
// chapter and the colon with the book and when the chapter differs.
void appendReferenceFields(std::string &line, const VerseReference &here, const std::optional<VerseReference> &before);
// The same written at `to`, which has room for them; returns where they end.
char *writeReferenceFields(char *to, const VerseReference &here, const std::optional<VerseReference> &before);
// The bytes the fields take.
std::size_t referenceFieldsSize(const VerseReference &here, const std::optional<VerseReference> &before);
// The most bytes the fields of any reference take, and those of a verse
// line: a book of five characters, two numbers of up to ten digits, the
// colon and the tabs.
inline constexpr std::size_t kMaxReferenceFields = 5 * 3 + 2 * 10 * 3 + 1 + 4;

// A verse line's book, chapter and verse fields, each followed by its tab,
// as the verse texts give them (versetexts.h), written at `to`; returns where
// they end.
char *writeVerseFields(char *to, const VerseReference &at);
// The bytes the three fields take.
std::size_t verseFieldsSize(const VerseReference &at);

// The marker that stands for `headword` in a context: its first character
// and the full stop.
std::string contextMarker(std::string_view headword);
// The marker's first character, that of the headword.
std::string_view markerLetter(std::string_view headword);

} // namespace tevorin
