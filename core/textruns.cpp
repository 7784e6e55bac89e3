#include "textruns.h"

#include "concordanceformat.h"
#include "khmertext.h"

#include <algorithm>
#include <array>

namespace tevorin {

namespace {

// What a character is to the runs: a letter of a word, a Khmer digit or
// anything else, and its length in bytes.
struct CharacterClass {
    enum Kind : unsigned char { Other, Letter, Digit } kind;
    std::size_t length;
};

// Khmer text is almost all the three-byte characters U+1780 to U+17FF, told
// apart by a table; of the rest only the hyphen belongs to a run.
CharacterClass classAt(std::string_view text, std::size_t pos)
{
    static const auto kKhmer = [] {
        std::array<CharacterClass::Kind, 0x80> kinds{};
        for (char32_t c = 0x1780; c < 0x1800; ++c)
            kinds[c - 0x1780] = isKhmerDigit(c)      ? CharacterClass::Digit
                                : isWordCharacter(c) ? CharacterClass::Letter
                                                     : CharacterClass::Other;
        return kinds;
    }();
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (byte(pos) == 0xE1 && pos + 2 < text.size() && (byte(pos + 1) == 0x9E || byte(pos + 1) == 0x9F)
        && (byte(pos + 2) & 0xC0) == 0x80)
        return {kKhmer[((byte(pos + 1) & 1u) << 6) | (byte(pos + 2) & 0x3Fu)], 3};
    if (byte(pos) < 0x80)
        return {byte(pos) == '-' ? CharacterClass::Letter : CharacterClass::Other, 1};
    return {CharacterClass::Other, decodeAt(text, pos).length};
}

// Splits a run of letters at its punctuation hyphens and adds the pieces.
void addLetterPieces(std::string_view text, std::size_t begin, std::size_t end, std::vector<Run> &runs)
{
    std::size_t pos = begin;
    while (pos < end) {
        while (pos < end && text[pos] == '-')
            ++pos;
        std::size_t stop = text.find("--", pos);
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
    appendRuns(text, runs);
    return runs;
}

void appendRuns(std::string_view text, std::vector<Run> &runs)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const CharacterClass first = classAt(text, pos);
        if (first.kind == CharacterClass::Other) {
            pos += first.length;
            continue;
        }
        const std::size_t begin = pos;
        std::size_t characters = 0;
        for (CharacterClass next = first; next.kind == first.kind; next = classAt(text, pos)) {
            pos += next.length;
            ++characters;
            if (pos >= text.size())
                break;
        }
        if (first.kind == CharacterClass::Letter) {
            addLetterPieces(text, begin, pos, runs);
        } else {
            const bool numeral = characters <= kMaxNumeralDigits && decodeAt(text, begin).cp != kKhmerDigitZero;
            runs.push_back({begin, pos, numeral ? RunKind::Numeral : RunKind::NoWord});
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
