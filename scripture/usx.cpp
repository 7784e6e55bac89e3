/*
 * Turns the XML events of a USX book into calls on the collector m_out, and gets a display name
 * out of a bundle's metadata. For a book, read() drives startElement, characters and endElement;
 * each start decides whether its element begins a paragraph, chapter or verse or has its text left
 * out, and open() and close() keep that decision for as long as the element lasts. finish() must
 * follow read(), and the names are taken after both. The metadata goes through a smaller reader of
 * its own, which touches no Scripture.
 */
#include "usx.h"

#include "bookcodes.h"
#include "errors.h"
#include "markers.h"
#include "versecollector.h"
#include "xmlreader.h"
#include "xmltext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <tuple>
#include <vector>

namespace tevorin {

namespace {

// The paragraph styles that name a text, in the order of TextNames; the
// <book> element's text is the last.
int nameSlotOf(std::string_view style)
{
    if (style == "toc1")
        return 0;
    if (style == "h")
        return 1;
    if (style == "mt" || style == "mt1")
        return 2;
    return -1;
}
constexpr int kBookNameSlot = 3;

// The cast matters because toupper is undefined for a negative char, which a byte above 0x7F can
// be.
std::string uppered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return out;
}

class UsxReader : public XmlTextReader {
public:
    UsxReader(std::string_view file, Scripture &into) : XmlTextReader(file, into) {}

    void finish()
    {
        if (m_out.book() == kNotABook)
            m_out.fail(1, "no <book> in the file");
        m_out.finish();
    }

    const TextNames &names() const { return m_names; }

protected:
    void startElement(std::string_view name, const Attributes &attributes) override
    {
        Element element;
        // Only the first element is tested as the root; it is opened like the others, so that its
        // end has something to close.
        if (!m_rootSeen) {
            m_rootSeen = true;
            if (name != "usx")
                m_out.fail(line(), "the root element is <" + std::string(name) + ">, not <usx>");
        } else if (name == "book") {
            book(attributes["code"]);
            enterParagraph(element, Paragraph::Heading);
            takeName(element, kBookNameSlot);
        } else if (name == "chapter") {
            chapter(attributes);
        } else if (name == "verse") {
            // Within a left-out element a para starts no paragraph and gives no name, but it is
            // still opened below to keep starts and ends paired.
            verse(attributes);
        } else if (name == "para" && !leftOut()) {
            para(element, attributes["style"]);
        } else if (name == "char") {
            const std::string_view style = attributes["style"];
            const MarkerKind kind = markerKind(style);
            if (kind == MarkerKind::Unknown)
                m_out.unknownMarker("\\" + std::string(style));
            // An unknown style is reported and its words kept; only a LeftOut style drops them.
            element.leftOut = kind == MarkerKind::LeftOut;
        } else if (name == "note" || name == "sidebar" || name == "figure" || name == "ref" || name == "periph") {
            element.leftOut = true;
        } else if ((name == "row" || name == "cell") && !leftOut()) {
            enterParagraph(element, Paragraph::VerseText);
        }
        // Comes last because the branches above fill in the element that close() hands back at its
        // end.
        open(element);
    }

    void endElement(std::string_view) override
    {
        const Element element = close();
        // Only an element marked by takeName ends a name; a char inside it closes without stopping
        // the collection.
        if (element.mark >= 0) {
            m_names[static_cast<std::size_t>(element.mark)] = collapsedSpaces(m_nameText);
            m_naming = false;
        }
    }

    void characters(std::string_view text) override
    {
        // A name may arrive in several pieces, so they are gathered here and their spaces
        // collapsed at the end. Text of a note within a heading stays out of the name.
        if (m_naming && !leftOut())
            m_nameText.append(text);
        m_out.characters(text, leftOut());
    }

private:
    // Takes the element's text as the name of `slot`, the first of its kind
    // before the first chapter; the element is marked with the slot.
    void takeName(Element &element, int slot)
    {
        // One buffer serves all slots, so a name cannot start while another is being gathered. A
        // slot counts as taken even if its text turns out empty: after an empty toc1, a second
        // toc1 is ignored.
        if (slot < 0 || m_naming || m_out.chapter() > 0 || m_named[static_cast<std::size_t>(slot)])
            return;
        m_named[static_cast<std::size_t>(slot)] = true;
        element.mark = slot;
        m_naming = true;
        m_nameText.clear();
    }

    void needBook(const char *element) const
    {
        if (m_out.book() == kNotABook)
            m_out.fail(line(), std::string(element) + " before <book>");
    }

    void book(std::string_view code)
    {
        if (code.empty())
            m_out.fail(line(), "<book> without a code");
        m_out.beginBook(uppered(code), code, line());
    }

    void chapter(const Attributes &attributes)
    {
        needBook("<chapter>");
        // A number starts a chapter; without one, an eid marks a chapter's end and closes the
        // verse. Text after a start belongs to no paragraph until the next one opens.
        if (attributes.has("number")) {
            const std::string_view number = attributes["number"];
            if (number.empty())
                m_out.fail(line(), "<chapter> without a number");
            m_out.chapter(number, line());
            m_out.paragraph(Paragraph::None);
        } else if (attributes.has("eid")) {
            m_out.endVerse();
        } else {
            m_out.fail(line(), "<chapter> without a number");
        }
    }

    void verse(const Attributes &attributes)
    {
        needBook("<verse>");
        // Verses are milestones, not containers: <verse number="3"/> starts verse 3 and a later
        // <verse eid="..."/> ends it, so the text between them arrives as that of the surrounding
        // elements.
        if (attributes.has("number")) {
            const std::string_view number = attributes["number"];
            if (m_out.book() > 0 && m_out.chapter() == 0)
                m_out.fail(line(), "<verse> before the first <chapter> of the book");
            if (number.empty())
                m_out.fail(line(), "<verse> without a number");
            m_out.verse(number, line());
        } else if (attributes.has("eid")) {
            m_out.endVerse();
        } else {
            m_out.fail(line(), "<verse> without a number");
        }
    }

    void para(Element &element, std::string_view style)
    {
        switch (markerKind(style)) {
        case MarkerKind::Heading:
        case MarkerKind::Id:
            enterParagraph(element, Paragraph::Heading);
            takeName(element, nameSlotOf(style));
            break;
        case MarkerKind::PsalmTitle:
            enterPsalmTitle(element);
            break;
        case MarkerKind::Unknown:
            m_out.unknownMarker("\\" + std::string(style));
            enterParagraph(element, Paragraph::VerseText);
            break;
        default:
            enterParagraph(element, Paragraph::VerseText);
            break;
        }
    }

    bool m_rootSeen = false;
    TextNames m_names;
    std::array<bool, std::tuple_size<TextNames>::value> m_named{};
    bool m_naming = false;
    std::string m_nameText;
};

bool isUsxRoot(std::string_view bytes)
{
    return rootElementName(bytes) == "usx";
}

// The text of <identification><name> and <nameLocal> of a bundle's metadata.
class MetadataReader : public XmlReader {
public:
    MetadataReader() : XmlReader("metadata.xml") {}
    std::string name;
    std::string nameLocal;

protected:
    void startElement(std::string_view element, const Attributes &) override
    {
        m_path.emplace_back(element);
        // Any start or end stops the gathering, so a name's text runs only up to its first child
        // element.
        m_into = nullptr;
        if (m_path.size() == 3 && m_path[1] == "identification") {
            if (element == "name" && !m_seenName)
                m_into = &name, m_seenName = true;
            else if (element == "nameLocal" && !m_seenLocal)
                m_into = &nameLocal, m_seenLocal = true;
        }
    }
    void endElement(std::string_view) override
    {
        m_path.pop_back();
        m_into = nullptr;
    }
    void characters(std::string_view text) override
    {
        if (m_into)
            m_into->append(text);
    }

private:
    std::vector<std::string> m_path;
    std::string *m_into = nullptr;
    bool m_seenName = false;
    bool m_seenLocal = false;
};

} // namespace

void readUsx(std::string_view file, std::string_view bytes, Scripture &into)
{
    UsxReader reader(file, into);
    reader.read(bytes);
    reader.finish();
    // Added last, so a file that makes read() or finish() throw leaves no entry in names.
    into.names.push_back(reader.names());
}

const Format &usxFormat()
{
    static const Format format{"USX", {".usx"}, isUsxRoot, readUsx};
    return format;
}

std::string bundleName(std::string_view metadata)
{
    MetadataReader reader;
    try {
        reader.read(metadata);
    } catch (const SourceError &) {
        // Metadata that cannot be parsed gives an empty name instead of an error, even if a name
        // was read before the fault.
        return {};
    }
    const std::string local = collapsedSpaces(reader.nameLocal);
    return local.empty() ? collapsedSpaces(reader.name) : local;
}

} // namespace tevorin
