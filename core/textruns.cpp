#include "textruns.h"

#include "concordanceformat.h"
#include "khmertext.h"

#include <algorithm>
#include <array>

namespace tevorin {

namespace {

// What a character is to the runs: a letter of a word, a Khmer digit or
// anything else.
enum class Class : unsigned char { Other, Letter, Digit };

// Khmer text is almost all the three-byte characters U+1780 to U+17FF, told
// apart by a table; of the rest only the hyphen belongs to a run.
const std::array<Class, 0x80> kKhmerClasses = [] {
    std::array<Class, 0x80> classes{};
    for (char32_t c = 0x1780; c < 0x1800; ++c)
        classes[c - 0x1780] = isKhmerDigit(c) ? Class::Digit : isWordCharacter(c) ? Class::Letter : Class::Other;
    return classes;
}();

// The class of the character at `pos`; moves `pos` past it. U+2000 to
// U+203F, U+200B among them, are told from their bytes too.
inline Class classAt(std::string_view text, std::size_t &pos)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const unsigned char first = bytes[pos];
    if (first < 0x80) {
        ++pos;
        return first == '-' ? Class::Letter : Class::Other;
    }
    if (pos + 2 < text.size() && (bytes[pos + 2] & 0xC0) == 0x80) {
        if (first == 0xE1 && (bytes[pos + 1] & 0xFE) == 0x9E) {
            const Class c = kKhmerClasses[((bytes[pos + 1] & 1u) << 6) | (bytes[pos + 2] & 0x3Fu)];
            pos += 3;
            return c;
        }
        if (first == 0xE2 && bytes[pos + 1] == 0x80) {
            pos += 3;
            return Class::Other;
        }
    }
    pos += decodeAt(text, pos).length;
    return Class::Other;
}

// Whether a run of letters of so many characters and hyphens is a word of
// the list's grammar.
RunKind classifyCounted(std::string_view run, std::size_t characters, std::size_t hyphens)
{
    if (!isWordInitial(decodeAt(run, 0).cp) || run.size() < kMinWordBytes || run.size() > kMaxWordBytes)
        return RunKind::NoWord;
    if (hyphens > kMaxWordHyphens || characters > kMaxWordCharacters)
        return RunKind::NoWord;
    return RunKind::Word;
}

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
    return classifyCounted(run, countCharacters(run),
                           static_cast<std::size_t>(std::count(run.begin(), run.end(), '-')));
}

std::vector<Run> findRuns(std::string_view text)
{
    std::vector<Run> runs;
    appendRuns(text, runs);
    return runs;
}

void appendRuns(std::string_view text, std::vector<Run> &runs)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t begin = pos;
        const Class first = classAt(text, pos);
        if (first == Class::Other)
            continue;
        std::size_t characters = 1;
        bool hyphen = text[begin] == '-';
        for (std::size_t next = pos; next < text.size() && classAt(text, next) == first; pos = next) {
            ++characters;
            hyphen = hyphen || text[pos] == '-';
        }
        if (first == Class::Digit) {
            const bool numeral = characters <= kMaxNumeralDigits && decodeAt(text, begin).cp != kKhmerDigitZero;
            runs.push_back({begin, pos, numeral ? RunKind::Numeral : RunKind::NoWord});
        } else if (hyphen) {
            addLetterPieces(text, begin, pos, runs);
        } else {
            runs.push_back({begin, pos, classifyCounted(text.substr(begin, pos - begin), characters, 0)});
        }
    }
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
