/*
 * Finds the words in a run of Khmer letters and remembers the answer for each run.
 * WordFinder::wordsOf first asks OwnWords::cut for the best cover by the text's own words, then
 * hands the gaps to DictionaryBreaks, and last lets addUnitParts take an excluded word off the
 * front of a piece. Offsets in pieces, syllable starts and results count bytes from the start of
 * the run, so they pass between the steps without conversion.
 */
#include "wordsplit.h"

#include "khmerfold.h"
#include "khmertext.h"
#include "textruns.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace tevorin {

void OwnWords::add(std::string_view word)
{
    // m_longest bounds the search in cut, so it must not fall below the longest word held; a
    // duplicate cannot change it.
    if (m_words.insert(word).second)
        m_longest = std::max(m_longest, word.size());
}

void OwnWords::add(const OwnWords &other)
{
    m_words.insert(other.m_words.begin(), other.m_words.end());
    m_longest = std::max(m_longest, other.m_longest);
}

std::vector<Piece> OwnWords::cut(std::string_view run, const std::vector<std::size_t> &starts) const
{
    // The best cut of the run from each start on, worked out from the end.
    struct Best {
        std::size_t unknown; // syllables in no word of the set
        std::size_t words;
        std::size_t next; // the start after the first piece
        bool known;
    };
    // The last entry of starts is the end of the final syllable, so n counts syllables. starts
    // must not be empty, or the subtraction wraps.
    const std::size_t n = starts.size() - 1;
    std::vector<Best> best(n + 1, Best{0, 0, n, false});
    // Going backwards, best[j] is final for each j > i. With syllables a b c and the words "a",
    // "ab" and "bc", start 1 gets {0 unknown, 1 word} through "bc"; at start 0, "a" then gives (0,
    // 2), which beats "ab" with c uncovered, (1, 1). The cut is a|bc.
    for (std::size_t i = n; i-- > 0;) {
        // The fallback leaves syllable i uncovered, so there is a cut even when no word fits.
        Best b{best[i + 1].unknown + 1, best[i + 1].words, i + 1, false};
        for (std::size_t j = i + 1; j <= n && starts[j] - starts[i] <= m_longest; ++j) {
            if (!contains(run.substr(starts[i], starts[j] - starts[i])))
                continue;
            // A longer word wins a tie.
            if (std::make_pair(best[j].unknown, best[j].words + 1) <= std::make_pair(b.unknown, b.words))
                b = {best[j].unknown, best[j].words + 1, j, true};
        }
        best[i] = b;
    }

    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < n; i = best[i].next) {
        const Piece piece{starts[i], starts[best[i].next], best[i].known};
        // Neighbouring uncovered syllables are joined so that the dictionary gets the whole gap as
        // context, not single syllables.
        if (!piece.known && !pieces.empty() && !pieces.back().known)
            pieces.back().end = piece.end;
        else
            pieces.push_back(piece);
    }
    return pieces;
}

struct DictionaryBreaks::Iterator {
    std::unique_ptr<icu::BreakIterator> breaks;
};

DictionaryBreaks::DictionaryBreaks() : m_iterator(std::make_unique<Iterator>())
{
    UErrorCode status = U_ZERO_ERROR;
    m_iterator->breaks.reset(icu::BreakIterator::createWordInstance(icu::Locale("km"), status));
    if (U_FAILURE(status) || !m_iterator->breaks)
        throw std::runtime_error(std::string("ICU has no word break iterator for Khmer: ") + u_errorName(status));
}

DictionaryBreaks::~DictionaryBreaks() = default;

std::vector<std::size_t> DictionaryBreaks::inside(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    // Over the UTF-8 bytes themselves: the breaks come as byte offsets.
    icu::LocalUTextPointer utf8(utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status));
    icu::BreakIterator &breaks = *m_iterator->breaks;
    // The iterator reads the caller's bytes without a copy, and each call points the one shared
    // iterator at new text.
    breaks.setText(utf8.getAlias(), status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU's word breaks failed: ") + u_errorName(status));
    std::vector<std::size_t> inside;
    for (std::int32_t at = breaks.first(); at != icu::BreakIterator::DONE; at = breaks.next()) {
        // The iterator also reports both ends: breaks at 0, 6 and 12 of a 12-byte text give just
        // 6.
        if (at > 0 && static_cast<std::size_t>(at) < text.size())
            inside.push_back(static_cast<std::size_t>(at));
    }
    return inside;
}

WordFinder::WordFinder(const OwnWords &own, const std::unordered_set<std::string> &excluded, bool keepUnits)
    : m_own(own), m_excluded(excluded), m_keepUnits(keepUnits)
{}

WordFinder::~WordFinder() = default;

const RunWords &WordFinder::wordsOf(std::string_view run, bool separated)
{
    // The same run can read differently with and without separators, hence two caches. References
    // into an unordered_map survive rehashing, so a returned result stays valid after later calls.
    auto &read = m_read[separated ? 1 : 0];
    const auto found = read.find(run);
    if (found != read.end())
        return found->second;

    RunWords words;
    const std::vector<std::size_t> starts = syllableStarts(run);
    std::vector<Piece> pieces{{0, run.size(), true}};
    // Two starts mean a single syllable, which cannot be cut further.
    if (!separated && !m_own.contains(run) && starts.size() > 2) {
        pieces = m_own.cut(run, starts);
        cutWithDictionary(run, starts, pieces, words);
    }
    for (const Piece &piece : pieces)
        addUnitParts(run, starts, piece, words);
    return read.emplace(run, std::move(words)).first->second;
}

// Refines the uncovered pieces at ICU's breaks, passes known pieces through, and records how the
// run was split.
void WordFinder::cutWithDictionary(std::string_view run, const std::vector<std::size_t> &starts,
                                   std::vector<Piece> &pieces, RunWords &words)
{
    std::vector<Piece> cut;
    bool dictionary = false;
    for (const Piece &piece : pieces) {
        if (piece.known) {
            cut.push_back(piece);
            continue;
        }
        if (!m_dictionary)
            m_dictionary = std::make_unique<DictionaryBreaks>();
        std::size_t begin = piece.begin;
        // Breaks count from the piece's begin: a break at 6 in a piece beginning at 9 is byte 15
        // of the run, and is used if 15 is in starts.
        for (const std::size_t at : m_dictionary->inside(run.substr(piece.begin, piece.end - piece.begin))) {
            // Only between syllables.
            if (!std::binary_search(starts.begin(), starts.end(), piece.begin + at))
                continue;
            cut.push_back({begin, piece.begin + at, false});
            begin = piece.begin + at;
            dictionary = true;
        }
        cut.push_back({begin, piece.end, false});
    }
    pieces = std::move(cut);
    // A gap that ICU leaves whole does not count as a dictionary cut, and a run still in one piece
    // keeps Split::None.
    if (pieces.size() > 1)
        words.split = dictionary ? RunWords::Split::Dictionary : RunWords::Split::OwnWords;
}

void WordFinder::addUnitParts(std::string_view run, const std::vector<std::size_t> &starts, const Piece &piece,
                              RunWords &words) const
{
    if (!m_keepUnits) {
        const auto first = std::lower_bound(starts.begin(), starts.end(), piece.begin);
        const auto last = std::lower_bound(first, starts.end(), piece.end);
        // The longest excluded word in front first.
        for (auto at = last - 1; at > first; --at) {
            if (!m_excluded.count(foldKhmer(run.substr(piece.begin, *at - piece.begin))))
                continue;
            // The range includes *last, the piece's end, which cut needs as its final entry.
            const std::vector<Piece> rest = m_own.cut(run, std::vector<std::size_t>(at, last + 1));
            if (!std::all_of(rest.begin(), rest.end(), [](const Piece &p) { return p.known; }))
                continue;
            words.words.emplace_back(piece.begin, *at);
            for (const Piece &p : rest)
                words.words.emplace_back(p.begin, p.end);
            ++words.unitsSplit;
            return;
        }
    }
    words.words.emplace_back(piece.begin, piece.end);
}

} // namespace tevorin
