#pragma once

// The made-up Bible of usfmbible.h in the other formats the program reads,
// converted from its USFM, so that a test and a benchmark can compare what
// the three give. Only the markers that writeUsfmBible writes are known (\id,
// \h, \toc1, \mt1, \c, \d, \s1, \p, \q1, \q2, \v, \f and \x with their parts,
// \nd); any other throws std::invalid_argument.

#include "scripture.h"

#include <vector>

namespace tevorin {

// One USX file a book, "01GEN.usx" to "66REV.usx": the books of odd number
// in USX 3, each verse and chapter a milestone with sid and eid, the others
// in USX 2, without eid.
std::vector<SourceFile> usxFromUsfm(const std::vector<SourceFile> &books);

// The books in one OSIS file, "bible.osis.xml": chapters and verses as
// containers, and in the psalms and every third book as sID and eID
// milestones; poetry in <lg> and <l>, the psalms' titles as
// <title type="psalm" canonical="true">.
SourceFile osisFromUsfm(const std::vector<SourceFile> &books);

} // namespace tevorin
