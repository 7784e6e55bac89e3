#pragma once

// Reading the verse text of Bible books in USX (versions 2 and 3), the XML
// form of USFM in which digital library bundles hold a text, one book per
// file; and the name such a bundle gives its text.

#include "format.h"
#include "scripture.h"

#include <string>
#include <string_view>

namespace tevorin {

// Adds the book of one USX file to `into`, as readUsfm reads the same book
// in USFM: <book code>, <chapter number>, <verse number> as a milestone,
// ended by the next or by its eid; the text of <para> styles of verse text
// and of a psalm's heading (d), the words of <char> styles, never an
// attribute; notes, sidebars, figures and headings left out. Throws
// SourceError for XML that is not well-formed, a root that is not <usx>, a
// file without a <book>, and the faults of books, chapters and verses that
// readUsfm names. Also adds what the file calls the text: its first toc1, h
// and mt paragraph and the text of <book>, before the first chapter.
void readUsx(std::string_view file, std::string_view bytes, Scripture &into);

// USX as a format of the list (format.h): files ending in .usx, or whose
// root element is <usx>.
const Format &usxFormat();

// The name of a digital library bundle's text in its metadata.xml: the
// local name (<identification><nameLocal>), else the name; empty when it
// gives neither or is no XML.
std::string bundleName(std::string_view metadata);

} // namespace tevorin
