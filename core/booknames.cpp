/*
 * Turns what a reader types into a book, chapter and verse. parseReference splits the text from
 * its end into a name and its numbers, numberAt reads the numbers, and bookNamed looks the name up
 * in a table that namedBooks builds on first use from the abbreviations, Khmer names, codes and
 * English names. Table entries and typed names pass through the same key function, so the two
 * sides compare equal despite case, spacing or digit script. A book number is 1-based, with 0 for
 * no match.
 */
#include "booknames.h"

#include "bytestring.h"
#include "concordanceformat.h"
#include "khmerfold.h"
#include "khmertext.h"

#include <array>
#include <string>
#include <unordered_map>
#include <utility>

namespace tevorin {

namespace {

// In the order of the book table. A numbered book's Khmer name puts the
// number first, as the book table's abbreviations do ("១សាំ").
constexpr std::array<BookNames, kBookCount> kNames = {{
    {"GEN", "លោកុប្បត្តិ", "Genesis"},
    {"EXO", "និក្ខមនំ", "Exodus"},
    {"LEV", "លេវីវិន័យ", "Leviticus"},
    {"NUM", "ជនគណនា", "Numbers"},
    {"DEU", "ចោទិយកថា", "Deuteronomy"},
    {"JOS", "យ៉ូស្វេ", "Joshua"},
    {"JDG", "ចៅហ្វាយ", "Judges"},
    {"RUT", "នាងរស់", "Ruth"},
    {"1SA", "១ សាំយូអែល", "1 Samuel"},
    {"2SA", "២ សាំយូអែល", "2 Samuel"},
    {"1KI", "១ ពង្សាវតារក្សត្រ", "1 Kings"},
    {"2KI", "២ ពង្សាវតារក្សត្រ", "2 Kings"},
    {"1CH", "១ របាក្សត្រ", "1 Chronicles"},
    {"2CH", "២ របាក្សត្រ", "2 Chronicles"},
    {"EZR", "អែសរ៉ា", "Ezra"},
    {"NEH", "នេហេមា", "Nehemiah"},
    {"EST", "អេសធើរ", "Esther"},
    {"JOB", "យ៉ូប", "Job"},
    {"PSA", "ទំនុកតម្កើង", "Psalms"},
    {"PRO", "សុភាសិត", "Proverbs"},
    {"ECC", "សាស្ដា", "Ecclesiastes"},
    {"SNG", "បទចម្រៀង", "Song of Songs"},
    {"ISA", "អេសាយ", "Isaiah"},
    {"JER", "យេរេមា", "Jeremiah"},
    {"LAM", "បរិទេវ", "Lamentations"},
    {"EZK", "អេសេគាល", "Ezekiel"},
    {"DAN", "ដានីយ៉ែល", "Daniel"},
    {"HOS", "ហូសេ", "Hosea"},
    {"JOL", "យ៉ូអែល", "Joel"},
    {"AMO", "អេម៉ុស", "Amos"},
    {"OBA", "អូបាឌា", "Obadiah"},
    {"JON", "យ៉ូណាស", "Jonah"},
    {"MIC", "មីកា", "Micah"},
    {"NAM", "ណាហ៊ុម", "Nahum"},
    {"HAB", "ហាបាគុក", "Habakkuk"},
    {"ZEP", "សេផានា", "Zephaniah"},
    {"HAG", "ហាកាយ", "Haggai"},
    {"ZEC", "សាការី", "Zechariah"},
    {"MAL", "ម៉ាឡាគី", "Malachi"},
    {"MAT", "ម៉ាថាយ", "Matthew"},
    {"MRK", "ម៉ាកុស", "Mark"},
    {"LUK", "លូកា", "Luke"},
    {"JHN", "យ៉ូហាន", "John"},
    {"ACT", "កិច្ចការ", "Acts"},
    {"ROM", "រ៉ូម", "Romans"},
    {"1CO", "១ កូរិនថូស", "1 Corinthians"},
    {"2CO", "២ កូរិនថូស", "2 Corinthians"},
    {"GAL", "កាឡាទី", "Galatians"},
    {"EPH", "អេភេសូរ", "Ephesians"},
    {"PHP", "ភីលីព", "Philippians"},
    {"COL", "កូល៉ុស", "Colossians"},
    {"1TH", "១ ថែស្សាឡូនីច", "1 Thessalonians"},
    {"2TH", "២ ថែស្សាឡូនីច", "2 Thessalonians"},
    {"1TI", "១ ធីម៉ូថេ", "1 Timothy"},
    {"2TI", "២ ធីម៉ូថេ", "2 Timothy"},
    {"TIT", "ទីតុស", "Titus"},
    {"PHM", "ភីលេម៉ូន", "Philemon"},
    {"HEB", "ហេព្រើរ", "Hebrews"},
    {"JAS", "យ៉ាកុប", "James"},
    {"1PE", "១ ពេត្រុស", "1 Peter"},
    {"2PE", "២ ពេត្រុស", "2 Peter"},
    {"1JN", "១ យ៉ូហាន", "1 John"},
    {"2JN", "២ យ៉ូហាន", "2 John"},
    {"3JN", "៣ យ៉ូហាន", "3 John"},
    {"JUD", "យូដាស", "Jude"},
    {"REV", "វិវរណៈ", "Revelation"},
}};

// A name as it is compared: spellings folded (Latin digits as Khmer ones,
// invisible characters dropped), Latin letters small, without spaces.
std::string key(std::string_view name)
{
    // "Song of Songs" becomes "songofsongs", and "1 John" becomes "១john". A change here affects
    // stored and typed names alike.
    std::string out;
    for (const char c : asciiLowered(foldKhmer(name)))
        if (c != ' ')
            out += c;
    return out;
}

// The numbered name "១ យ៉ូហាន" as also written "យ៉ូហានទី១".
std::string numberAfter(std::string_view khmer)
{
    const Decoded first = decodeAt(khmer, 0);
    // A name without a leading Khmer digit and a space has no such second form and gives an empty
    // string, which namedBooks skips.
    if (!isKhmerDigit(first.cp) || khmer.substr(first.length, 1) != " ")
        return {};
    return std::string(khmer.substr(first.length + 1)) + "ទី" + std::string(khmer.substr(0, first.length));
}

// Built once, on the first call. emplace keeps the entry already there, so a key shared by two
// books would stay with the earlier one.
const std::unordered_map<std::string, int> &namedBooks()
{
    static const std::unordered_map<std::string, int> books = [] {
        std::unordered_map<std::string, int> named;
        for (int number = 1; number <= kBookCount; ++number) {
            const BookNames &names = kNames[static_cast<std::size_t>(number - 1)];
            for (const std::string &name :
                 {std::string(book(number).abbreviation), std::string(names.khmer), numberAfter(names.khmer),
                  std::string(names.code), std::string(names.english)})
                if (!name.empty())
                    named.emplace(key(name), number);
        }
        return named;
    }();
    return books;
}

// Tries the exact names before the beginnings of English names; returns 0 when neither fits.
int bookNamed(std::string_view typed)
{
    const std::string wanted = key(typed);
    if (wanted.empty())
        return 0;
    // The exact match must come first: "jud" is the code of Jude, while a search by beginning
    // would stop at Judges.
    const auto found = namedBooks().find(wanted);
    if (found != namedBooks().end())
        return found->second;
    // The beginning of an English name, three letters or more.
    std::size_t letters = 0;
    // Digits do not count towards the three letters: "1 Jo" has two and is refused, "1 Joh" has
    // three and finds 1 John.
    for (const char c : wanted)
        letters += c >= 'a' && c <= 'z';
    if (letters < 3)
        return 0;
    // Books are tried in table order, so "phil" gives Philippians rather than Philemon.
    for (int number = 1; number <= kBookCount; ++number)
        if (key(kNames[static_cast<std::size_t>(number - 1)].english).rfind(wanted, 0) == 0)
            return number;
    return 0;
}

bool isDigitAt(std::string_view text, std::size_t at)
{
    const char32_t c = decodeAt(text, at).cp;
    return (c >= '0' && c <= '9') || isKhmerDigit(c);
}

// The number written in Khmer or Latin digits from `at` on, moving `at`
// past it; nothing when there is none or it is too large for a chapter.
std::optional<int> numberAt(std::string_view text, std::size_t &at)
{
    int value = 0;
    std::size_t digits = 0;
    while (at < text.size() && isDigitAt(text, at)) {
        const Decoded d = decodeAt(text, at);
        // isDigitAt has already accepted the character, so anything above '9' is a Khmer digit.
        // The scripts may mix: "1៦" reads as 16.
        const int digit = d.cp <= '9' ? static_cast<int>(d.cp - '0') : static_cast<int>(d.cp - kKhmerDigitZero);
        // Counts digits, not size, so "0016" is refused too. The limit also keeps value below
        // 1000, far from overflow.
        if (++digits > 3)
            return std::nullopt;
        value = value * 10 + digit;
        // A Latin digit takes one byte, a Khmer digit three.
        at += d.length;
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

const BookNames &bookNames(int number)
{
    // at() throws std::out_of_range for a number outside the table; 0 wraps to a huge index and
    // throws as well.
    return kNames.at(static_cast<std::size_t>(number - 1));
}

std::optional<TypedReference> parseReference(std::string_view typed)
{
    // Trailing blanks have to go first, or the backward walk below would stop before it reached a
    // digit.
    typed = trimmed(typed);
    // The chapter and verse close the reference: the last run of digits,
    // colons and full stops, after a space or the book's last letter.
    std::size_t numbers = typed.size();
    // Steps back one character at a time. For "John 3:16" it stops at the space and leaves "3:16"
    // as the place; for "1 John" it stops at once and the place is empty.
    while (numbers > 0) {
        const Decoded before = decodeBefore(typed, numbers);
        const std::size_t at = numbers - before.length;
        if (!(isDigitAt(typed, at) || before.cp == ':' || before.cp == '.'))
            break;
        numbers = at;
    }
    // "១ យ៉ូហាន" and "1 John" begin with their number: a reference that is
    // all digits has no book.
    TypedReference reference;
    std::string_view place = typed.substr(numbers);
    std::string_view name = trimmed(typed.substr(0, numbers));
    if (name.empty())
        return std::nullopt;
    if (!place.empty()) {
        std::size_t at = 0;
        const std::optional<int> chapter = numberAt(place, at);
        if (!chapter)
            return std::nullopt;
        reference.chapter = *chapter;
        // place holds nothing but digits, colons and full stops, and numberAt stopped at a
        // non-digit, so one byte is skipped here.
        if (at < place.size()) {
            ++at; // ":" or "."
            const std::optional<int> verse = numberAt(place, at);
            // Refuses "3:", which has no verse, and "3:16:2", which has text left over.
            if (!verse || at != place.size())
                return std::nullopt;
            reference.verse = *verse;
        }
    }
    reference.book = bookNamed(name);
    // The book is tested for 0 first because book() throws on it. "John 22" fails, as John has 21
    // chapters; a verse is checked against the common limit kMaxVerse, not the length of its
    // chapter.
    if (reference.book == 0 || reference.chapter < 1 || reference.chapter > book(reference.book).chapters
        || (reference.verse && (*reference.verse < 1 || *reference.verse > kMaxVerse)))
        return std::nullopt;
    return reference;
}

} // namespace tevorin
