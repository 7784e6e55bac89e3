/*
 * Converts books of USFM into USX files, one for each book, or into a single OSIS file. The
 * scanner moves once through a file's bytes and cuts them into a UsfmBook: blocks in file order,
 * each with its inline items. A writer then walks the blocks and appends markup to a string,
 * remembering which verse, paragraph and chapter are open. Since paragraphs of verse text stay
 * open until the next block arrives, each block first ends what came before it, from the inside
 * out. Input outside the known markers stops the conversion with std::invalid_argument.
 */
#include "bibleformats.h"

#include "bookcodes.h"
#include "concordanceformat.h"

#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tevorin {

namespace {

// What a book of the made-up Bible holds, as its USFM writes it.
struct Inline {
    // The kind decides which fields count: marker is empty for Text and Verse, and parts is filled
    // for a Note alone.
    enum class Kind { Text, Verse, Note, Character };
    Kind kind = Kind::Text;
    std::string text;                                       // the text; a verse's number; a note's caller
    std::string marker;                                     // of a note (f, x) or a character span (nd)
    std::vector<std::pair<std::string, std::string>> parts; // a note's: \fr 1:1, \ft …
};

struct Block {
    std::string marker; // id, h, toc1, mt1, c, d, s1, p, q1, q2
    std::vector<Inline> items;
    std::string text() const
    {
        // Joins the items whatever their kind, so a verse number or a note's caller would be part
        // of the result. The writers therefore use it for chapter numbers and titles, and go
        // through the items of running text one by one.
        std::string all;
        for (const Inline &item : items)
            all += item.text;
        return all;
    }
};

// A scanned book no longer has its \id block: code and description are taken from it and the block
// is removed, so the writers must get them from these fields.
struct UsfmBook {
    int number = 0;
    std::string code;
    std::string description;
    std::vector<Block> blocks;
};

// Compares whole names, so "q" or "s2" is no block marker and ends up as an unknown marker in
// UsfmScanner::book.
bool isBlockMarker(std::string_view name)
{
    for (std::string_view block : {"id", "h", "toc1", "mt1", "c", "d", "s1", "p", "q1", "q2"})
        if (name == block)
            return true;
    return false;
}

// Strips spaces and newlines at both ends but leaves tabs and carriage returns. Text with nothing
// else in it gives an empty string; without that test, substr would be called with npos and throw.
std::string trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \n");
    const std::size_t last = text.find_last_not_of(" \n");
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
}

// Serves for one call of book(), because the position only moves forward: a second call would
// start at the end and find no \id. The file must outlive the scanner, but the book returned holds
// its own strings.
class UsfmScanner {
public:
    UsfmScanner(const SourceFile &file) : m_file(file), m_bytes(file.bytes) {}

    UsfmBook book()
    {
        // Each turn starts either at a backslash or in plain text, and every branch leaves m_pos
        // behind what it read. In "\v 1 In", markerName takes "v" and its space, upTo takes "1",
        // the increment skips the next space, and "In" is left for text().
        UsfmBook book;
        while (m_pos < m_bytes.size()) {
            if (m_bytes[m_pos] != '\\') {
                text(book);
                continue;
            }
            const std::string name = markerName();
            if (isBlockMarker(name)) {
                // The new block becomes the one that current() returns, so the items that follow
                // belong to it until the next block marker.
                book.blocks.push_back({name, {}});
            } else if (name == "v") {
                Inline verse{Inline::Kind::Verse, upTo(" "), {}, {}};
                ++m_pos;
                current(book).items.push_back(verse);
            } else if (name == "f" || name == "x") {
                current(book).items.push_back(note(name));
            } else if (name == "nd") {
                current(book).items.push_back({Inline::Kind::Character, upTo("\\"), name, {}});
                // The closing marker has to be consumed here: markerName stops before the
                // asterisk, so the main loop would take \nd* for another opening \nd.
                expect("\\nd*");
            } else {
                throw std::invalid_argument(m_file.name + ": the marker \\" + name + " is not the made-up Bible's");
            }
        }
        if (book.blocks.empty() || book.blocks.front().marker != "id")
            throw std::invalid_argument(m_file.name + ": no \\id");
        const std::string id = trimmed(book.blocks.front().text());
        book.code = id.substr(0, id.find(' '));
        // An \id line with a code alone has no space, and find gives npos; min turns that into the
        // length, for which substr returns an empty string instead of throwing. "GEN made-up"
        // gives the code "GEN" and, once trimmed, the description "made-up".
        book.description = id.substr(std::min(id.find(' '), id.size()));
        book.description = trimmed(book.description);
        book.number = bookOfUsfmCode(book.code);
        if (book.number <= 0)
            throw std::invalid_argument(m_file.name + ": no book of the 66");
        // The writers put out the identification as their own element, so the \id block must not
        // reach them as a paragraph or a title.
        book.blocks.erase(book.blocks.begin());
        return book;
    }

private:
    // The reference holds until the next block is added, since the vector may then move its
    // elements.
    Block &current(UsfmBook &book) const
    {
        if (book.blocks.empty())
            throw std::invalid_argument(m_file.name + ": text before \\id");
        return book.blocks.back();
    }

    // The name of the marker at m_pos, moving past it and the space that
    // ends it.
    std::string markerName()
    {
        // Starts at the backslash and takes letters and digits, so "\q1 " gives "q1" while an
        // asterisk stays unread. The cast is needed because isalnum is undefined for negative char
        // values, which bytes of Khmer text can be.
        std::size_t end = m_pos + 1;
        while (end < m_bytes.size() && std::isalnum(static_cast<unsigned char>(m_bytes[end])))
            ++end;
        std::string name(m_bytes.substr(m_pos + 1, end - m_pos - 1));
        m_pos = end;
        // One separator belongs to the marker; further spaces or newlines remain part of the text.
        if (m_pos < m_bytes.size() && (m_bytes[m_pos] == ' ' || m_bytes[m_pos] == '\n'))
            ++m_pos;
        return name;
    }

    // Returns the bytes before the first of the stop characters and leaves m_pos on that
    // character, so the caller decides whether to skip it. Without a stop character it takes the
    // rest of the file.
    std::string upTo(std::string_view stops)
    {
        const std::size_t end = std::min(m_bytes.find_first_of(stops, m_pos), m_bytes.size());
        std::string text(m_bytes.substr(m_pos, end - m_pos));
        m_pos = end;
        return text;
    }

    void expect(std::string_view what)
    {
        // Near the end of the file substr gives fewer bytes than asked for, so a cut-off closing
        // marker fails the comparison as well.
        if (m_bytes.substr(m_pos, what.size()) != what)
            throw std::invalid_argument(m_file.name + ": " + std::string(what) + " expected");
        m_pos += what.size();
    }

    // Blank text before the first marker is dropped; anything else there makes current() throw.
    // Later text is kept as it stands, with the newline that ends a block's line.
    void text(UsfmBook &book)
    {
        const std::string text = upTo("\\");
        if (book.blocks.empty() && trimmed(text).empty())
            return;
        current(book).items.push_back({Inline::Kind::Text, text, {}, {}});
    }

    // Entered just behind "\f " or "\x ". In "\f + \fr 1:1 \ft word\f*" the caller is "+", the
    // parts are fr with "1:1 " and ft with "word", and the loop stops at "\f*".
    Inline note(const std::string &marker)
    {
        Inline note{Inline::Kind::Note, upTo(" "), marker, {}};
        ++m_pos;
        const std::string end = "\\" + marker + "*";
        while (m_bytes.substr(m_pos, end.size()) != end) {
            // Also catches a note without its closing marker: at the end of the file the loop
            // condition still holds, and this test ends the loop.
            if (m_pos >= m_bytes.size() || m_bytes[m_pos] != '\\')
                throw std::invalid_argument(m_file.name + ": a note's part expected");
            // The name is read in a statement of its own because the order in which function
            // arguments are evaluated is not fixed; in one call the text might be read before its
            // marker.
            std::string part = markerName();
            note.parts.emplace_back(std::move(part), upTo("\\"));
        }
        m_pos += end.size();
        return note;
    }

    const SourceFile &m_file;
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

// Covers both element text and attributes in double quotes. Working byte by byte cannot split a
// Khmer letter, since all bytes of a multi-byte UTF-8 character are 0x80 or higher.
std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Pads to two digits, 1 to "01" and 66 to "66", so that file names sort in the order of the books.
std::string numbered(int number)
{
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// A verse or chapter open in the output, to be ended.
struct Open {
    std::string id; // empty when none is open
    bool any() const { return !id.empty(); }
};

// Writes one book as USX 3 or USX 2. Both versions keep the same state; the end methods leave out
// the eid elements in USX 2. The writer refers to the book, which must outlive it.
class UsxWriter {
public:
    UsxWriter(const UsfmBook &book, bool three) : m_book(book), m_three(three) {}

    std::string write()
    {
        m_out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<usx version=\"" + std::string(m_three ? "3.0" : "2.0")
                + "\">\n<book code=\"" + m_book.code + "\" style=\"id\">" + escaped(m_book.description) + "</book>\n";
        for (const Block &block : m_book.blocks) {
            if (block.marker == "c") {
                // The verse ends first so that its eid falls inside the paragraph still open. All
                // three calls must come before m_chapter changes, because the chapter's eid is
                // made from the old number.
                endVerse();
                endPara();
                endChapter();
                m_chapter = trimmed(block.text());
                m_out += "<chapter number=\"" + m_chapter + "\" style=\"c\"";
                if (m_three)
                    m_out += " sid=\"" + m_book.code + " " + m_chapter + "\"";
                m_out += "/>\n";
                m_chapterOpen = true;
                continue;
            }
            // A paragraph or line of poetry may carry on the verse before it, so that verse stays
            // open across the boundary. Other blocks end it, while the last paragraph is still
            // open to take the eid.
            const bool verseText = block.marker == "p" || block.marker == "q1" || block.marker == "q2";
            if (!verseText)
                endVerse();
            endPara();
            m_out += "<para style=\"" + block.marker + "\">";
            m_paraOpen = true;
            items(block);
            // Headings are closed at once; a paragraph of verse text waits for the next block,
            // which decides whether the verse ends inside it.
            if (!verseText)
                endPara();
        }
        endVerse();
        endPara();
        endChapter();
        return m_out + "</usx>\n";
    }

private:
    void items(const Block &block)
    {
        for (const Inline &item : block.items) {
            switch (item.kind) {
            case Inline::Kind::Text:
                m_out += escaped(item.text);
                break;
            case Inline::Kind::Verse:
                endVerse();
                // Kept until endVerse, which must repeat in eid what sid said, for example "GEN
                // 1:2".
                m_verse.id = m_book.code + " " + m_chapter + ":" + item.text;
                m_out += "<verse number=\"" + item.text + "\" style=\"v\"";
                if (m_three)
                    m_out += " sid=\"" + m_verse.id + "\"";
                m_out += "/>";
                break;
            case Inline::Kind::Character:
                m_out += "<char style=\"" + item.marker + "\">" + escaped(item.text) + "</char>";
                break;
            case Inline::Kind::Note:
                m_out += "<note caller=\"" + escaped(item.text) + "\" style=\"" + item.marker + "\">";
                for (const auto &[marker, text] : item.parts)
                    m_out += "<char style=\"" + marker + "\" closed=\"false\">" + escaped(text) + "</char>";
                m_out += "</note>";
                break;
            }
        }
    }

    void endVerse()
    {
        // Writes nothing when no verse is open, so it can be called at any boundary. The id is
        // cleared in USX 2 too, where the end leaves no trace.
        if (m_verse.any() && m_three)
            m_out += "<verse eid=\"" + m_verse.id + "\"/>";
        m_verse = {};
    }
    void endPara()
    {
        if (m_paraOpen)
            m_out += "</para>\n";
        m_paraOpen = false;
    }
    void endChapter()
    {
        if (m_chapterOpen && m_three)
            m_out += "<chapter eid=\"" + m_book.code + " " + m_chapter + "\"/>\n";
        m_chapterOpen = false;
    }

    const UsfmBook &m_book;
    bool m_three;
    std::string m_out;
    std::string m_chapter;
    // Needed beside m_chapter, which keeps its number after the chapter has ended.
    bool m_chapterOpen = false;
    bool m_paraOpen = false;
    Open m_verse;
};

// Appends any number of books to the caller's string, which must outlive the writer. Each write()
// ends all it opened, so the next book starts with no verse, paragraph or chapter left over.
class OsisWriter {
public:
    explicit OsisWriter(std::string &out) : m_out(out) {}

    void write(const UsfmBook &book)
    {
        m_name = std::string(osisName(book.number));
        // Psalms is named apart because, as the nineteenth of the 66 books, the remainder would
        // not choose it: 19 % 3 is 1. The choice must hold for the whole book, since the end
        // methods pick the closing form by it.
        m_milestones = book.number == kPsalms || book.number % 3 == 0;
        m_out += "<div type=\"book\" osisID=\"" + m_name + "\" canonical=\"true\">\n";
        for (const Block &block : book.blocks) {
            const std::string text = escaped(trimmed(block.text()));
            const bool poetry = block.marker == "q1" || block.marker == "q2";
            if (block.marker == "c") {
                // Containers must be closed from the inside out: verse, paragraph, line group,
                // chapter. endChapter still needs the old m_chapter, which is replaced right
                // after.
                endVerse(true);
                endParagraph();
                endLineGroup();
                endChapter();
                m_chapter = m_name + "." + trimmed(block.text());
                m_out += m_milestones ? "<chapter sID=\"" + m_chapter + "\" osisID=\"" + m_chapter + "\"/>\n"
                                      : "<chapter osisID=\"" + m_chapter + "\">\n";
            } else if (block.marker == "p" || poetry) {
                // A verse in prose never goes on into the next paragraph:
                // it may be a container.
                endVerse(!m_milestones);
                endParagraph();
                // Successive q1 and q2 lines share one line group; a prose paragraph closes it.
                // endParagraph has run before, so </l> comes ahead of </lg>.
                if (poetry && !m_lineGroup) {
                    m_out += "<lg>\n";
                    m_lineGroup = true;
                } else if (!poetry) {
                    endLineGroup();
                }
                // Remembers the element's name for endParagraph, which runs when the next block
                // arrives. The level is the marker without its first letter, so q2 gives level 2.
                m_paragraph = poetry ? "l" : "p";
                m_out += poetry ? "<l level=\"" + block.marker.substr(1) + "\">" : std::string("<p>");
                items(block);
            } else {
                // Unlike a paragraph, a title ends a milestone verse as well, before the paragraph
                // around it is closed.
                endVerse(true);
                endParagraph();
                endLineGroup();
                if (block.marker == "d")
                    m_out += "<title type=\"psalm\" canonical=\"true\">" + text + "</title>\n";
                else if (block.marker == "mt1")
                    m_out += "<title type=\"main\">" + text + "</title>\n";
                else if (block.marker == "h")
                    m_out += "<title type=\"runningHead\">" + text + "</title>\n";
                else if (block.marker == "toc1")
                    m_out += "<title type=\"x-toc1\">" + text + "</title>\n";
                else
                    m_out += "<title>" + text + "</title>\n";
            }
        }
        endVerse(true);
        endParagraph();
        endLineGroup();
        endChapter();
        m_out += "</div>\n";
    }

private:
    void items(const Block &block)
    {
        for (const Inline &item : block.items) {
            switch (item.kind) {
            case Inline::Kind::Text:
                m_out += escaped(item.text);
                break;
            case Inline::Kind::Verse:
                endVerse(true);
                // m_chapter already holds the book's name, so chapter "Gen.1" and verse 3 give
                // "Gen.1.3".
                m_verse.id = m_chapter + "." + item.text;
                m_out += m_milestones ? "<verse sID=\"" + m_verse.id + "\" osisID=\"" + m_verse.id + "\"/>"
                                      : "<verse osisID=\"" + m_verse.id + "\">";
                break;
            case Inline::Kind::Character:
                m_out += "<divineName>" + escaped(item.text) + "</divineName>";
                break;
            case Inline::Kind::Note:
                m_out += "<note" + std::string(item.marker == "x" ? " type=\"crossReference\"" : "") + " n=\""
                         + escaped(item.text) + "\">";
                // The parts with the note's place, fr and xo, become references; the text of other
                // parts goes straight into the note without an element of its own.
                for (const auto &[marker, text] : item.parts)
                    m_out += marker == "fr" || marker == "xo"
                                 ? "<reference type=\"annotateRef\">" + escaped(text) + "</reference>"
                                 : escaped(text);
                m_out += "</note>";
                break;
            }
        }
    }

    // Ends the verse open, unless it is a milestone and `milestoneToo` is
    // false.
    void endVerse(bool milestoneToo)
    {
        if (!m_verse.any() || (m_milestones && !milestoneToo))
            return;
        m_out += m_milestones ? "<verse eID=\"" + m_verse.id + "\"/>" : std::string("</verse>");
        m_verse = {};
    }
    void endParagraph()
    {
        if (!m_paragraph.empty())
            m_out += "</" + m_paragraph + ">\n";
        m_paragraph.clear();
    }
    void endLineGroup()
    {
        if (m_lineGroup)
            m_out += "</lg>\n";
        m_lineGroup = false;
    }
    void endChapter()
    {
        // An empty m_chapter means that none is open. Clearing it at the end of a book keeps the
        // next book's first \c from ending a chapter of the book before.
        if (m_chapter.empty())
            return;
        m_out += m_milestones ? "<chapter eID=\"" + m_chapter + "\"/>\n" : std::string("</chapter>\n");
        m_chapter.clear();
    }

    std::string &m_out;
    std::string m_name;
    bool m_milestones = false;
    std::string m_chapter;
    std::string m_paragraph; // the element open: p or l
    bool m_lineGroup = false;
    Open m_verse;
};

} // namespace

std::vector<SourceFile> usxFromUsfm(const std::vector<SourceFile> &books)
{
    std::vector<SourceFile> usx;
    for (const SourceFile &file : books) {
        const UsfmBook book = UsfmScanner(file).book();
        // UsxWriter only refers to the book, so the book is a named variable that lives until the
        // text is written. Results come in the order of the input.
        usx.push_back({numbered(book.number) + book.code + ".usx", UsxWriter(book, book.number % 2 == 1).write()});
    }
    return usx;
}

SourceFile osisFromUsfm(const std::vector<SourceFile> &books)
{
    SourceFile osis{"bible.osis.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<osis xmlns=\"http://www.bibletechnologies.net/2003/OSIS/namespace\">\n"
                                      "<osisText osisIDWork=\"MadeUp\" osisRefWork=\"Bible\" xml:lang=\"km\">\n"
                                      "<header>\n<work osisWork=\"MadeUp\"><title>made-up text for measuring</title>"
                                      "</work>\n</header>\n"};
    // The writer appends to osis.bytes itself, so the header must be there before the first book
    // and the closing tags follow after the last. Books keep the order given.
    OsisWriter writer(osis.bytes);
    for (const SourceFile &file : books)
        writer.write(UsfmScanner(file).book());
    osis.bytes += "</osisText>\n</osis>\n";
    return osis;
}

} // namespace tevorin
