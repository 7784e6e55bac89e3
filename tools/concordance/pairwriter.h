#pragma once

// The two texts of the generated pair: the word list, and the concordance
// text with a header line and the body lines of each entry. Then the fixed
// figures of the shipped data, checked on the texts themselves.

#include "excerpts.h"
#include "randomsource.h"
#include "references.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tevorin {

// The words one a line, the lines parted by CR LF, no break after the last.
std::string writeList(const std::vector<std::string> &words);

// Which of the lines that repeat the reference of the line before them copy
// that line byte for byte, one flag each in text order: `count` of those
// whose line before gives neither book nor chapter.
std::vector<bool> chooseIdenticalLines(Random &r, const std::vector<std::vector<Reference>> &entries,
                                       std::size_t count);

class ConcWriter {
public:
    // Of `bodyLines` body lines in all, the first from the middle third on
    // whose reference fields take 20 bytes or more comes to exactly the
    // longest body line's length, 195 bytes; every other one stays below.
    ConcWriter(Random &r, const Vocabulary &vocabulary, std::size_t bodyLines);

    // The entry of `headword` with one body line for each line of its
    // references. A body line gives the book only when it differs from the
    // line before, the chapter and colon only when the book or chapter does.
    // `identical` (from chooseIdenticalLines) says which repeating lines copy
    // the line before; it moves on past this entry's repeating lines.
    void writeEntry(const std::string &headword, const std::vector<Reference> &refs,
                    std::vector<bool>::const_iterator &identical);

    std::string take() { return std::move(m_text); }

private:
    std::string excerpt(const std::string &marker, std::size_t prefixBytes);

    ExcerptWriter m_excerpts;
    std::size_t m_exactLine;
    bool m_exactDone = false;
    std::size_t m_line = 0;
    std::string m_text;
};

// Throws std::runtime_error, naming the figure and listing all of them, when
// the pair does not have the shape of the shipped data.
void checkShape(const std::string &list, const std::string &conc);

} // namespace tevorin
