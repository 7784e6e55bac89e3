#include "usfm.h"

#include "bookcodes.h"
#include "concordanceformat.h"
#include "errors.h"
#include "khmertext.h"
#include "markers.h"
#include "versecollector.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>

namespace tevorin {

namespace {

using Kind = MarkerKind;
using Paragraph = VerseCollector::Paragraph;

bool isUsfmSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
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
        // A marker's text: what follows it up to the next marker.
        std::string text = collapsedSpaces(segment.substr(nameEnd));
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

class Parser {
public:
    Parser(std::string_view file, std::string_view bytes, Scripture &into) : m_bytes(bytes), m_out(file, into) {}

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
                m_attributes = true; // up to the next marker, the span's end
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
        if (m_out.book() == kNotABook)
            fail(1, "file does not begin with \\id");
        m_out.finish();
    }

private:
    [[noreturn]] void fail(std::size_t line, const std::string &message) const { m_out.fail(line, message); }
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

    // Text is left out and counted within notes and sidebars; attributes are
    // not even counted.
    bool leftOut() const { return !m_leftOut.empty() || m_sidebar; }

    void text(std::string_view bytes)
    {
        if (m_out.book() == kNotABook)
            fail("file does not begin with \\id");
        if (!m_attributes)
            m_out.text(bytes, leftOut());
    }

    void space()
    {
        if (!m_attributes)
            m_out.space(leftOut());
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

    // Past a milestone's attributes, its name="value" pairs after "|", and
    // the "\*" that ends it. Without "\*" the attributes end after their last
    // pair, at the latest at the next marker or the end of the line; the text
    // after them is the text's.
    void skipMilestoneAttributes()
    {
        const auto blanksFrom = [this](std::size_t at) {
            while (at < m_bytes.size() && (m_bytes[at] == ' ' || m_bytes[at] == '\t'))
                ++at;
            return at;
        };
        const std::size_t bar = blanksFrom(m_pos);
        if (bar < m_bytes.size() && m_bytes[bar] == '|') {
            const std::size_t limit = std::min(m_bytes.find_first_of("\\\n", bar), m_bytes.size());
            const std::string_view attributes = m_bytes.substr(0, limit);
            m_pos = limit;
            for (std::size_t pair = blanksFrom(bar + 1);; pair = blanksFrom(pair)) {
                const std::size_t equals = attributes.find_first_of("= \t\"", pair);
                if (equals == std::string_view::npos || equals == pair || attributes[equals] != '='
                    || attributes.substr(equals + 1, 1) != "\"")
                    break;
                const std::size_t close = attributes.find('"', equals + 2);
                if (close == std::string_view::npos)
                    break;
                pair = m_pos = close + 1;
            }
        }
        if (m_bytes.substr(m_pos, 2) == "\\*")
            m_pos += 2;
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
        if (name.empty())
            return; // "\*", the end of a milestone
        const bool milestone =
            name.size() > 2 && name[name.size() - 2] == '-' && (name.back() == 's' || name.back() == 'e');
        if (milestone) {
            if (!closing)
                skipMilestoneAttributes();
            return;
        }
        handle(name, markerKind(name), closing);
    }

    void handle(std::string_view name, Kind kind, bool closing)
    {
        if (m_out.book() == kNotABook && kind != Kind::Id)
            fail(m_markerLine, "file does not begin with \\id");
        if (m_out.book() == kOtherBook && kind != Kind::Id)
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
        // A sidebar holds no verse: one left without its end stops at the
        // next verse or chapter.
        if (m_sidebar) {
            if (kind == Kind::SidebarEnd
                || (!closing && (kind == Kind::Id || kind == Kind::Chapter || kind == Kind::Verse)))
                m_sidebar = false;
            if (m_sidebar || kind == Kind::SidebarEnd)
                return;
        }
        if (kind == Kind::Unknown)
            m_out.unknownMarker("\\" + std::string(name));
        if (closing) {
            if ((kind == Kind::Character || kind == Kind::NoteContent || kind == Kind::Unknown) && m_charDepth > 0)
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
            m_charDepth = 0;
            m_out.psalmTitle();
            break;
        case Kind::Heading:
            startParagraph(Paragraph::Heading);
            break;
        case Kind::Paragraph:
            startParagraph(Paragraph::VerseText);
            break;
        // Any span, an unknown one too, may have attributes.
        case Kind::Character:
        case Kind::NoteContent:
        case Kind::Unknown:
            ++m_charDepth;
            break;
        case Kind::LeftOut:
            m_leftOut = name;
            break;
        case Kind::Sidebar:
            m_sidebar = true;
            break;
        case Kind::SidebarEnd:
            break;
        }
    }

    void startParagraph(Paragraph p)
    {
        m_out.paragraph(p);
        m_charDepth = 0;
    }

    void book()
    {
        const std::size_t line = m_markerLine;
        const std::string_view written = token();
        if (written.empty())
            fail(line, "\\id without a book code");
        std::string code(written);
        std::transform(code.begin(), code.end(), code.begin(),
                       [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
        m_out.beginBook(code, written, line);
        startParagraph(Paragraph::Heading); // the rest of the \id line describes the file
    }

    void chapter()
    {
        const std::size_t line = m_markerLine;
        const std::string_view written = token();
        if (written.empty())
            fail(line, "\\c without a chapter number");
        m_out.chapter(written, line);
        startParagraph(Paragraph::None);
    }

    void verse()
    {
        const std::size_t line = m_markerLine;
        const std::string_view written = token();
        if (m_out.chapter() == 0)
            fail(line, "\\v before the first \\c of the book");
        if (written.empty())
            fail(line, "\\v without a verse number");
        m_out.verse(written, line);
        m_charDepth = 0;
    }

    std::string_view m_bytes;
    VerseCollector m_out;
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
    std::size_t m_markerLine = 1; // where the marker being handled stands

    int m_charDepth = 0;
    bool m_attributes = false;
    std::string m_leftOut; // the marker whose end ends the note or span being left out
    bool m_sidebar = false;
};

} // namespace

void readUsfm(std::string_view file, std::string_view bytes, Scripture &into)
{
    Parser(file, bytes, into).run();
    into.names.push_back(headerNames(bytes));
}

const Format &usfmFormat()
{
    static const Format format{"USFM", {".usfm", ".sfm"}, beginsWithId, readUsfm};
    return format;
}

} // namespace tevorin
