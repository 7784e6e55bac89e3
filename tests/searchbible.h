#pragma once

// A small made-up Bible in USFM for the search of the verse texts: books
// that write U+200B between their words and one that writes none, a unit of
// an excluded word and a name written apart and as one, numerals, words that
// begin with others, and a verse in each Testament. Khmer-looking phrases
// made up for the tests.

#include "bytelists.h"
#include "scripture.h"

#include <vector>

namespace testsupport {

inline std::vector<tevorin::SourceFile> searchBible()
{
    return {
        {"gen.usfm", "\\id GEN\n\\c 1\n\\p\n"
                     "\\v 1 ពន្លឺ" ZW "ភ្លឺ" ZW "ចែងចាំង\n"
                     "\\v 2 ផ្កា" ZW "ភ្លឺ ពន្លឺ" ZW "ថ្ងៃ\n"
                     "\\v 3 ថ្ងៃ" ZW "ពន្លឺ" ZW "ផ្កាឈូក\n"
                     "\\c 2\n\\p\n"
                     "\\v 1 ព្រះ" ZW "យេស៊ូវ" ZW "គង់" ZW "នៅ" ZW "កោះ\n"
                     "\\v 2 ព្រះយេស៊ូវ" ZW "យាង" ZW "ទៅ ឆ្នាំ" ZW "១២\n"
                     "\\v 3 យេស៊ូវ" ZW "ភ្លឺ\n"},
        // No U+200B anywhere: its runs are cut into the words that the
        // other books write apart.
        {"exo.usfm", "\\id EXO\n\\c 1\n\\p\n\\v 1 ទឹកភ្លៀងហូរ ទឹកដោះស\n"},
        {"mat.usfm", "\\id MAT\n\\c 1\n\\p\n"
                     "\\v 1 ទឹក" ZW "ភ្លៀង" ZW "ហូរ\n"
                     "\\v 2 ទឹកដោះ" ZW "ស" ZW "ផ្កា\n"
                     "\\v 3 ពន្លឺ" ZW "ថ្ងៃ\n"},
    };
}

} // namespace testsupport
