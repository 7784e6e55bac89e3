#pragma once

// A made-up Bible in USFM at full size, for measuring the concordance
// builder: the 66 books of the book table, about 31,000 verses, Khmer-looking
// running text with U+200B between words.

#include "builder.h"

#include <vector>

namespace tevorin {

// One file per book, "01GEN.usfm" to "66REV.usfm": \id, \h, \toc1 and \mt1,
// then each chapter with \c, its paragraphs (\p, or \q1 and \q2 in the
// psalms), now and then a section heading \s1, a footnote \f…\f*, a cross
// reference \x…\x* or a character marker \nd…\nd*, and a psalm's title \d
// before its verse 1. The words are those of the generated word list at its
// frequencies, with the excluded words among them. The same bytes on every
// run and machine.
std::vector<SourceFile> writeUsfmBible();

} // namespace tevorin
