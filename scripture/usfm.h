#pragma once

// Reading the verse text of Bible books in USFM, one book per file.

#include "format.h"
#include "scripture.h"

#include <string_view>

namespace tevorin {

// Adds the books of one USFM file to `into`. Within a verse, whitespace runs
// become one U+0020, "~" a no-break space and "//" nothing; notes, cross
// references, headings and the markers themselves are left out, and the
// words of character markers kept. Throws SourceError for invalid UTF-8, a
// file that does not begin with \id, an unknown or repeated book, a chapter
// or verse number that is missing, out of range or not after the one before.
// Also adds what the file's header calls the text: its first \toc1, \h, \mt
// (or \mt1) and the text after the book's code on the \id line, a leading
// "-" dropped, each marker's text up to the next marker, before the first
// chapter.
void readUsfm(std::string_view file, std::string_view bytes, Scripture &into);

// USFM as a format of the list (format.h): files ending in .usfm or .sfm, or
// beginning with \id.
const Format &usfmFormat();

// The USFM code of book `number` (1..66) of the book table: "GEN" … "REV".
std::string_view usfmCode(int number);

} // namespace tevorin
