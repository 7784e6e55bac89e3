#include "references.h"

#include "concordanceformat.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

namespace tevorin {

namespace {

// Tuned so that the book and chapter fields come out as often as in the
// shipped data: a word keeps to a few books and returns to its chapters.
constexpr unsigned kHomeBookPerMille = 650;
// Tried before the home book chance, which thus applies to the other 960 in a thousand draws:
// about 624 go to a home book once a first verse is there.
constexpr unsigned kSameChapterPerMille = 40;

class ReferenceSampler {
public:
    ReferenceSampler(Random &r, const Bible &bible) : m_r(r), m_bible(bible) {}

    // `count` distinct verses in canonical order, most of them from a few
    // home books, some near a verse drawn before.
    std::vector<Reference> sample(std::size_t count)
    {
        std::vector<int> homes;
        const int homeBooks = 1 + static_cast<int>(m_r.below(3)) + static_cast<int>(count / 150);
        for (int h = 0; h < homeBooks; ++h)
            homes.push_back(
                m_bible.chapterOf(static_cast<int>(m_r.below(static_cast<std::uint64_t>(m_bible.verses())))).book);

        std::vector<Reference> refs;
        std::unordered_set<std::uint32_t> seen;
        int misses = 0;
        while (refs.size() < count) {
            Reference ref{};
            // Long stuck on references taken already: any verse.
            const bool stuck = misses > 30;
            if (!stuck && !refs.empty() && m_r.chance(kSameChapterPerMille)) {
                const Reference &near = refs[m_r.below(refs.size())];
                ref = near;
                ref.verse = static_cast<std::uint8_t>(m_r.between(1, m_bible.chapter(near.book, near.chapter).verses));
            } else if (!stuck && m_r.chance(kHomeBookPerMille)) {
                const int b = homes[m_r.below(homes.size())];
                ref = at(m_bible.bookFirstVerse(b)
                         + static_cast<int>(m_r.below(static_cast<std::uint64_t>(m_bible.bookVerses(b)))));
            } else {
                ref = at(static_cast<int>(m_r.below(static_cast<std::uint64_t>(m_bible.verses()))));
            }
            if (seen.insert(ref.packed()).second) {
                refs.push_back(ref);
                misses = 0;
            } else {
                ++misses;
            }
        }
        std::sort(refs.begin(), refs.end());
        return refs;
    }

private:
    Reference at(int verseIndex) const
    {
        const Chapter &c = m_bible.chapterOf(verseIndex);
        return {static_cast<std::uint8_t>(c.book), static_cast<std::uint8_t>(c.number),
                static_cast<std::uint8_t>(verseIndex - c.firstVerse + 1), 1};
    }

    Random &m_r;
    const Bible &m_bible;
};

} // namespace

Bible::Bible(Random &r)
{
    std::vector<int> psalms;
    for (int b = 1; b <= kBookCount; ++b) {
        m_bookFirstVerse.push_back(m_verses);
        m_bookFirstChapter.push_back(static_cast<int>(m_chapters.size()));
        for (int c = 1; c <= book(b).chapters; ++c) {
            // Drawn for Psalms 117 and 119 too, though replaced below, so the fixed counts do not
            // shift the random sequence.
            int verses = b == kPsalms ? r.between(5, 24) : r.between(10, 40);
            if (b == kPsalms && c == 119)
                verses = kMaxVerse;
            if (b == kPsalms && c == 117)
                verses = 2;
            if (b == kPsalms)
                psalms.push_back(static_cast<int>(m_chapters.size()));
            m_chapters.push_back({b, c, verses, m_verses, false});
            m_verses += verses;
        }
    }
    // An end entry after the last book, so that bookVerses() can subtract for that book as well.
    m_bookFirstVerse.push_back(m_verses);
    m_bookFirstChapter.push_back(static_cast<int>(m_chapters.size()));
    // A partial shuffle: step i swaps a random one of the remaining psalms into place i, so the
    // 116 marked are distinct. The list must hold at least that many.
    for (std::size_t i = 0; i < 116; ++i) {
        std::swap(psalms[i], psalms[i + r.below(psalms.size() - i)]);
        m_chapters[static_cast<std::size_t>(psalms[i])].heading = true;
    }
}

const Chapter &Bible::chapterOf(int index) const
{
    // Finds the first chapter that starts after `index` and steps back one. If the second chapter
    // starts at 25, index 24 gives the first and 25 the second. A negative index has no chapter to
    // step back to.
    const auto it = std::upper_bound(m_chapters.begin(), m_chapters.end(), index,
                                     [](int i, const Chapter &c) { return i < c.firstVerse; });
    return *std::prev(it);
}

// The references of every entry: repeated references first chosen among all
// body lines, then distinct verses drawn, then some psalm verses moved into
// the psalm's heading.
std::vector<std::vector<Reference>> makeReferences(Random &r, const Bible &bible, const std::vector<unsigned> &sizes,
                                                   std::size_t repeated, std::size_t headingLines)
{
    std::size_t candidates = 0;
    // Each size must be at least 1, as n - 1 would wrap for 0.
    for (unsigned n : sizes)
        candidates += n - 1;
    Selection repeats(repeated, candidates);
    ReferenceSampler sampler(r, bible);

    std::vector<std::vector<Reference>> entries;
    entries.reserve(sizes.size());
    for (unsigned n : sizes) {
        // A repeat lengthens the last reference, anything else starts a new one. Five lines with
        // the picks no, yes, yes, no give {1, 3, 1}: three verses to draw, five lines in sum.
        std::vector<std::uint16_t> lines{1};
        for (unsigned i = 1; i < n; ++i) {
            if (repeats.next(r))
                ++lines.back();
            else
                lines.push_back(1);
        }
        std::vector<Reference> refs = sampler.sample(lines.size());
        for (std::size_t i = 0; i < refs.size(); ++i)
            refs[i].lines = lines[i];
        entries.push_back(std::move(refs));
    }

    // Heading lines: at most one per entry and psalm, from an early verse
    // given on one line only, so no other count moves.
    const auto eligible = [&](const std::vector<Reference> &refs, std::size_t i) {
        const Reference &ref = refs[i];
        if (ref.book != kPsalms || ref.verse > 3 || ref.lines != 1 || !bible.chapter(ref.book, ref.chapter).heading)
            return false;
        // The references are sorted, so those of one psalm stand together and the look back can
        // stop at the first other chapter. With verse 1 on two lines and verses 2 and 3 on one
        // each, only verse 2 is eligible.
        for (std::size_t j = i; j-- > 0 && refs[j].chapter == ref.chapter && refs[j].book == ref.book;) {
            if (refs[j].lines == 1 && refs[j].verse <= 3)
                return false; // an earlier candidate of the same psalm
        }
        return true;
    };
    std::size_t headingCandidates = 0;
    for (const auto &refs : entries) {
        for (std::size_t i = 0; i < refs.size(); ++i)
            headingCandidates += eligible(refs, i);
    }
    if (headingCandidates < headingLines)
        throw std::runtime_error("references: too few psalm verses for the heading lines");
    Selection headings(headingLines, headingCandidates);
    for (auto &refs : entries) {
        std::vector<std::size_t> chosen;
        for (std::size_t i = 0; i < refs.size(); ++i) {
            if (eligible(refs, i) && headings.next(r))
                chosen.push_back(i);
        }
        for (std::size_t i : chosen)
            refs[i].verse = 0;
        // Verse 0 can now stand after an earlier verse of its psalm that was given on several
        // lines, so canonical order has to be restored.
        if (!chosen.empty())
            std::sort(refs.begin(), refs.end());
    }
    return entries;
}

} // namespace tevorin
