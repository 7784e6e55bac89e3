/*
 * Finds runs of letters and of Khmer digits in a text and the places where a letter run may be
 * cut. findRuns() scans from left to right, judges digit runs on the spot and gives letter runs to
 * addLetterPieces(), which trims hyphens and has classifyLetters() judge each piece. Those offsets
 * count bytes of the whole text, whereas syllableStarts() counts from the start of the run it is
 * given.
 */
#include "textruns.h"

#include "concordanceformat.h"
#include "khmertext.h"

#include <algorithm>

namespace tevorin {

namespace {

// Splits a run of letters at its punctuation hyphens and adds the pieces.
void addLetterPieces(std::string_view text, std::size_t begin, std::size_t end, std::vector<Run> &runs)
{
    std::size_t pos = begin;
    while (pos < end) {
        // With letters for a, b and c, "-a-b--c" gives "a-b" at [1, 4) and "c" at [6, 7). After
        // this skip no hyphen stands at pos, so the search below stops further on and the loop
        // advances.
        while (pos < end && text[pos] == '-')
            ++pos;
        std::size_t stop = text.find("--", pos);
        // The search covers the whole text, so it may find a pair beyond this run or none at all;
        // both are cut back to the run's end.
        stop = std::min(stop, end);
        std::size_t last = stop;
        while (last > pos && text[last - 1] == '-')
            --last;
        if (last > pos)
            runs.push_back({pos, last, classifyLetters(text.substr(pos, last - pos))});
        pos = stop;
    }
}

} // namespace

RunKind classifyLetters(std::string_view run)
{
    // Decoding at 0 reads the first byte, so the run must not be empty; addLetterPieces() passes
    // on non-empty pieces only.
    if (!isWordInitial(decodeAt(run, 0).cp) || run.size() < kMinWordBytes || run.size() > kMaxWordBytes)
        return RunKind::NoWord;
    if (static_cast<std::size_t>(std::count(run.begin(), run.end(), '-')) > kMaxWordHyphens
        || countCharacters(run) > kMaxWordCharacters)
        return RunKind::NoWord;
    return RunKind::Word;
}

std::vector<Run> findRuns(std::string_view text)
{
    std::vector<Run> runs;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Decoded d = decodeAt(text, pos);
        const bool digit = isKhmerDigit(d.cp);
        if (!digit && !isWordCharacter(d.cp)) {
            pos += d.length;
            continue;
        }
        const std::size_t begin = pos;
        std::size_t characters = 0;
        while (pos < text.size()) {
            const Decoded next = decodeAt(text, pos);
            if (digit ? !isKhmerDigit(next.cp) : !isWordCharacter(next.cp))
                break;
            pos += next.length;
            ++characters;
        }
        if (!digit) {
            addLetterPieces(text, begin, pos, runs);
        } else {
            // The limit counts characters, not bytes: a Khmer digit takes three bytes in UTF-8, so
            // four digits span 12.
            const bool numeral = characters <= kMaxNumeralDigits && decodeAt(text, begin).cp != kKhmerDigitZero;
            runs.push_back({begin, pos, numeral ? RunKind::Numeral : RunKind::NoWord});
        }
    }
    return runs;
}

std::vector<std::size_t> syllableStarts(std::string_view run)
{
    std::vector<std::size_t> starts{0};
    char32_t before = 0;
    for (std::size_t pos = 0; pos < run.size();) {
        const Decoded d = decodeAt(run, pos);
        const bool letter = isKhmerConsonant(d.cp) || isKhmerIndependentVowel(d.cp);
        // In "ខ្មែរ" the ម at byte 6 follows a COENG and opens nothing, while the រ at 12 does, so
        // the result is 0, 12, 15. An empty run gives 0 alone.
        if (pos > 0 && letter && before != kCoeng && before != '-')
            starts.push_back(pos);
        before = d.cp;
        pos += d.length;
    }
    if (!run.empty())
        starts.push_back(run.size());
    return starts;
}

} // namespace tevorin
