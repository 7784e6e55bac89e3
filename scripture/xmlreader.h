#pragma once

// Reading a file of XML with expat, Debian's streaming parser: a reader of a
// format hears of each element's start and end and of the text between them,
// with the line it stands on, and names a fault of the file at that line.

#include <cstddef>
#include <string>
#include <string_view>

namespace tevorin {

class XmlReader {
public:
    explicit XmlReader(std::string_view file) : m_file(file) {}
    virtual ~XmlReader() = default;
    XmlReader(const XmlReader &) = delete;
    XmlReader &operator=(const XmlReader &) = delete;

    // An element's attributes, as expat gives them: name, value, …, null.
    class Attributes {
    public:
        explicit Attributes(const char **pairs) : m_pairs(pairs) {}
        // The value of the attribute of local name `name` (any prefix
        // dropped), empty when the element has none.
        std::string_view operator[](std::string_view name) const;
        bool has(std::string_view name) const;

    private:
        const char **m_pairs;
    };

    // Reads all of `bytes`, in UTF-8 or the encoding it declares, and calls
    // the handlers below, element names without their prefixes. Throws
    // SourceError naming the file and line for XML that is not well-formed,
    // and what the handlers throw.
    void read(std::string_view bytes);

    const std::string &file() const { return m_file; }
    // The line of what is being handled now.
    std::size_t line() const;

protected:
    virtual void startElement(std::string_view name, const Attributes &attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    // Text, in pieces of any size, entities replaced.
    virtual void characters(std::string_view text) = 0;

private:
    friend class XmlCallbacks;
    struct Parser;
    std::string m_file;
    Parser *m_parser = nullptr; // while reading
    // The bytes being read, and how far their lines are counted: line() is
    // asked at every verse, and expat would count them again from where it
    // last did.
    std::string_view m_bytes;
    bool m_asciiLines = false; // whether a line break is the byte CR or LF
    mutable std::size_t m_countedTo = 0;
    mutable std::size_t m_lines = 1;
};

// The local name of the root element of the XML document that `bytes`
// begins with, after a byte order mark, the XML declaration, comments,
// processing instructions and a document type declaration; empty when they
// begin no element.
std::string_view rootElementName(std::string_view bytes);

// An element's or attribute's name without its namespace prefix.
std::string_view localName(std::string_view name);

} // namespace tevorin
