/*
 * Reads one OSIS file by turning its tags and text into calls on m_out, which gathers the verses.
 * A start tag fills an Element, whose mark or leftOut flag says how its content counts, and hands
 * it to open(); the end tag gets it back from close() and ends what the mark stands for. Both
 * chapters and verses begin the book their ID names, and verses their chapter too. After read()
 * comes finish(), and then the title gathered from the header joins the text's names.
 */
#include "osis.h"

#include "bookcodes.h"
#include "errors.h"
#include "versecollector.h"
#include "xmlreader.h"
#include "xmltext.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tevorin {

namespace {

// What an osisID names: "Gen.1.1", maybe after the work's name
// ("KJV:Gen.1.1") and before a part of the verse ("Gen.1.1!a").
struct OsisRef {
    std::string_view book;
    std::string_view chapter;
    std::string_view verse; // empty for a chapter
};

// The work's name and the part are cut off first, so "KJV:Gen.1.1!a" is split as "Gen.1.1": dots
// at 3 and 5, book "Gen", chapter "1", verse "1". There must be exactly one dot without a verse
// and two with it, so "Gen.1.1" is refused for a chapter. The views returned point into the bytes
// of id.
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
        // After the last space find gives npos, which min brings down to the list's size. Several
        // spaces in a row give no empty ID.
        const std::size_t end = std::min(list.find(' ', at), list.size());
        if (end > at)
            ids.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    return ids;
}

class OsisReader : public XmlTextReader {
public:
    OsisReader(std::string_view file, Scripture &into) : XmlTextReader(file, into) {}

    void finish() { m_out.finish(); }
    const std::string &workTitle() const { return m_workTitle; }

protected:
    void startElement(std::string_view name, const Attributes &attributes) override
    {
        Element element;
        if (!m_rootSeen) {
            m_rootSeen = true;
            if (name != "osis")
                m_out.fail(line(), "the root element is <" + std::string(name) + ">, not <osis>");
        } else if (m_header > 0 || name == "header") {
            // Tested before the other names, so that a title in the header is not taken for a
            // heading of the text.
            header(element, name);
        } else if (name == "div") {
            if (attributes["type"] == "book") {
                const std::string_view id = attributes["osisID"];
                if (id.empty())
                    m_out.fail(line(), "<div type=\"book\"> without an osisID");
                enterBook(id);
                element.mark = kContainer;
            }
        } else if (name == "chapter") {
            chapter(element, attributes);
        } else if (name == "verse") {
            verse(element, attributes);
        } else if (name == "title") {
            if (attributes["type"] == "psalm" && attributes["canonical"] != "false")
                enterPsalmTitle(element);
            else
                enterParagraph(element, Paragraph::Heading);
        } else if (name == "note" || name == "reference" || name == "figure") {
            element.leftOut = true;
        } else if (!leftOut()
                   && (name == "p" || name == "lg" || name == "l" || name == "list" || name == "item" || name == "table"
                       || name == "row" || name == "cell")) {
            // Inside a note or figure such an element starts no paragraph and is only opened.
            enterParagraph(element, Paragraph::VerseText);
        } else if (name == "lb") {
            m_out.space(leftOut());
        }
        open(element);
    }

    void endElement(std::string_view) override
    {
        const Element element = close();
        if (element.mark == kHeader)
            --m_header;
        else if (element.mark == kWorkTitle)
            m_naming = false;
        else if (element.mark == kContainer)
            m_out.endVerse();
    }

    void characters(std::string_view text) override
    {
        // Header text never reaches m_out. The title is appended to, not assigned, so it stays
        // whole when it comes in several pieces.
        if (m_header > 0) {
            if (m_naming)
                m_workTitle.append(text);
            return;
        }
        m_out.characters(text, leftOut());
    }

private:
    // What an element is marked with.
    static constexpr int kHeader = 0;
    static constexpr int kWork = 1;
    static constexpr int kWorkTitle = 2;
    static constexpr int kContainer = 3; // of a book, chapter or verse, which ends the verse open

    // Within the header only the first work's title counts.
    void header(Element &element, std::string_view name)
    {
        if (name == "header") {
            element.mark = kHeader;
            ++m_header;
        } else if (name == "work") {
            element.mark = kWork;
        } else if (name == "title" && parent().mark == kWork && !m_titled) {
            // This runs before open(), so parent() is the element around the title. m_titled stays
            // set, which passes over later titles, while m_naming lasts until this title's end
            // tag.
            element.mark = kWorkTitle;
            m_titled = m_naming = true;
        }
    }

    void enterBook(std::string_view name)
    {
        // Chapters and verses name their book again, so only a change begins one. m_book is set
        // for books outside the 66 too, so their next verses do not begin them anew.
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
        // At most three digits keep std::stoi from overflowing, and comparing numbers lets "03"
        // match chapter 3. Anything else, such as "3a", goes to m_out.chapter() as written.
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
        // Reached only with a value, because fail() throws.
        return *ref;
    }

    void chapter(Element &element, const Attributes &attributes)
    {
        // An end milestone ends the open verse without comparing IDs, and needs no osisID.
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
        if (!attributes.has("sID"))
            element.mark = kContainer;
    }

    void verse(Element &element, const Attributes &attributes)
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
            // Only the first and last IDs are read: "Gen.1.3 Gen.1.4 Gen.1.5" gives "3-5". A list
            // that runs into another chapter, "Gen.1.31 Gen.2.1", keeps just its first verse,
            // "31".
            if (last.book == first.book && last.chapter == first.chapter && last.verse != first.verse)
                written += "-" + std::string(last.verse);
        }
        m_out.verse(written, line());
        // A start milestone stays unmarked: its own end tag follows at once and would end the
        // verse before its text.
        if (!attributes.has("sID"))
            element.mark = kContainer;
    }

    bool m_rootSeen = false;
    // A depth, not a flag, so that a header nested in another does not end the outer one.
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
    // Index 2 is the main title, which textName may use and bookTitles does not. The entry is
    // added even when empty, because bookTitles returns nothing unless names and files are equally
    // long.
    names[2] = collapsedSpaces(reader.workTitle());
    into.names.push_back(names);
}

const Format &osisFormat()
{
    static const Format format{"OSIS", {".osis", ".osis.xml"}, isOsisRoot, readOsis};
    return format;
}

} // namespace tevorin
