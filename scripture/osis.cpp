#include "osis.h"

#include "bookcodes.h"
#include "errors.h"
#include "versecollector.h"
#include "xmlreader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tevorin {

namespace {

using Paragraph = VerseCollector::Paragraph;

// What an osisID names: "Gen.1.1", maybe after the work's name
// ("KJV:Gen.1.1") and before a part of the verse ("Gen.1.1!a").
struct OsisRef {
    std::string_view book;
    std::string_view chapter;
    std::string_view verse; // empty for a chapter
};

std::optional<OsisRef> parseRef(std::string_view id, bool withVerse)
{
    if (const std::size_t work = id.find(':'); work != std::string_view::npos)
        id.remove_prefix(work + 1);
    id = id.substr(0, id.find('!'));
    const std::size_t first = id.find('.');
    const std::size_t second = first == std::string_view::npos ? first : id.find('.', first + 1);
    if (first == std::string_view::npos || first == 0 || (withVerse != (second != std::string_view::npos))
        || (second != std::string_view::npos && id.find('.', second + 1) != std::string_view::npos))
        return std::nullopt;
    OsisRef ref;
    ref.book = id.substr(0, first);
    ref.chapter = id.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
    if (withVerse)
        ref.verse = id.substr(second + 1);
    if (ref.chapter.empty() || (withVerse && ref.verse.empty()))
        return std::nullopt;
    return ref;
}

// The osisIDs of a list, parted by spaces.
std::vector<std::string_view> idsOf(std::string_view list)
{
    std::vector<std::string_view> ids;
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = std::min(list.find(' ', at), list.size());
        if (end > at)
            ids.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    return ids;
}

class OsisReader : public XmlReader {
public:
    OsisReader(std::string_view file, Scripture &into) : XmlReader(file), m_out(file, into) {}

    void finish() { m_out.finish(); }
    const std::string &workTitle() const { return m_workTitle; }

protected:
    void startElement(std::string_view name, const Attributes &attributes) override
    {
        Frame frame;
        if (!m_rootSeen) {
            m_rootSeen = true;
            if (name != "osis")
                m_out.fail(line(), "the root element is <" + std::string(name) + ">, not <osis>");
        } else if (m_header > 0 || name == "header") {
            header(frame, name);
        } else if (name == "div") {
            if (attributes["type"] == "book") {
                const std::string_view id = attributes["osisID"];
                if (id.empty())
                    m_out.fail(line(), "<div type=\"book\"> without an osisID");
                enterBook(id);
                frame.endsVerse = true;
            }
        } else if (name == "chapter") {
            chapter(frame, attributes);
        } else if (name == "verse") {
            verse(frame, attributes);
        } else if (name == "title") {
            frame.paragraph = true;
            frame.before = m_out.paragraph();
            if (attributes["type"] == "psalm" && attributes["canonical"] != "false")
                m_out.psalmTitle();
            else
                m_out.paragraph(Paragraph::Heading);
        } else if (name == "note" || name == "reference" || name == "figure") {
            frame.leftOut = true;
        } else if (m_leftOut == 0
                   && (name == "p" || name == "lg" || name == "l" || name == "list" || name == "item" || name == "table"
                       || name == "row" || name == "cell")) {
            frame.paragraph = true;
            frame.before = m_out.paragraph();
            m_out.paragraph(Paragraph::VerseText);
        } else if (name == "lb") {
            m_out.space(m_leftOut > 0);
        }
        m_leftOut += frame.leftOut;
        m_frames.push_back(frame);
    }

    void endElement(std::string_view) override
    {
        const Frame frame = m_frames.back();
        m_frames.pop_back();
        m_leftOut -= frame.leftOut;
        m_header -= frame.header;
        if (frame.workTitle)
            m_naming = false;
        if (frame.paragraph)
            m_out.paragraph(frame.before);
        if (frame.endsVerse)
            m_out.endVerse();
    }

    void characters(std::string_view text) override
    {
        if (m_header > 0) {
            if (m_naming)
                m_workTitle.append(text);
            return;
        }
        m_out.characters(text, m_leftOut > 0);
    }

private:
    // What an element changes, undone at its end.
    struct Frame {
        bool paragraph = false;
        Paragraph before = Paragraph::None;
        bool leftOut = false;
        bool header = false;
        bool work = false;
        bool workTitle = false;
        bool endsVerse = false; // a container of a book, chapter or verse
    };

    // Within the header only the first work's title counts.
    void header(Frame &frame, std::string_view name)
    {
        if (name == "header") {
            frame.header = true;
            ++m_header;
        } else if (name == "work") {
            frame.work = true;
        } else if (name == "title" && m_frames.back().work && !m_titled) {
            frame.workTitle = m_titled = m_naming = true;
        }
    }

    void enterBook(std::string_view name)
    {
        if (name == m_book)
            return;
        const int number = bookOfOsisName(name);
        if (number > 0) {
            m_out.beginBook(usfmCode(number), name, line());
        } else {
            const std::string_view other = usfmCodeOfOtherOsisBook(name);
            m_out.beginBook(other.empty() ? name : other, name, line(), true);
        }
        m_book = name;
        m_out.paragraph(Paragraph::VerseText);
    }

    void enterChapter(std::string_view written)
    {
        const bool digits =
            !written.empty() && written.size() < 4 && written.find_first_not_of("0123456789") == std::string_view::npos;
        if (m_out.book() > 0 && m_out.chapter() > 0 && digits && std::stoi(std::string(written)) == m_out.chapter())
            return;
        m_out.chapter(written, line());
    }

    OsisRef reference(std::string_view id, bool withVerse) const
    {
        const std::optional<OsisRef> ref = parseRef(id, withVerse);
        if (!ref)
            m_out.fail(line(), "osisID \"" + std::string(id) + "\" is not "
                                   + (withVerse ? "Book.Chapter.Verse" : "Book.Chapter"));
        return *ref;
    }

    void chapter(Frame &frame, const Attributes &attributes)
    {
        if (attributes.has("eID")) {
            m_out.endVerse();
            return;
        }
        const std::string_view id = attributes.has("osisID") ? attributes["osisID"] : attributes["sID"];
        if (id.empty())
            m_out.fail(line(), "<chapter> without an osisID");
        const OsisRef ref = reference(id, false);
        enterBook(ref.book);
        enterChapter(ref.chapter);
        frame.endsVerse = !attributes.has("sID");
    }

    void verse(Frame &frame, const Attributes &attributes)
    {
        if (attributes.has("eID")) {
            m_out.endVerse();
            return;
        }
        const std::vector<std::string_view> ids =
            idsOf(attributes.has("osisID") ? attributes["osisID"] : attributes["sID"]);
        if (ids.empty())
            m_out.fail(line(), "<verse> without an osisID");
        const OsisRef first = reference(ids.front(), true);
        enterBook(first.book);
        enterChapter(first.chapter);
        std::string written(first.verse);
        if (ids.size() > 1) {
            // A range within the chapter is written as USFM writes it, "3-4".
            const OsisRef last = reference(ids.back(), true);
            if (last.book == first.book && last.chapter == first.chapter && last.verse != first.verse)
                written += "-" + std::string(last.verse);
        }
        m_out.verse(written, line());
        frame.endsVerse = !attributes.has("sID");
    }

    VerseCollector m_out;
    std::vector<Frame> m_frames;
    bool m_rootSeen = false;
    int m_leftOut = 0;
    int m_header = 0;
    std::string m_book; // the OSIS name of the book being read
    bool m_titled = false;
    bool m_naming = false;
    std::string m_workTitle;
};

bool isOsisRoot(std::string_view bytes)
{
    return rootElementName(bytes) == "osis";
}

} // namespace

void readOsis(std::string_view file, std::string_view bytes, Scripture &into)
{
    OsisReader reader(file, into);
    reader.read(bytes);
    reader.finish();
    TextNames names;
    names[2] = collapsedSpaces(reader.workTitle());
    into.names.push_back(names);
}

const Format &osisFormat()
{
    static const Format format{"OSIS", {".osis", ".osis.xml"}, isOsisRoot, readOsis};
    return format;
}

} // namespace tevorin
