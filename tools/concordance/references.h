#pragma once

// The references of the generated concordance: a Bible of the 66 books of
// the book table with a made-up verse count for each chapter and the psalms
// that have a heading, and for each entry its distinct references in
// canonical order, each given on one or more body lines.

#include "randomsource.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tevorin {

struct Chapter {
    int book;
    int number;
    int verses;
    int firstVerse; // index of its verse 1 among all verses
    bool heading;
};

// Every chapter of the book table with 10 to 40 verses, a psalm with 5 to
// 24, Psalm 119 with 176 and Psalm 117 with 2; 116 of the psalms have a
// heading.
class Bible {
public:
    explicit Bible(Random &r);

    int verses() const { return m_verses; }
    int bookVerses(int b) const { return m_bookFirstVerse[b] - m_bookFirstVerse[b - 1]; }
    int bookFirstVerse(int b) const { return m_bookFirstVerse[b - 1]; }
    const Chapter &chapter(int book, int number) const
    {
        return m_chapters[static_cast<std::size_t>(m_bookFirstChapter[book - 1] + number - 1)];
    }
    // The chapter that holds verse `index` of the whole Bible.
    const Chapter &chapterOf(int index) const;

private:
    std::vector<Chapter> m_chapters;
    std::vector<int> m_bookFirstVerse;
    std::vector<int> m_bookFirstChapter;
    int m_verses = 0;
};

// One distinct reference of an entry and how many body lines give it.
struct Reference {
    std::uint8_t book;
    std::uint8_t chapter;
    std::uint8_t verse; // 0 on a heading line
    std::uint16_t lines;

    std::uint32_t packed() const { return static_cast<std::uint32_t>(book) << 16 | chapter << 8 | verse; }
    bool operator<(const Reference &o) const { return packed() < o.packed(); }
};

// The references of entries of `sizes` body lines each, in canonical order.
// Of all body lines but each entry's first, `repeated` repeat the reference
// of the line before them; then `headingLines` references of a psalm's early
// verse move to its heading (verse 0), at most one per entry and psalm.
// Throws std::runtime_error when too few psalm verses are drawn for them.
std::vector<std::vector<Reference>> makeReferences(Random &r, const Bible &bible, const std::vector<unsigned> &sizes,
                                                   std::size_t repeated, std::size_t headingLines);

} // namespace tevorin
