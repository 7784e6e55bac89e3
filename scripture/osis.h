#pragma once

// Reading the verse text of a Bible in OSIS, the XML of the Open Scriptural
// Information Standard, one or more books to a file.

#include "format.h"
#include "scripture.h"

#include <string_view>

namespace tevorin {

// Adds the books of one OSIS file to `into`, as readUsfm reads the same
// books in USFM: <div type="book" osisID>, <chapter osisID> and <verse
// osisID>, each as a container or as sID and eID milestones (a verse's
// osisID may list a range, whose first verse counts); <title type="psalm">
// as a psalm's heading; the words of <w> and the other elements of text,
// never an attribute; other titles, notes and the header left out. A verse
// or chapter whose osisID names another book or chapter begins it. Books
// outside the 66 are skipped and named. Throws SourceError for XML that is
// not well-formed, a root that is not <osis>, an osisID that is not
// Book.Chapter(.Verse), and the faults of books, chapters and verses that
// readUsfm names. Also adds what the file calls the text: the title of the
// work in its header.
void readOsis(std::string_view file, std::string_view bytes, Scripture &into);

// OSIS as a format of the list (format.h): files ending in .osis or
// .osis.xml, or whose root element is <osis>.
const Format &osisFormat();

} // namespace tevorin
