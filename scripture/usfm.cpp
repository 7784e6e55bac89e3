#include "usfm.h"

#include "concordanceformat.h"
#include "errors.h"
#include "khmertext.h"
#include "textruns.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <optional>
#include <unordered_map>

namespace tevorin {

namespace {

// The book table's 66 books by their USFM codes, in the same order.
constexpr std::array<std::string_view, kBookCount> kCodes = {
    "GEN", "EXO", "LEV", "NUM", "DEU", "JOS", "JDG", "RUT", "1SA", "2SA", "1KI", "2KI", "1CH", "2CH",
    "EZR", "NEH", "EST", "JOB", "PSA", "PRO", "ECC", "SNG", "ISA", "JER", "LAM", "EZK", "DAN", "HOS",
    "JOL", "AMO", "OBA", "JON", "MIC", "NAM", "HAB", "ZEP", "HAG", "ZEC", "MAL", "MAT", "MRK", "LUK",
    "JHN", "ACT", "ROM", "1CO", "2CO", "GAL", "EPH", "PHP", "COL", "1TH", "2TH", "1TI", "2TI", "TIT",
    "PHM", "HEB", "JAS", "1PE", "2PE", "1JN", "2JN", "3JN", "JUD", "REV",
};

// The other books USFM names: deuterocanonical and further books, front and
// back matter, glossaries, indexes. They are skipped.
constexpr std::string_view kOtherCodes[] = {
    "TOB", "JDT", "ESG", "WIS", "SIR", "BAR", "LJE", "S3Y", "SUS", "BEL", "1MA", "2MA", "3MA", "4MA",
    "1ES", "2ES", "MAN", "PS2", "ODA", "PSS", "JSA", "JDB", "TBS", "SST", "DAG", "PS3", "2BA", "LBA",
    "JUB", "ENO", "1MQ", "2MQ", "3MQ", "REP", "4BA", "LAO", "EZA", "5EZ", "6EZ", "FRT", "BAK", "OTH",
    "INT", "CNC", "GLO", "TDX", "NDX", "XXA", "XXB", "XXC", "XXD", "XXE", "XXF", "XXG",
};

enum class Kind {
    Id,
    Chapter,
    Verse,
    PsalmTitle, // \d
    Heading,    // a paragraph that is not verse text: titles, headings, introductions, the file's header
    Paragraph,  // a paragraph of verse text
    Character,  // words kept
    // Left out up to its end: footnotes, endnotes, cross references, alternate
    // and published numbers, figures, quotation references.
    LeftOut,
    NoteContent, // the parts of a note; words kept if one stands outside a note
    Sidebar,
    SidebarEnd,
    Unknown,
};

const std::unordered_map<std::string_view, Kind> &kinds()
{
    static const std::unordered_map<std::string_view, Kind> table = [] {
        std::unordered_map<std::string_view, Kind> t;
        const auto add = [&t](Kind kind, std::initializer_list<std::string_view> names) {
            for (std::string_view n : names)
                t.emplace(n, kind);
        };
        add(Kind::Id, {"id"});
        add(Kind::Chapter, {"c"});
        add(Kind::Verse, {"v"});
        add(Kind::PsalmTitle, {"d"});
        add(Kind::Heading,
            {"ide", "sts", "rem", "h",   "toc", "toca", "usfm", "restore", "mt",  "mte", "ms",  "mr",   "s",     "sr",
             "r",   "sp",  "sd",  "cl",  "cp",  "cd",   "qa",   "qd",      "lit", "iex", "imt", "imte", "is",    "ip",
             "ipi", "im",  "imi", "ipq", "imq", "ipr",  "iq",   "ib",      "ili", "iot", "io",  "ie",   "periph"});
        add(Kind::Paragraph,
            {"p",  "m",  "po", "pr", "cls", "pmo", "pm",  "pmc", "pmr", "pi", "mi",  "nb",  "pc", "ph",  "b",  "q",
             "qr", "qc", "qm", "lh", "li",  "lf",  "lim", "tr",  "pb",  "th", "thr", "thc", "tc", "tcr", "tcc"});
        add(Kind::Character, {"add", "bk", "dc",  "k",   "nd",  "ord",  "pn", "png", "addpn", "qt", "sig", "sls",
                              "tl",  "wj", "em",  "bd",  "it",  "bdit", "no", "sc",  "sup",   "w",  "wg",  "wh",
                              "wa",  "rb", "pro", "lik", "liv", "litl", "qs", "qac", "jmp",   "ndx"});
        add(Kind::LeftOut, {"f", "fe", "ef", "x", "ex", "ca", "va", "vp", "rq", "fig", "cat", "ior", "iqt", "ref"});
        add(Kind::NoteContent, {"fr", "ft", "fk", "fq", "fqa", "fl",  "fw",  "fp",  "fv",  "fdc",
                                "fm", "xo", "xk", "xq", "xt",  "xta", "xop", "xot", "xnt", "xdc"});
        add(Kind::Sidebar, {"esb"});
        add(Kind::SidebarEnd, {"esbe"});
        return t;
    }();
    return table;
}

Kind kindOf(std::string_view base)
{
    const auto found = kinds().find(base);
    return found == kinds().end() ? Kind::Unknown : found->second;
}

// Markers that end a note or a span that was left open.
bool isStructural(Kind k)
{
    return k == Kind::Id || k == Kind::Chapter || k == Kind::Verse || k == Kind::PsalmTitle || k == Kind::Heading
           || k == Kind::Paragraph || k == Kind::Sidebar;
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isUsfmSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The bytes at which running text stops for the parser to look: a marker,
// white space, ~ (a no-break space), // (an optional break) and | (a
// character marker's attributes).
bool isSpecial(char c)
{
    static constexpr auto kSpecial = [] {
        std::array<bool, 256> special{};
        for (const char s : std::string_view("\\\n \t\r~/|"))
            special[static_cast<unsigned char>(s)] = true;
        return special;
    }();
    return kSpecial[static_cast<unsigned char>(c)];
}

// Leading ASCII digits of `token` from `pos`, moving `pos` past them; a value
// too large for any book counts as 999999999.
std::optional<int> digitsAt(std::string_view token, std::size_t &pos)
{
    const std::size_t start = pos;
    int value = 0;
    while (pos < token.size() && isAsciiDigit(token[pos])) {
        value = pos - start < 9 ? value * 10 + (token[pos] - '0') : 999999999;
        ++pos;
    }
    if (pos == start)
        return std::nullopt;
    return value;
}

// A marker's text: what follows the marker up to the next one, its
// whitespace runs made one space.
std::string markerText(std::string_view text)
{
    std::string out;
    bool space = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// The markers that name a text, in the order of TextNames.
constexpr std::string_view kNameMarkers[] = {"toc1", "h", "mt", "id"};

// What the header of `book` calls the text: the first of each of those
// markers up to the first chapter.
TextNames headerNames(std::string_view book)
{
    TextNames names;
    std::array<bool, std::size(kNameMarkers)> seen{};
    for (std::size_t at = book.find('\\'), next; at != std::string_view::npos; at = next) {
        next = book.find('\\', at + 1);
        const std::string_view segment = book.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
        const std::size_t nameEnd = std::min(segment.find_first_of(" \t\r\n"), segment.size());
        std::string_view marker = segment.substr(0, nameEnd);
        if (marker == "c")
            break;
        if (marker == "mt1")
            marker = "mt";
        const auto known = std::find(std::begin(kNameMarkers), std::end(kNameMarkers), marker);
        const auto kind = static_cast<std::size_t>(known - std::begin(kNameMarkers));
        if (known == std::end(kNameMarkers) || seen[kind])
            continue;
        seen[kind] = true;
        std::string text = markerText(segment.substr(nameEnd));
        if (marker == "id") {
            // The book code, then maybe a "-" before the description.
            const std::size_t code = std::min(text.find(' '), text.size());
            std::size_t start = text.find_first_not_of(' ', code);
            if (start != std::string::npos && text[start] == '-')
                start = text.find_first_not_of(' ', start + 1);
            text = start == std::string::npos ? std::string() : text.substr(start);
        }
        names[kind] = std::move(text);
    }
    return names;
}

// Whether a file's bytes begin, after a byte order mark and white space,
// with the \id marker that every USFM file begins with.
bool beginsWithId(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return false;
    bytes.remove_prefix(start);
    return bytes.substr(0, 3) == "\\id" && (bytes.size() == 3 || isUsfmSpace(bytes[3]));
}

class Parser {
public:
    Parser(std::string_view file, std::string_view bytes, Scripture &into) : m_file(file), m_bytes(bytes), m_out(into)
    {}

    void run()
    {
        checkEncoding();
        if (m_bytes.substr(0, 3) == "\xEF\xBB\xBF")
            m_pos = 3;
        while (m_pos < m_bytes.size()) {
            const char c = m_bytes[m_pos];
            if (c == '\\') {
                marker();
            } else if (isUsfmSpace(c)) {
                m_line += c == '\n';
                space();
                ++m_pos;
            } else if (c == '~') {
                text(kNoBreakSpace);
                ++m_pos;
            } else if (c == '/' && m_bytes.substr(m_pos, 2) == "//") {
                m_pos += 2; // an optional line break
            } else if (c == '|' && m_charDepth > 0) {
                m_attributes = true;
                ++m_pos;
            } else {
                // Running text, and the single spaces between its words,
                // which would stay as they are.
                std::size_t stop = m_pos + 1;
                while (stop < m_bytes.size()) {
                    if (!isSpecial(m_bytes[stop]))
                        ++stop;
                    else if (m_bytes[stop] == ' ' && stop + 1 < m_bytes.size() && !isSpecial(m_bytes[stop + 1]))
                        stop += 2;
                    else
                        break;
                }
                text(m_bytes.substr(m_pos, stop - m_pos));
                m_pos = stop;
            }
        }
        if (m_book == kNoBook)
            fail(1, "file does not begin with \\id");
        closeVerse();
        m_out.tokensOutsideVerses += findRuns(m_skipped).size();
    }

private:
    static constexpr int kNoBook = 0;
    static constexpr int kOtherBook = -1;

    enum class Paragraph { None, VerseText, PsalmTitle, Heading };

    [[noreturn]] void fail(std::size_t line, const std::string &message) const
    {
        throw SourceError(m_file, line, message);
    }
    [[noreturn]] void fail(const std::string &message) const { fail(m_line, message); }

    // The lines are counted only for the message: a book is almost all
    // ASCII and the three-byte characters of Khmer.
    void checkEncoding() const
    {
        for (std::size_t i = 0; i < m_bytes.size();) {
            if (static_cast<unsigned char>(m_bytes[i]) < 0x80) {
                ++i;
                continue;
            }
            if (const std::size_t plain = plainThreeByteCharacterAt(m_bytes, i)) {
                i += plain;
                continue;
            }
            const Decoded d = decodeAt(m_bytes, i);
            if (d.cp == kInvalid) {
                const std::string_view before = m_bytes.substr(0, i);
                const std::size_t lineStart = before.rfind('\n') + 1; // 0 when there is none
                fail(static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1,
                     "invalid UTF-8 at byte " + std::to_string(i - lineStart + 1) + " of the line");
            }
            i += d.length;
        }
    }

    bool verseOpen() const { return m_open && m_out.verses.back().verse > 0; }
    bool headingOpen() const { return m_open && m_out.verses.back().verse == 0; }

    // Where text goes now: 1 the open verse or heading, 0 left out and
    // counted, -1 left out unseen (attributes, milestones, other books).
    int destination() const
    {
        if (m_book <= kNoBook || m_attributes || m_milestone)
            return -1;
        if (!m_leftOut.empty() || m_sidebar)
            return 0;
        if ((m_paragraph == Paragraph::VerseText && verseOpen())
            || (m_paragraph == Paragraph::PsalmTitle && headingOpen()))
            return 1;
        return 0;
    }

    void text(std::string_view bytes)
    {
        if (m_book == kNoBook)
            fail("file does not begin with \\id");
        const int to = destination();
        if (to > 0)
            m_out.text.append(bytes);
        else if (to == 0)
            m_skipped.append(bytes);
    }

    void space()
    {
        const int to = destination();
        if (to > 0 && m_out.text.size() > m_out.verses.back().begin && m_out.text.back() != ' ')
            m_out.text += ' ';
        else if (to == 0)
            m_skipped += ' ';
    }

    // The word after a marker: its code or number.
    std::string_view token()
    {
        while (m_pos < m_bytes.size() && (m_bytes[m_pos] == ' ' || m_bytes[m_pos] == '\t'))
            ++m_pos;
        const std::size_t start = m_pos;
        while (m_pos < m_bytes.size() && !isUsfmSpace(m_bytes[m_pos]) && m_bytes[m_pos] != '\\')
            ++m_pos;
        return m_bytes.substr(start, m_pos - start);
    }

    void marker()
    {
        std::size_t start = m_pos + 1;
        if (start < m_bytes.size() && m_bytes[start] == '+')
            ++start; // a character marker nested in another
        std::size_t end = start;
        while (
            end < m_bytes.size()
            && (std::isalnum(static_cast<unsigned char>(m_bytes[end])) || m_bytes[end] == '-' || m_bytes[end] == '_'))
            ++end;
        const std::string_view name = m_bytes.substr(start, end - start);
        const bool closing = end < m_bytes.size() && m_bytes[end] == '*';
        if (name.empty() && !closing) {
            text("\\"); // a backslash that opens no marker
            ++m_pos;
            return;
        }
        m_pos = closing ? end + 1 : end;
        m_markerLine = m_line;
        if (!closing && m_pos < m_bytes.size() && isUsfmSpace(m_bytes[m_pos])) {
            m_line += m_bytes[m_pos] == '\n';
            ++m_pos; // the space that ends the marker
        }
        m_attributes = false;
        if (name.empty()) {
            m_milestone = false; // "\*" ends a milestone
            return;
        }
        const bool milestone =
            name.size() > 2 && name[name.size() - 2] == '-' && (name.back() == 's' || name.back() == 'e');
        if (milestone) {
            m_milestone = !closing;
            return;
        }
        std::string_view base = name;
        while (!base.empty() && isAsciiDigit(base.back()))
            base.remove_suffix(1);
        handle(name, kindOf(base), closing);
    }

    void handle(std::string_view name, Kind kind, bool closing)
    {
        if (m_book == kNoBook && kind != Kind::Id)
            fail(m_markerLine, "file does not begin with \\id");
        if (m_book == kOtherBook && kind != Kind::Id)
            return;
        // Within a note or a span only its end counts, and whatever ends the
        // paragraph.
        if (!m_leftOut.empty()) {
            if (closing && name == m_leftOut) {
                m_leftOut.clear();
                return;
            }
            if (closing || !isStructural(kind))
                return;
            m_leftOut.clear();
        }
        if (m_sidebar) {
            if (kind == Kind::SidebarEnd || (!closing && (kind == Kind::Id || kind == Kind::Chapter)))
                m_sidebar = false;
            if (m_sidebar || kind == Kind::SidebarEnd)
                return;
        }
        if (kind == Kind::Unknown)
            m_out.unknownMarkers.insert("\\" + std::string(name));
        if (closing) {
            if ((kind == Kind::Character || kind == Kind::NoteContent) && m_charDepth > 0)
                --m_charDepth;
            return;
        }
        switch (kind) {
        case Kind::Id:
            book();
            break;
        case Kind::Chapter:
            chapter();
            break;
        case Kind::Verse:
            verse();
            break;
        case Kind::PsalmTitle:
            psalmTitle();
            break;
        case Kind::Heading:
            startParagraph(Paragraph::Heading);
            break;
        case Kind::Paragraph:
            startParagraph(Paragraph::VerseText);
            break;
        case Kind::Character:
        case Kind::NoteContent:
            ++m_charDepth;
            break;
        case Kind::LeftOut:
            m_leftOut = name;
            break;
        case Kind::Sidebar:
            m_sidebar = true;
            break;
        case Kind::SidebarEnd:
        case Kind::Unknown:
            break;
        }
    }

    void startParagraph(Paragraph p)
    {
        m_paragraph = p;
        m_charDepth = 0;
    }

    void closeVerse()
    {
        if (!m_open)
            return;
        VerseText &v = m_out.verses.back();
        while (m_out.text.size() > v.begin && m_out.text.back() == ' ')
            m_out.text.pop_back();
        v.length = m_out.text.size() - v.begin;
        if (v.length == 0)
            m_out.verses.pop_back();
        m_open = false;
    }

    void openVerse(int number)
    {
        closeVerse();
        m_out.verses.push_back({m_book, m_chapter, number, m_out.text.size(), 0,
                                static_cast<std::uint32_t>(m_out.files.size() - 1),
                                static_cast<std::uint32_t>(m_markerLine)});
        m_open = true;
    }

    void book()
    {
        closeVerse();
        const std::size_t line = m_markerLine;
        const std::string_view written = token();
        if (written.empty())
            fail(line, "\\id without a book code");
        std::string code(written);
        std::transform(code.begin(), code.end(), code.begin(),
                       [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
        const auto known = std::find(kCodes.begin(), kCodes.end(), code);
        const bool other = std::find(std::begin(kOtherCodes), std::end(kOtherCodes), code) != std::end(kOtherCodes);
        if (known == kCodes.end() && !other)
            fail(line, "unknown book code \"" + std::string(written) + "\"");
        const auto [place, fresh] = m_out.bookPlaces.emplace(code, m_file + ":" + std::to_string(line));
        if (!fresh)
            fail(line, "book " + code + " already read at " + place->second);
        if (other) {
            m_book = kOtherBook;
            m_out.otherBooks.push_back(code);
        } else {
            m_book = static_cast<int>(known - kCodes.begin()) + 1;
        }
        m_code = code;
        m_chapter = 0;
        m_paragraph = Paragraph::Heading; // the rest of the \id line describes the file
        m_charDepth = 0;
    }

    void chapter()
    {
        closeVerse();
        const std::size_t line = m_markerLine;
        const std::string_view written = token();
        std::size_t pos = 0;
        const auto number = digitsAt(written, pos);
        if (written.empty())
            fail(line, "\\c without a chapter number");
        if (!number || pos != written.size())
            fail(line, "chapter number \"" + std::string(written) + "\" is not a number");
        const int chapters = tevorin::book(m_book).chapters;
        if (*number < 1 || *number > chapters)
            fail(line, "chapter " + std::to_string(*number) + " is outside 1 to " + std::to_string(chapters) + " of "
                           + m_code);
        if (*number == m_chapter)
            fail(line, "chapter " + std::to_string(*number) + " repeated");
        if (*number < m_chapter)
            fail(line, "chapter " + std::to_string(*number) + " after chapter " + std::to_string(m_chapter));
        m_chapter = *number;
        m_verse = 0;
        m_verseEnd = 0;
        m_paragraph = Paragraph::None;
        m_charDepth = 0;
    }

    void verse()
    {
        const std::size_t line = m_markerLine;
        const std::string_view written = token();
        if (m_chapter == 0)
            fail(line, "\\v before the first \\c of the book");
        if (written.empty())
            fail(line, "\\v without a verse number");
        // "3", "3a", "3-4", "3b-4a"
        std::size_t pos = 0;
        const auto first = digitsAt(written, pos);
        const bool part = first && pos < written.size() && std::isalpha(static_cast<unsigned char>(written[pos]));
        pos += part;
        std::optional<int> last = first;
        if (first && pos < written.size() && written[pos] == '-') {
            last = digitsAt(written, ++pos);
            pos += last && pos < written.size() && std::isalpha(static_cast<unsigned char>(written[pos]));
        }
        if (!first || !last || pos != written.size())
            fail(line, "verse number \"" + std::string(written) + "\" is not a number or a range");
        if (*first < 1 || *first > kMaxVerse)
            fail(line, "verse " + std::to_string(*first) + " is outside 1 to " + std::to_string(kMaxVerse));
        if (*last < *first)
            fail(line, "verse range " + std::string(written) + " goes backwards");

        m_paragraph = Paragraph::VerseText;
        m_charDepth = 0;
        if (part && *first == m_verse) {
            // The next part of the same verse.
            m_verseEnd = std::max(m_verseEnd, *last);
            return;
        }
        if (*first == m_verse)
            fail(line, "verse " + std::to_string(*first) + " repeated in chapter " + std::to_string(m_chapter));
        if (*first <= m_verseEnd)
            fail(line, "verse " + std::to_string(*first) + " after verse " + m_verseWritten + " in chapter "
                           + std::to_string(m_chapter));
        openVerse(*first);
        ++m_out.verseCount;
        m_verse = *first;
        m_verseEnd = *last;
        m_verseWritten = written;
    }

    void psalmTitle()
    {
        startParagraph(Paragraph::PsalmTitle);
        if (m_book == kPsalms && m_chapter > 0 && m_verse == 0 && !headingOpen())
            openVerse(0);
    }

    std::string m_file;
    std::string_view m_bytes;
    Scripture &m_out;
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
    std::size_t m_markerLine = 1; // where the marker being handled stands
    std::string m_skipped;

    int m_book = kNoBook;
    std::string m_code;
    int m_chapter = 0;
    int m_verse = 0;    // the first number of the last verse, 0 before the first
    int m_verseEnd = 0; // the last number of its range
    std::string m_verseWritten;
    bool m_open = false; // the last of m_out.verses takes text
    Paragraph m_paragraph = Paragraph::None;
    int m_charDepth = 0;
    bool m_attributes = false;
    bool m_milestone = false;
    std::string m_leftOut; // the marker whose end ends the note or span being left out
    bool m_sidebar = false;
};

} // namespace

void readUsfm(std::string_view file, std::string_view bytes, Scripture &into)
{
    into.files.emplace_back(file);
    Parser(file, bytes, into).run();
    into.names.push_back(headerNames(bytes));
}

const Format &usfmFormat()
{
    static const Format format{"USFM", {".usfm", ".sfm"}, beginsWithId, readUsfm};
    return format;
}

std::string_view usfmCode(int number)
{
    return kCodes.at(static_cast<std::size_t>(number - 1));
}

} // namespace tevorin
