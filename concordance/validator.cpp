/*
 * Checks a word list, its concordance and, if given, the verse texts against the format's rules,
 * collecting faults in a Report instead of stopping at the first. validatePair splits the bytes
 * into lines and runs a checker over each text; ConcChecker follows the reference from line to
 * line within an entry and hands the recorded contexts to VerseChecker. WrittenPairCheck applies
 * the list, order and context rules to lines handed over one at a time, with positions and counts
 * their writer already knows. Texts are handled as views, so their bytes must outlive the
 * checkers.
 */
#include "validator.h"

#include "backgroundtasks.h"
#include "bytestring.h"
#include "concordanceformat.h"
#include "excludedwords.h"
#include "khmertext.h"
#include "occurrences.h"
#include "paneentry.h"
#include "versetexts.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace tevorin {

// Gives the form file:line: message, for example "Conc.txt:12: empty line".
std::string Problem::text() const
{
    return file + ":" + std::to_string(line) + ": " + message;
}

// Every problem is counted but only the first m_keep are stored, so a badly broken file takes
// bounded memory while m_count still gives the full number.
void Report::add(std::string_view file, std::size_t line, std::string message)
{
    ++m_count;
    if (m_kept.size() < m_keep)
        m_kept.push_back({std::string(file), line, std::move(message)});
}

// Adds a report as if its problems had been found after the ones here. Its whole count is added,
// even where its problems no longer fit, so the total stays exact. lineOffset shifts line numbers
// that were counted from a later starting point.
void Report::append(const Report &later, std::size_t lineOffset)
{
    m_count += later.m_count;
    for (const Problem &p : later.m_kept) {
        if (m_kept.size() >= m_keep)
            break;
        m_kept.push_back({p.file, p.line + lineOffset, p.message});
    }
}

namespace {

// Prints at least four hex digits and more if needed: 0x20 gives U+0020, 0x1F600 gives U+1F600.
std::string codePoint(char32_t cp)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Space, control characters and whatever lies outside ASCII are named by code point, as many of
// them could not be seen or told apart between quotes.
std::string characterName(char32_t cp)
{
    if (cp >= 0x21 && cp < 0x7F)
        return "\"" + std::string(1, static_cast<char>(cp)) + "\"";
    return codePoint(cp);
}

// Wider than isContextSpace: tabs and further Unicode spaces count here too, since a word may hold
// none of them.
bool isSpaceCharacter(char32_t c)
{
    return c == ' ' || c == '\t' || c == kNbsp || c == kZwsp || (c >= 0x2000 && c <= 0x200A) || c == 0x202F
           || c == 0x3000;
}

bool isAsciiAlphanumeric(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A context may neither begin nor end with one of these.
bool isContextSpace(char32_t c)
{
    return c == ' ' || c == kNbsp || c == kZwsp;
}

struct Line {
    std::string_view text;
    bool loneLf = false; // ended by LF without CR
};

// Splits at LF, dropping the CR before it. A file that ends with a line
// break yields no empty last line; `trailingBreak` says so.
std::vector<Line> splitLines(std::string_view text, bool &trailingBreak)
{
    std::vector<Line> lines;
    trailingBreak = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) {
            // This last line has no LF, so a CR at its end stays in the text and is later reported
            // as a lone CR.
            lines.push_back({text.substr(pos), false});
            return lines;
        }
        // A line found by its LF is taken as lone until a CR is seen before it. "a" CR LF "b" LF
        // gives a with loneLf false, b with loneLf true, and trailingBreak true.
        Line line{text.substr(pos, lf - pos), true};
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.remove_suffix(1);
            line.loneLf = false;
        }
        lines.push_back(line);
        pos = lf + 1;
    }
    // Reached when the text is used up right after an LF, or was empty from the start; an empty
    // text has no trailing break.
    trailingBreak = !text.empty();
    return lines;
}

// The rules every line of both files keeps: encoding, line breaks, no NUL,
// no ASCII letter or digit. The verse texts keep the encoding and the line
// breaks; their verses hold any other character the builder read.
class TextChecker {
public:
    TextChecker(std::string_view file, Report &report, bool pairCharacters = true)
        : m_file(file), m_report(report), m_pairCharacters(pairCharacters)
    {}

    // Walks the line once and reports a kind of fault at its first place only, by means of the
    // flags, so a line of Latin text yields one problem and not one for each letter. The line
    // break is judged before the return for an empty line, because an empty line can still end in
    // a lone LF.
    void check(const Line &line, std::size_t number)
    {
        const std::string_view text = line.text;
        if (number == 1 && text.substr(0, 3) == "\xEF\xBB\xBF")
            add(number, "byte-order mark at the start of the file");
        if (line.loneLf)
            add(number, "line ends with a lone LF, expected CR LF");
        if (text.empty()) {
            add(number, "empty line");
            return;
        }
        bool invalid = false, outsideBmp = false, nul = false, cr = false, ascii = false;
        for (std::size_t i = 0; i < text.size();) {
            // Most characters break no rule: Khmer and the other characters
            // of three bytes from U+1000 on, and ASCII that is no CR, NUL,
            // letter or digit.
            if (const std::size_t plain = plainThreeByteCharacterAt(text, i)) {
                i += plain;
                continue;
            }
            const unsigned char b = static_cast<unsigned char>(text[i]);
            // With m_pairCharacters off, a NUL, letter or digit still goes on to the decoding
            // below, but no branch there reports it.
            if (b < 0x80 && b != '\r' && b != 0 && !isAsciiAlphanumeric(b)) {
                ++i;
                continue;
            }
            const Decoded d = decodeAt(text, i);
            if (d.cp == kInvalid && !invalid) {
                invalid = true;
                // i counts bytes from 0, the message from 1.
                add(number, "invalid UTF-8 at byte " + std::to_string(i + 1) + " of the line");
            } else if (d.cp == '\r' && !cr) {
                cr = true;
                add(number, "lone CR inside the line");
            } else if (m_pairCharacters && d.cp > 0xFFFF && !outsideBmp) {
                outsideBmp = true;
                add(number, "character " + codePoint(d.cp) + " outside the Basic Multilingual Plane");
            } else if (m_pairCharacters && d.cp == 0 && !nul) {
                nul = true;
                add(number, "NUL byte");
            } else if (m_pairCharacters && isAsciiAlphanumeric(d.cp) && !ascii) {
                ascii = true;
                add(number, "ASCII letter or digit " + characterName(d.cp));
            }
            i += d.length;
        }
    }

    void add(std::size_t line, std::string message) { m_report.add(m_file, line, std::move(message)); }
    // Lets ConcChecker give the second half's report the same limit and merge it afterwards.
    Report &report() const { return m_report; }

private:
    std::string_view m_file;
    Report &m_report;
    bool m_pairCharacters;
};

std::unordered_set<std::string_view> excludedWords()
{
    const std::vector<std::string_view> words = excludedWordList();
    return {words.begin(), words.end()};
}

// Walks the word list in file order, carrying state from word to word: the last numeral, whether
// Khmer words have begun, and the first-letter group reached. One checker therefore serves one
// list. The keys of m_seen are views into the list's text.
class ListChecker {
public:
    ListChecker(std::string_view file, Report &report) : m_text(file, report), m_excluded(excludedWords()) {}

    void check(const std::vector<Line> &lines)
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            m_text.check(lines[i], i + 1);
            if (!lines[i].text.empty())
                checkWord(lines[i].text, i + 1);
        }
    }

private:
    void add(std::size_t line, std::string message) { m_text.add(line, std::move(message)); }

    // Expects a word that is not empty, which check() sees to; front(), back() and the decoding of
    // the first character rely on it.
    void checkWord(std::string_view word, std::size_t line)
    {
        for (std::size_t i = 0; i < word.size();) {
            const Decoded d = decodeAt(word, i);
            if (isSpaceCharacter(d.cp)) {
                add(line, "space or tab in the word");
                break;
            }
            i += d.length;
        }
        // The first character alone decides the kind. A word that opens with a Khmer digit is held
        // to the numeral rules to its end, so a digit followed by a letter is reported as a faulty
        // numeral and not as a faulty Khmer word.
        const char32_t first = decodeAt(word, 0).cp;
        if (isKhmerDigit(first))
            checkNumeral(word, line);
        else
            checkKhmerWord(word, first, line);

        // Both lengths are tested, since a Khmer character takes three bytes in UTF-8: ten of them
        // count as 10 here and as 30 in the byte test below.
        const std::size_t characters = countCharacters(word);
        if (characters > kMaxWordCharacters)
            add(line, "word is " + std::to_string(characters) + " characters long, expected 1 to "
                          + std::to_string(kMaxWordCharacters));
        if (word.size() < kMinWordBytes || word.size() > kMaxWordBytes)
            add(line, "word is " + std::to_string(word.size()) + " bytes long, expected "
                          + std::to_string(kMinWordBytes) + " to " + std::to_string(kMaxWordBytes));
        const auto [seen, fresh] = m_seen.emplace(word, line);
        if (!fresh)
            add(line, "word already stands at line " + std::to_string(seen->second));
        if (m_excluded.count(word))
            add(line, "word of the excluded-word list");
    }

    // Numerals must rise strictly and stand before the Khmer words. A word that does not parse has
    // no value to compare, so it returns early and leaves m_lastNumeral as it was.
    void checkNumeral(std::string_view word, std::size_t line)
    {
        const auto n = parseKhmerNumber(word);
        if (!n) {
            add(line, "numeral holds a character other than a Khmer digit");
            return;
        }
        if (n->value == 0 && n->digits == 1)
            add(line, "numeral is zero");
        else if (n->leadingZero)
            add(line, "numeral has a leading zero");
        if (n->digits > kMaxNumeralDigits)
            add(line, "numeral has " + std::to_string(n->digits) + " digits, expected 1 to "
                          + std::to_string(kMaxNumeralDigits));
        if (m_inWords)
            add(line, "numeral after the Khmer words");
        else if (m_lastNumeral && n->value <= *m_lastNumeral)
            add(line, "numeral " + std::string(word) + " after a numeral of equal or higher value");
        // The last value moves even after a fault, so one misplaced numeral gives one problem: in
        // 1, 9, 2, 3 the 2 is reported and the 3 is not.
        if (!m_inWords)
            m_lastNumeral = n->value;
    }

    // Checks the order of the first letters' groups, then the characters inside the word. The
    // order of words within one group is not compared here.
    void checkKhmerWord(std::string_view word, char32_t first, std::size_t line)
    {
        // Set before the first character is judged, so a numeral after a word with a faulty
        // beginning counts as misplaced too.
        m_inWords = true;
        const int rank = groupRank(first);
        if (rank < 0) {
            add(line, "word begins with " + characterName(first) + ", not a consonant or one of ឥ ឧ ឩ ឪ ឫ ឮ ឰ ឱ");
        } else if (first == kVowelU && m_group == groupRank(kLetterQa)) {
            // A few ឧ words stand where អុ sorts.
        } else if (rank < m_group) {
            // m_group stays where it is, so the words that follow are still measured against the
            // highest group reached: with groups ranked 1, 5, 2, 5 the third word is reported and
            // the fourth is not.
            add(line,
                "word beginning with " + firstCharacter(word) + " after the words beginning with " + m_groupInitial);
        } else if (rank > m_group) {
            m_group = rank;
            m_groupInitial = firstCharacter(word);
        }
        // Starts at the second character, because the first was judged by its group. Space
        // characters are passed over, having been reported in checkWord, and the loop stops at its
        // first fault, so it adds at most one problem to a word.
        for (std::size_t i = decodeAt(word, 0).length; i < word.size();) {
            const Decoded d = decodeAt(word, i);
            if (isKhmerDigit(d.cp)) {
                add(line, "digit in a Khmer word");
                break;
            }
            if (!isWordCharacter(d.cp) && !isSpaceCharacter(d.cp)) {
                add(line, "character " + characterName(d.cp) + " is not allowed in a word");
                break;
            }
            i += d.length;
        }
        const auto hyphens = static_cast<std::size_t>(std::count(word.begin(), word.end(), '-'));
        if (hyphens > kMaxWordHyphens)
            add(line, "word holds " + std::to_string(hyphens) + " hyphens, at most " + std::to_string(kMaxWordHyphens));
        if (word.front() == '-' || word.back() == '-')
            add(line, "hyphen at the start or end of the word");
        if (word.find("--") != std::string_view::npos)
            add(line, "two hyphens side by side");
    }

    static std::string firstCharacter(std::string_view word)
    {
        return std::string(word.substr(0, decodeAt(word, 0).length));
    }

    TextChecker m_text;
    std::unordered_set<std::string_view> m_excluded;
    std::unordered_map<std::string_view, std::size_t> m_seen;
    // Empty until a numeral has been read, so the first one has nothing to be compared with.
    std::optional<unsigned> m_lastNumeral;
    bool m_inWords = false;
    // Lies below the rank of any valid first letter, so the first such word sets the group.
    int m_group = -1;
    std::string m_groupInitial;
};

// Where the body lines of an entry have got to: the reference of the line
// before, as far as it is known.
struct Reference {
    int book = 0;    // 0: not known
    int chapter = 0; // 0: not known
    int verse = -1;  // 0 for a heading line, -1: not known
};

// Only a full reference can be looked up among the verse texts. Verse 0 counts as known, since it
// stands for a heading line.
bool isKnown(const Reference &at)
{
    return at.book > 0 && at.chapter > 0 && at.verse >= 0;
}

VerseReference verseReference(const Reference &at)
{
    return {at.book, at.chapter, at.verse};
}

// The rules of a body line that hold whoever knows its reference and its
// context: the order of the references, the context's bounds, its marker and
// the spaces beside it.
class BodyRules {
public:
    explicit BodyRules(TextChecker &text) : m_text(text) {}

    // The line as a whole: no "#", its length, and its tabs, without whose
    // count its fields cannot be told apart (then false).
    bool checkLine(std::string_view text, std::size_t line)
    {
        // The caller has already taken a line that opens with the mark as a header line, so one
        // found here stands further in.
        if (text.find(kHeaderMark) != std::string_view::npos)
            add(line, quoted(kHeaderMark) + " after the start of a line");
        const std::size_t tabs = countByte(text, kFieldSeparator);
        if (tabs != kBodyFieldCount - 1) {
            add(line,
                "body line has " + std::to_string(tabs) + " tabs, expected " + std::to_string(kBodyFieldCount - 1));
            // A line with the wrong number of tabs gets this problem and neither the length test
            // nor any check of its fields.
            return false;
        }
        checkLength(text, line);
        return true;
    }

    void checkLength(std::string_view text, std::size_t line)
    {
        if (text.size() < kMinBodyLine || text.size() > kMaxBodyLine)
            add(line, "body line is " + std::to_string(text.size()) + " bytes long, expected "
                          + std::to_string(kMinBodyLine) + " to " + std::to_string(kMaxBodyLine));
    }

    // The chapter counts only within the same book and the verse only within the same chapter.
    // From 3:16 an entry may go to 3:16 again or to 4:1, but not to 3:15. Both references must be
    // known, as the messages look the books up by number.
    void checkOrder(const Reference &before, const Reference &here, std::size_t line)
    {
        if (here.book < before.book) {
            add(line, "book " + quoted(book(here.book).abbreviation) + " after "
                          + quoted(book(before.book).abbreviation) + " breaks the canonical order");
        } else if (here.book == before.book && here.chapter < before.chapter) {
            add(line, "chapter " + std::to_string(here.chapter) + " after chapter " + std::to_string(before.chapter)
                          + " of the same book");
        } else if (here.book == before.book && here.chapter == before.chapter && here.verse < before.verse) {
            // A heading is verse 0, so it falls below any verse of its chapter that came before
            // it.
            if (here.verse == 0)
                add(line, "heading line after verse " + std::to_string(before.verse) + " of its chapter");
            else
                add(line, "verse " + std::to_string(here.verse) + " after verse " + std::to_string(before.verse)
                              + " of the same chapter");
        }
    }

    // What whoever wrote a context knows of it: where its marker's full stop
    // stands, its only one, and the characters on either side of the marker.
    struct Known {
        std::size_t stop;
        std::size_t before;
        std::size_t after;
    };

    // With `known`, the context is taken as its writer knows it rather than
    // searched and counted.
    void checkContext(std::string_view context, std::string_view headword, std::size_t line,
                      const std::optional<Known> &known = std::nullopt)
    {
        const std::size_t stops = known ? 1 : countByte(context, kMarkerStop);
        // Unless known is given, the stop is located only when there is exactly one. Otherwise
        // stop is npos, start means nothing and end wraps to 0; sides is then false, and the
        // return on stops != 1 comes before either of them is used.
        const std::size_t stop = known ? known->stop : stops == 1 ? context.find(kMarkerStop) : std::string_view::npos;
        const Decoded letter =
            stop != std::string_view::npos && stop > 0 ? decodeBefore(context, stop) : Decoded{kInvalid, 0};
        const std::size_t start = stop - letter.length;
        const std::size_t end = stop + 1;
        // With one marker whose letter is a character, the two sides are
        // counted once, for their own bounds and for the whole.
        const bool sides = stop != std::string_view::npos && letter.length > 0 && letter.cp != kInvalid;
        const std::size_t left = !sides ? 0 : known ? known->before : countCharacters(context.substr(0, start));
        const std::size_t right = !sides ? 0 : known ? known->after : countCharacters(context.substr(end));
        // The 2 stands for the marker's letter and its full stop: 20 characters before and 30
        // after make 52.
        const std::size_t characters = sides ? left + 2 + right : countCharacters(context);

        if (!context.empty() && isContextSpace(decodeAt(context, 0).cp))
            add(line, "context begins with a space character");
        if (!context.empty() && isContextSpace(decodeBefore(context, context.size()).cp))
            add(line, "context ends with a space character");
        if (characters < kMinContextCharacters || characters > kContextCharacters)
            add(line, "context is " + std::to_string(characters) + " characters long, expected "
                          + std::to_string(kMinContextCharacters) + " to " + std::to_string(kContextCharacters));
        if (context.size() > kContextBytes)
            add(line, "context is " + std::to_string(context.size()) + " bytes long, at most "
                          + std::to_string(kContextBytes));

        // Several full stops leave open which one is the marker's, so the checks from here on need
        // exactly one.
        if (stops != 1) {
            add(line, "context holds " + std::to_string(stops) + " full stops, expected 1");
            return;
        }
        // The headword is empty when the header line had none. The marker's letter then goes
        // unchecked, while its spacing and its two sides are still judged.
        if (!headword.empty()) {
            // A context that opens with the full stop has no letter before it; the marker is then
            // the bare stop and fails the test on letter.length.
            const std::string_view marker = context.substr(stop - letter.length, letter.length + 1);
            if (marker.substr(0, letter.length) != markerLetter(headword) || letter.length == 0) {
                add(line, "marker is " + quoted(marker) + ", expected " + quoted(contextMarker(headword)));
                return;
            }
        }
        // Which space belongs beside the marker depends on the character beyond it, so when just
        // one character stands between the marker and the context's edge, it is not judged here.
        if (start > 0) {
            const Decoded space = decodeBefore(context, start);
            if (start > space.length)
                checkSpacing(space.cp, decodeBefore(context, start - space.length).cp, "before", line);
        }
        if (end < context.size()) {
            const Decoded space = decodeAt(context, end);
            if (end + space.length < context.size())
                checkSpacing(space.cp, decodeAt(context, end + space.length).cp, "after", line);
        }
        // Uses the counts taken above where there are some; with a letter that could not be
        // decoded they are made here.
        const std::size_t before = sides ? left : countCharacters(context.substr(0, start));
        const std::size_t after = sides ? right : countCharacters(context.substr(end));
        if (before > kContextSideCharacters)
            add(line, std::to_string(before) + " characters before the marker, at most "
                          + std::to_string(kContextSideCharacters));
        if (after > kContextSideCharacters)
            add(line, std::to_string(after) + " characters after the marker, at most "
                          + std::to_string(kContextSideCharacters));
    }

private:
    // One space character stands between the marker and the text: U+0020
    // when the character beyond it is U+200B, U+200D or U+00A0, else U+00A0.
    void checkSpacing(char32_t space, char32_t beyond, const char *side, std::size_t line)
    {
        if (space != ' ' && space != kNbsp) {
            add(line, std::string("no space character ") + side + " the marker");
            return;
        }
        if (beyond == ' ') {
            add(line, std::string("two space characters ") + side + " the marker");
            return;
        }
        // A U+00A0 beyond counts as a joiner, so two U+00A0 in a row are reported as the wrong
        // space, with U+0020 expected. A U+0020 beyond was already caught above as two spaces.
        const bool joiner = beyond == kZwsp || beyond == kZwj || beyond == kNbsp;
        const char32_t expected = joiner ? ' ' : kNbsp;
        if (space != expected)
            add(line, codePoint(space) + " " + side + " the marker, expected " + codePoint(expected) + " next to "
                          + (joiner ? codePoint(beyond) : std::string("visible text")));
    }

    void add(std::size_t line, std::string message) { m_text.add(line, std::move(message)); }

    TextChecker &m_text;
};

// "the verse text of លោក ១:១ (Text.txt:1)"
std::string verseTextOf(const VerseReference &at, std::string_view textName, std::size_t line)
{
    return "the verse text of " + referenceText(at) + " (" + std::string(textName) + ":" + std::to_string(line) + ")";
}

// Shared by VerseChecker and WrittenPairCheck, so that both word this fault alike.
std::string disagreement(const std::string &where)
{
    return "context does not agree with " + where;
}

// Checks the body lines of an entry against the verse texts: each reference
// has its verse, and the lines that record a verse stand for occurrences of
// the headword in it, in order, each context agreeing with the text around
// its occurrence (lineOccurrences).
class VerseChecker {
public:
    VerseChecker(const VerseTexts &verses, std::string_view textName) : m_verses(verses), m_textName(textName) {}

    // One body line as checkBody left it: its line number from 1, the reference reached there,
    // which may be unknown, and a view of its context.
    struct Recorded {
        std::size_t line;
        Reference at;
        std::string_view context;
    };

    // Takes the entry's lines in runs that share a reference and compares each run as a whole with
    // its verse, because the occurrence a line stands for depends on the other lines of the run.
    // Lines at 1:1, 1:1 and 1:3 make two runs, one of two lines and one of a single line.
    void check(std::string_view headword, const std::vector<Recorded> &recorded, TextChecker &conc) const
    {
        for (std::size_t first = 0, last = 0; first < recorded.size(); first = last) {
            last = first + 1;
            const Reference at = recorded[first].at;
            // An unknown reference comes from a fault reported at this line or an earlier one of
            // the entry, so the line is passed over without another message.
            if (!isKnown(at))
                continue;
            while (last < recorded.size() && recorded[last].at.book == at.book
                   && recorded[last].at.chapter == at.chapter && recorded[last].at.verse == at.verse)
                ++last;
            const std::optional<std::size_t> verseLine = m_verses.find(verseReference(at));
            if (!verseLine) {
                conc.add(recorded[first].line,
                         "no verse text for " + referenceText(verseReference(at)) + " in " + std::string(m_textName));
                continue;
            }
            const std::string_view text = m_verses.text(*verseLine);
            std::vector<std::string_view> contexts;
            for (std::size_t i = first; i < last; ++i)
                contexts.push_back(recorded[i].context);
            const std::vector<LineOccurrence> found = lineOccurrences(text, headword, contexts);
            if (std::all_of(found.begin(), found.end(), [](const LineOccurrence &o) { return o.agrees; }))
                continue;
            // verseLine is an index from 0, the message counts from 1.
            const std::string where = verseTextOf(verseReference(at), m_textName, *verseLine + 1);
            // Counted only after a disagreement. If the verse has fewer occurrences than the run
            // has lines, one problem covers the run: with the word twice in the verse and three
            // lines for it, the first line is reported and the messages for single lines are
            // skipped.
            const std::size_t occurrences = wordOccurrences(text, headword).size();
            if (occurrences < contexts.size()) {
                conc.add(recorded[first].line, where + " holds " + quoted(headword) + " " + std::to_string(occurrences)
                                                   + (occurrences == 1 ? " time" : " times") + ", the entry has "
                                                   + std::to_string(contexts.size())
                                                   + (contexts.size() == 1 ? " line" : " lines") + " for it");
                continue;
            }
            // found runs parallel to the contexts, so index k leads back to the body line at first
            // + k.
            for (std::size_t k = 0; k < found.size(); ++k) {
                if (!found[k].agrees)
                    conc.add(recorded[first + k].line, disagreement(where));
            }
        }
    }

private:
    const VerseTexts &m_verses;
    std::string_view m_textName;
};

// Checks the concordance against the word list by position: entry n must be headed by word n.
// Nothing but the report is carried from one entry to the next, which is what lets check() divide
// the entries between two checkers.
class ConcChecker {
public:
    ConcChecker(const PairNames &names, const std::vector<Line> &words, const VerseTexts *verses, Report &report)
        : m_names(names), m_versesRead(verses), m_text(names.conc, report), m_words(words)
    {
        // Stays empty without verse texts; the entries are then checked by their own rules alone.
        if (verses)
            m_verses.emplace(*verses, names.text);
    }

    void check(const std::vector<Line> &lines)
    {
        std::vector<std::size_t> headers;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (beginsWith(lines[i].text, kHeaderMark))
                headers.push_back(i);
        }
        const std::size_t firstHeader = headers.empty() ? lines.size() : headers.front();
        for (std::size_t i = 0; i < firstHeader; ++i) {
            m_text.check(lines[i], i + 1);
            if (i == 0)
                add(1, "first line is not a header line");
        }
        // The entries are checked one by one, each on its own: a large text's
        // second half on a thread of its own, whose problems come after those
        // of the first half as they would one after the other.
        const std::size_t half = headers.size() >= kEntriesForTwoThreads ? headers.size() / 2 : headers.size();
        // Each task writes to a report of its own, and both only read the lines, headers and
        // words. 1,001 entries split into those at 0 to 499 and those at 500 to 1,000. The second
        // report gets the same limit, so the first problems overall are kept whichever half they
        // come from.
        if (half < headers.size()) {
            Report laterProblems(m_text.report().keep());
            runTogether([&] { checkEntries(lines, headers, 0, half); },
                        [&] {
                            ConcChecker(m_names, m_words, m_versesRead, laterProblems)
                                .checkEntries(lines, headers, half, headers.size());
                        });
            // Both halves number their lines from the start of the file, so no shift is needed.
            m_text.report().append(laterProblems);
        } else {
            checkEntries(lines, headers, 0, half);
        }
        if (headers.size() < m_words.size()) {
            const std::size_t missing = m_words.size() - headers.size();
            add(std::max<std::size_t>(lines.size(), 1),
                std::to_string(missing) + (missing == 1 ? " word has" : " words have") + " no entry, from "
                    + quoted(m_words[headers.size()].text) + " (" + m_names.list + ":"
                    + std::to_string(headers.size() + 1) + ") on");
        }
    }

private:
    // Entries with fewer are checked on one thread.
    static constexpr std::size_t kEntriesForTwoThreads = 1000;

    // Entries [first, last) of the text whose header lines are at `headers`.
    void checkEntries(const std::vector<Line> &lines, const std::vector<std::size_t> &headers, std::size_t first,
                      std::size_t last)
    {
        for (std::size_t e = first; e < last; ++e) {
            const std::size_t header = headers[e];
            // An entry runs to the next header line or to the end of the file, so end - header - 1
            // is its number of body lines, empty ones included.
            const std::size_t end = e + 1 < headers.size() ? headers[e + 1] : lines.size();
            m_text.check(lines[header], header + 1);
            const std::string_view headword = checkHeader(lines[header].text, header + 1, e, end - header - 1);
            // Starts unknown for each entry, as every entry has to state its book and chapter
            // anew.
            Reference before;
            std::vector<VerseChecker::Recorded> recorded;
            for (std::size_t i = header + 1; i < end; ++i) {
                m_text.check(lines[i], i + 1);
                if (lines[i].text.empty())
                    continue;
                before = checkBody(lines[i].text, i + 1, headword, before, i == header + 1);
                recorded.push_back({i + 1, before, bodyFields(lines[i].text)[4]});
            }
            if (m_verses && !headword.empty())
                m_verses->check(headword, recorded, m_text);
        }
    }

    void add(std::size_t line, std::string message) { m_text.add(line, std::move(message)); }

    // Returns the headword, empty when the line has none.
    std::string_view checkHeader(std::string_view text, std::size_t line, std::size_t index, std::size_t bodyLines)
    {
        if (text.find(kHeaderMark, kHeaderMark.size()) != std::string_view::npos)
            add(line, quoted(kHeaderMark) + " after the start of a line");
        const std::size_t nbsp = text.find(kNoBreakSpace, kHeaderMark.size());
        if (nbsp == std::string_view::npos) {
            add(line, "header line has no U+00A0 after the headword");
            // Without a headword the marker's letter and the verse texts are not checked for this
            // entry.
            return {};
        }
        const std::string_view headword = text.substr(kHeaderMark.size(), nbsp - kHeaderMark.size());
        // The comparison goes by position, so an entry left out makes the header lines after it
        // mismatch as well.
        if (index >= m_words.size()) {
            add(line, "header line for " + quoted(headword) + " after the entries of all "
                          + std::to_string(m_words.size()) + " words of " + m_names.list);
        } else if (headword != m_words[index].text) {
            add(line, "header line for " + quoted(headword) + ", expected " + quoted(m_words[index].text) + " ("
                          + m_names.list + ":" + std::to_string(index + 1) + ")");
        }
        const std::string_view rest = text.substr(nbsp);
        if (rest.substr(0, kHeaderSeparator.size()) != kHeaderSeparator) {
            add(line, "header separator is not U+00A0 U+00A0 U+2014 U+00A0 U+00A0");
            return headword;
        }
        const std::string_view countField = rest.substr(kHeaderSeparator.size());
        const auto count = parseKhmerNumber(countField);
        if (!count)
            add(line, "occurrence count " + quoted(countField) + " is not a number in Khmer digits");
        else if (count->leadingZero)
            add(line, "occurrence count has a leading zero");
        else if (count->digits > kMaxCountDigits)
            add(line, "occurrence count has " + std::to_string(count->digits) + " digits, at most "
                          + std::to_string(kMaxCountDigits));
        // The count is compared with the lines present only if it is well formed; a faulty one has
        // been reported above and would otherwise give a second problem for the same cause.
        if (bodyLines == 0)
            add(line, "entry has no body line");
        else if (count && !count->leadingZero && count->digits <= kMaxCountDigits && count->value != bodyLines)
            add(line, "occurrence count is " + std::to_string(count->value) + ", the entry has "
                          + std::to_string(bodyLines) + " body lines");
        return headword;
    }

    // Resolves the line's reference from its own fields and, where those are empty, from the line
    // before, and returns it for the next line. After a fault that leaves the reference in doubt
    // it returns an unknown one. Order and verse checks then rest until a line gives book and
    // chapter again, so one bad line does not set off a chain of messages.
    Reference checkBody(std::string_view text, std::size_t line, std::string_view headword, Reference before,
                        bool first)
    {
        if (!m_rules.checkLine(text, line))
            return {};
        const BodyFields field = bodyFields(text);

        Reference here = before;
        bool known = true;
        if (!field[0].empty()) {
            here.book = bookNumber(field[0]);
            if (here.book == 0) {
                add(line, "unknown book " + quoted(field[0]));
                known = false;
            } else if (!first && here.book == before.book) {
                add(line, "book field repeats the book of the line before");
            }
        } else if (first) {
            add(line, "book field is empty on the first body line of the entry");
            known = false;
        }

        std::string fault;
        if (!field[1].empty()) {
            const auto chapter = readChapterField(field[1], here.book, fault);
            here.chapter = chapter.value_or(0);
            if (!chapter) {
                add(line, fault);
                known = false;
            } else if (field[0].empty() && !first && here.chapter == before.chapter) {
                // Tested only where the book field is empty: chapter 1 after chapter 1 is in order
                // when the book changes.
                add(line, "chapter field repeats the chapter of the line before");
            }
            if (field[2] != kColon)
                add(line, "colon field is " + quoted(field[2]) + ", expected " + quoted(kColon));
        } else {
            if (!field[0].empty()) {
                // The chapter carried over belongs to the book before and cannot serve for the new
                // one, so the reference becomes unknown.
                add(line, "chapter field is empty on a line that gives the book");
                known = false;
            }
            if (!field[2].empty())
                add(line, "colon field is filled on a line without a chapter");
        }

        if (const auto verse = readVerseField(field[3], fault)) {
            here.verse = *verse;
            // Where the book is unknown, nothing can be said about its headings and no problem is
            // added.
            if (here.verse == 0 && here.book != kPsalms && here.book != 0)
                add(line, "heading line outside the book " + quoted(book(kPsalms).abbreviation));
        } else {
            add(line, fault);
            known = false;
        }

        if (known && !first && before.book > 0 && before.chapter > 0 && before.verse >= 0)
            m_rules.checkOrder(before, here, line);
        // The context is checked even when the reference is in doubt, since its rules do not
        // depend on it.
        m_rules.checkContext(field[4], headword, line);
        return known ? here : Reference{};
    }

    const PairNames &m_names;
    // Kept beside m_verses so that check() can give the second checker the same texts.
    const VerseTexts *m_versesRead;
    TextChecker m_text;
    // Refers to m_text of this same object, so a ConcChecker must not be copied: the copy's rules
    // would still report through the original.
    BodyRules m_rules{m_text};
    const std::vector<Line> &m_words;
    std::optional<VerseChecker> m_verses;
};

void checkFileBreaks(std::string_view text, const std::vector<Line> &lines, bool trailingBreak, std::string_view file,
                     Report &report)
{
    if (text.empty())
        report.add(file, 1, "file is empty");
    else if (trailingBreak)
        report.add(file, lines.size(), "line break after the last line");
}

// Each verse once, in canonical order: the line at `line` reads the verse at
// `at`, the line before `before`.
void checkVerseOrder(const VerseReference &at, const std::optional<VerseReference> &before, std::size_t line,
                     TextChecker &checker)
{
    // The tuples compare by book, then chapter, then verse. Among the body lines of an entry a
    // reference may come again; here equality is a fault.
    const auto order = [](const VerseReference &r) { return std::tie(r.book, r.chapter, r.verse); };
    if (before && order(at) == order(*before))
        checker.add(line, "verse " + referenceText(at) + " repeats the line before");
    else if (before && order(at) < order(*before))
        checker.add(line, referenceText(at) + " after " + referenceText(*before) + " breaks the canonical order");
}

// The verse texts' own rules: the line structure, each line a verse line
// (readVerseLine), the verses in canonical order, each once.
void checkVerseTexts(std::string_view text, std::string_view file, Report &report)
{
    bool trailingBreak = false;
    const std::vector<Line> lines = splitLines(text, trailingBreak);
    TextChecker checker(file, report, false);
    std::optional<VerseReference> before;
    std::string fault;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        checker.check(lines[i], i + 1);
        if (lines[i].text.empty())
            continue;
        const std::optional<VerseLine> read = readVerseLine(lines[i].text, &fault);
        if (!read) {
            checker.add(i + 1, fault);
            // before keeps the last verse that could be read, and the next readable line is
            // compared with that one.
            continue;
        }
        checkVerseOrder(read->reference, before, i + 1, checker);
        before = read->reference;
    }
    checkFileBreaks(text, lines, trailingBreak, file, report);
}

} // namespace

Report validatePair(std::string_view list, std::string_view conc, const PairNames &names, std::size_t keep,
                    std::optional<std::string_view> text)
{
    Report report(keep);
    bool listTrailing = false, concTrailing = false;
    const std::vector<Line> words = splitLines(list, listTrailing);
    const std::vector<Line> lines = splitLines(conc, concTrailing);
    // Read as the program reads them, for the entries' references.
    VerseTexts verses;
    if (text)
        verses.loadFromBytes(*text);

    // The list goes first, so when more problems are found than keep allows, those of the list
    // take their places ahead of those of the concordance and the verse texts.
    ListChecker(names.list, report).check(words);
    checkFileBreaks(list, words, listTrailing, names.list, report);
    // A null pointer turns the verse checks off when no text is given.
    ConcChecker(names, words, text ? &verses : nullptr, report).check(lines);
    checkFileBreaks(conc, lines, concTrailing, names.conc, report);
    if (text)
        checkVerseTexts(*text, names.text, report);
    return report;
}

// Holds the names and the report by reference, and its checkers refer to the names as well, so the
// caller must keep both alive as long as the check. The order of the members matters: names stands
// before conc and text, whose initialisers read it.
struct WrittenPairCheck::Checkers {
    Checkers(const PairNames &pairNames, Report &problems)
        : names(pairNames), report(problems), conc(names.conc, problems), text(names.text, problems, false)
    {}

    const PairNames &names;
    Report &report;
    TextChecker conc;
    BodyRules rules{conc};
    TextChecker text;
};

WrittenPairCheck::WrittenPairCheck(const PairNames &names, Report &report)
    : m_checkers(std::make_unique<Checkers>(names, report))
{}

// Defaulted here, where Checkers is complete, since std::unique_ptr cannot delete an incomplete
// type.
WrittenPairCheck::~WrittenPairCheck() = default;

// Takes the whole list in one call. A second call would start with a new ListChecker that knows
// nothing of the words and numerals before.
void WrittenPairCheck::wordList(std::string_view list)
{
    bool trailingBreak = false;
    const std::vector<Line> words = splitLines(list, trailingBreak);
    ListChecker(m_checkers->names.list, m_checkers->report).check(words);
    checkFileBreaks(list, words, trailingBreak, m_checkers->names.list, m_checkers->report);
}

// Applies the length, order and context rules to one line without parsing it. The reference, the
// marker's position and the counts on its sides come from written and are not worked out again, so
// a wrong value there makes the result wrong. Tabs, fields and forbidden characters are not looked
// at.
void WrittenPairCheck::bodyLine(std::size_t line, std::string_view headword, const WrittenBodyLine &written)
{
    Checkers &c = *m_checkers;
    c.rules.checkLength(written.text, line);
    // Without a reference before, the line has nothing to be out of order with.
    if (written.before)
        c.rules.checkOrder(Reference{written.before->book, written.before->chapter, written.before->verse},
                           Reference{written.here.book, written.here.chapter, written.here.verse}, line);
    c.rules.checkContext(written.context, headword, line,
                         BodyRules::Known{written.markerStop, written.charactersBefore, written.charactersAfter});
    const ByteRange at = written.occurrence;
    // The bytes of the occurrence must spell the headword before the context is compared around
    // them. substr throws std::out_of_range if at.begin lies beyond the end of the verse.
    if (written.verse.substr(at.begin, at.end - at.begin) != headword
        || !contextAgrees(written.verse, headword, at, written.context))
        c.conc.add(line, disagreement(verseTextOf(written.here, c.names.text, written.verseLine)));
}

// Applies the order rule of checkVerseTexts to a single line. No verse is remembered here, so the
// caller passes the one before, or none for the first line.
void WrittenPairCheck::verseLine(std::size_t line, const VerseReference &at,
                                 const std::optional<VerseReference> &before)
{
    checkVerseOrder(at, before, line, m_checkers->text);
}

} // namespace tevorin
