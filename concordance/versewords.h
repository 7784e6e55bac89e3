#pragma once

// The search index of a concordance's verse texts, their words found as the
// builder finds them.

#include "searchindex.h"
#include "versetexts.h"

namespace tevorin {

// Indexes the verses of `verses` for searching, in canonical order. Their
// words are found as buildPair finds them: a book whose verse text holds
// U+200B writes its words apart, and its runs of letters are its words; in
// the other books a run is cut into the words those books write apart and,
// where none fits, at the breaks of ICU's dictionary. A unit of an excluded
// word and such words is read as its parts. Numerals are words too, and so
// are the runs that the builder leaves out as no word. Throws
// std::runtime_error when ICU has no word breaks for Khmer and a run needs
// them.
SearchIndex indexVerseWords(const VerseTexts &verses);

} // namespace tevorin
