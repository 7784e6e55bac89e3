#pragma once

// What the readers of the XML formats (USX, OSIS) share: the verse collector
// they read into, and the elements open, each with what it changed in what
// its text belongs to, undone at its end.

#include "scripture.h"
#include "versecollector.h"
#include "xmlreader.h"

#include <string_view>
#include <vector>

namespace tevorin {

class XmlTextReader : public XmlReader {
public:
    XmlTextReader(std::string_view file, Scripture &into) : XmlReader(file), m_out(file, into) {}

protected:
    using Paragraph = VerseCollector::Paragraph;

    struct Element {
        bool paragraph = false; // `before` comes back at its end
        Paragraph before = Paragraph::None;
        bool leftOut = false; // its text is left out and counted
        int mark = -1;        // what the format's reader notes of it
    };

    // Within `element` the text belongs to `p`; or it is a psalm's title.
    void enterParagraph(Element &element, Paragraph p)
    {
        element.paragraph = true;
        element.before = m_out.paragraph();
        m_out.paragraph(p);
    }
    void enterPsalmTitle(Element &element)
    {
        element.paragraph = true;
        element.before = m_out.paragraph();
        m_out.psalmTitle();
    }

    // An element begins, with what it changed; the last to begin ends,
    // what it changed undone.
    void open(const Element &element)
    {
        m_leftOut += element.leftOut;
        m_elements.push_back(element);
    }
    Element close()
    {
        const Element element = m_elements.back();
        m_elements.pop_back();
        m_leftOut -= element.leftOut;
        if (element.paragraph)
            m_out.paragraph(element.before);
        return element;
    }
    // The element that holds the one beginning now.
    const Element &parent() const { return m_elements.back(); }
    bool leftOut() const { return m_leftOut > 0; }

    VerseCollector m_out;

private:
    std::vector<Element> m_elements;
    int m_leftOut = 0;
};

} // namespace tevorin
