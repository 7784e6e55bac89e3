#pragma once

// Reading the verse text of Bible books in USFM, one book per file.

#include "bookcodes.h"
#include "format.h"
#include "scripture.h"

#include <string_view>

namespace tevorin {

// Adds the books of one USFM file to `into`. Within a verse, whitespace runs
// become one U+0020, "~" a no-break space and "//" nothing; a paragraph or
// poetry marker parts the words on either side as a space does; notes, cross
// references, headings, sidebars (one without \esbe up to the next verse or
// chapter), the markers themselves and their attributes after "|" are left
// out, and the words of character markers kept, of unknown ones too. A
// milestone's attributes end with "\*", or without it after their last
// name="value" pair, at the latest at the next marker or the line's end.
// Throws SourceError for invalid UTF-8, a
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

} // namespace tevorin
