/*
 * Drives expat over a document in memory and passes its C callbacks on to the virtual handlers of
 * a reader. read() owns the parser for the length of one call; an exception from a handler is
 * stored, stops the parse and is thrown again once expat has returned. Line numbers are counted
 * here from the byte position where the encoding allows it, else by expat. The last function finds
 * the name of the root element by a light scan, without a parser.
 */
#include "xmlreader.h"

#include "errors.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>

namespace tevorin {

// Lives on the stack of read(), so its destructor frees expat's parser however read() is left.
struct XmlReader::Parser {
    XML_Parser expat = nullptr;
    std::exception_ptr fault; // what a handler threw, rethrown once expat has stopped
    ~Parser()
    {
        if (expat)
            XML_ParserFree(expat);
    }
};

namespace {

XmlReader *readerOf(void *data)
{
    // Sound only because read() registers `this` as an XmlReader pointer, the same type as here.
    return static_cast<XmlReader *>(data);
}

} // namespace

// The handlers reach the reader's protected members through these.
class XmlCallbacks {
public:
    static void start(void *data, const XML_Char *name, const XML_Char **attributes)
    {
        call(data, [&](XmlReader &r) { r.startElement(localName(name), XmlReader::Attributes(attributes)); });
    }
    static void end(void *data, const XML_Char *name)
    {
        call(data, [&](XmlReader &r) { r.endElement(localName(name)); });
    }
    static void text(void *data, const XML_Char *text, int length)
    {
        call(data, [&](XmlReader &r) { r.characters(std::string_view(text, static_cast<std::size_t>(length))); });
    }

private:
    // Exceptions stop at expat, which is C: the first is kept and expat told
    // to stop.
    template <typename Call>
    static void call(void *data, Call handle)
    {
        XmlReader &reader = *readerOf(data);
        // Expat may still make a few calls after it is told to stop; they must neither reach the
        // reader nor replace the first fault.
        if (reader.m_parser->fault)
            return;
        try {
            handle(reader);
        } catch (...) {
            reader.m_parser->fault = std::current_exception();
            // XML_FALSE means the parse cannot be resumed: XML_Parse() returns an error, which
            // ends the loop in read().
            XML_StopParser(reader.m_parser->expat, XML_FALSE);
        }
    }
};

// Steps through name and value in pairs up to the null name. If two prefixes share a local name,
// the first is taken. An empty value looks like a missing attribute here; has() tells them apart.
std::string_view XmlReader::Attributes::operator[](std::string_view name) const
{
    for (const char **pair = m_pairs; pair && pair[0]; pair += 2)
        if (localName(pair[0]) == name)
            return pair[1];
    return {};
}

bool XmlReader::Attributes::has(std::string_view name) const
{
    for (const char **pair = m_pairs; pair && pair[0]; pair += 2)
        if (localName(pair[0]) == name)
            return true;
    return false;
}

std::size_t XmlReader::line() const
{
    if (!m_parser)
        return 1;
    const XML_Index index = XML_GetCurrentByteIndex(m_parser->expat);
    // Expat gives a negative index when it has no position to tell.
    if (!m_asciiLines || index < 0)
        return static_cast<std::size_t>(XML_GetCurrentLineNumber(m_parser->expat));
    // Lines as expat counts them: CR LF, CR or LF ends one. Where is always
    // ahead of where the count stands, and never between a CR and its LF.
    const auto to = std::min(static_cast<std::size_t>(index), m_bytes.size());
    // Only the bytes since the last call are searched, so all calls together pass over the
    // document once for each of the two characters.
    if (to > m_countedTo) {
        const char *first = m_bytes.data() + m_countedTo;
        const char *last = m_bytes.data() + to;
        // memchr() finds a byte a vector at a time.
        const auto next = [last](const char *from, char c) {
            const void *found = std::memchr(from, c, static_cast<std::size_t>(last - from));
            return found ? static_cast<const char *>(found) : last;
        };
        for (const char *lf = next(first, '\n'); lf != last; lf = next(lf + 1, '\n'))
            ++m_lines;
        // A CR counts only when no LF follows, as the LF was counted above: "a\r\nb\n" has two LF
        // and adds nothing for its CR, so the line goes from 1 to 3. A CR that is the last byte of
        // the document counts, and is tested first so that cr[1] stays within the bytes.
        for (const char *cr = next(first, '\r'); cr != last; cr = next(cr + 1, '\r'))
            m_lines += cr + 1 == m_bytes.data() + m_bytes.size() || cr[1] != '\n';
        m_countedTo = to;
    }
    return m_lines;
}

void XmlReader::read(std::string_view bytes)
{
    Parser parser;
    parser.expat = XML_ParserCreate(nullptr);
    if (!parser.expat)
        throw std::bad_alloc();
    m_parser = &parser;
    m_bytes = bytes;
    m_countedTo = 0;
    m_lines = 1;
    // A document in UTF-16 (by its byte order mark or its first "<") has
    // bytes 0x0A and 0x0D inside other characters: expat counts its lines.
    const std::string_view head = bytes.substr(0, 2);
    // The length is given because a plain literal would end at its zero byte.
    m_asciiLines = head != "\xFE\xFF" && head != "\xFF\xFE" && head != std::string_view("\0<", 2)
                   && head != std::string_view("<\0", 2);
    XML_SetUserData(parser.expat, this);
    XML_SetElementHandler(parser.expat, &XmlCallbacks::start, &XmlCallbacks::end);
    XML_SetCharacterDataHandler(parser.expat, &XmlCallbacks::text);
    // Fed in pieces that an int can count.
    constexpr std::size_t kPiece = std::size_t{1} << 24;
    std::size_t at = 0;
    bool last = false;
    XML_Status status = XML_STATUS_OK;
    // Runs at least once, so that empty input also reaches expat and is reported as an error. 40
    // MiB goes in as pieces of 16, 16 and 8, only the last marked final.
    do {
        const std::size_t piece = std::min(kPiece, bytes.size() - at);
        last = at + piece == bytes.size();
        status = XML_Parse(parser.expat, bytes.data() + at, static_cast<int>(piece), last ? XML_TRUE : XML_FALSE);
        at += piece;
    } while (status == XML_STATUS_OK && !last);
    // Asked while m_parser is still set, since line() answers 1 without it; the pointer is then
    // cleared because the parser ends with this call.
    const std::size_t where = line();
    m_parser = nullptr;
    // Before the status, which is an error in this case too: the handler's own exception must come
    // out, not expat's notice that it was stopped.
    if (parser.fault)
        std::rethrow_exception(parser.fault);
    if (status != XML_STATUS_OK) {
        const XML_Error error = XML_GetErrorCode(parser.expat);
        throw SourceError(m_file, where, std::string("XML error: ") + XML_ErrorString(error));
    }
}

std::string_view localName(std::string_view name)
{
    const std::size_t colon = name.rfind(':');
    // "a:b" gives "b"; a name without a colon is returned whole.
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view rootElementName(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    for (std::size_t at = 0;;) {
        at = bytes.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos || bytes[at] != '<')
            return {};
        const std::string_view rest = bytes.substr(at);
        std::size_t end = std::string_view::npos;
        // Tested before "<!", with which a comment also begins: a ">" inside the comment would
        // otherwise end it early.
        if (rest.substr(0, 4) == "<!--") {
            end = rest.find("-->");
            end = end == std::string_view::npos ? end : end + 3;
        } else if (rest.substr(0, 2) == "<?") {
            end = rest.find("?>");
            end = end == std::string_view::npos ? end : end + 2;
        } else if (rest.substr(0, 2) == "<!") {
            // A document type declaration, maybe with its internal subset.
            const std::size_t subset = rest.find('[');
            const std::size_t close = rest.find('>');
            // In "<!DOCTYPE a [<!ELEMENT a ANY>]>" the first ">" lies inside the brackets, so the
            // end is sought after the "]". With no "[" the position is npos, the largest value,
            // and the test is false.
            if (subset < close) {
                end = rest.find(']', subset);
                end = end == std::string_view::npos ? end : rest.find('>', end);
            } else {
                end = close;
            }
            end = end == std::string_view::npos ? end : end + 1;
        } else {
            // The search starts after the "<"; "<usx version" gives nameEnd 4 and the name "usx".
            // If nothing ends the name, it runs to the end of the bytes.
            const std::size_t nameEnd = std::min(rest.find_first_of(" \t\r\n/>", 1), rest.size());
            return localName(rest.substr(1, nameEnd - 1));
        }
        if (end == std::string_view::npos)
            return {};
        // `end` counts from `at`, the start of the construct just passed.
        at += end;
    }
}

} // namespace tevorin
