/*
 * Makes excerpts by trial: write and writeExactly call attempt again and again and keep the first
 * text whose size suits, rather than mending one that misses. An attempt shares out characters and
 * bytes between the two sides, and left and right fill them with random tokens and separators from
 * the marker outward. Words come from a Vocabulary by weight. The draws, words included, come from
 * the one Random the writer refers to, so their order decides the text.
 */
#include "excerpts.h"

#include "concordanceformat.h"
#include "excludedwords.h"
#include "khmertext.h"

#include <algorithm>
#include <stdexcept>

namespace tevorin {

namespace {

// Tuned so that the concordance text comes to its size.
constexpr int kShortestTarget = 27;

} // namespace

Vocabulary::Vocabulary(const std::vector<std::string> &words, const std::vector<unsigned> &weights)
{
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        total += weights[i];
        m_words.push_back(words[i]);
        m_cumulative.push_back(total);
    }
    // The excluded words are among the most frequent of all.
    const std::uint32_t each = total / 70;
    // The share is fixed before this loop, so the excluded words weigh the same. Weights summing
    // to 7000 give each 100; a sum below 70 gives 0.
    for (std::string_view word : excludedWordList()) {
        total += each;
        m_words.emplace_back(word);
        m_cumulative.push_back(total);
    }
}

const std::string &Vocabulary::pick(Random &r) const
{
    const std::uint32_t x = r.below(m_cumulative.back());
    // The first total greater than x marks the word. Weights 3, 0, 2 give totals 3, 3, 5: x = 2
    // picks the first word, x = 3 the third, and weight 0 is passed over.
    const auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), x);
    return m_words[static_cast<std::size_t>(it - m_cumulative.begin())];
}

struct ExcerptWriter::Piece {
    std::string text;
    std::size_t characters = 0;

    void add(std::string_view s)
    {
        text += s;
        characters += countCharacters(s);
    }
};

std::string ExcerptWriter::write(std::string_view marker, std::size_t minBytes, std::size_t maxBytes)
{
    // Nothing limits the number of tries, so some excerpt must be able to meet the caller's
    // bounds.
    for (;;) {
        const std::size_t target = static_cast<std::size_t>(m_r.between(kShortestTarget, kContextCharacters));
        std::string text = attempt(marker, target, m_r.below(100), maxBytes);
        if (text.size() >= minBytes && countCharacters(text) >= 4)
            return text;
    }
}

std::string ExcerptWriter::writeExactly(std::string_view marker, std::size_t bytes)
{
    for (int tries = 0; tries < 100000; ++tries) {
        std::string text = attempt(marker, kContextCharacters, 50, bytes);
        if (text.size() == bytes)
            return text;
    }
    throw std::runtime_error("excerpts: no excerpt of " + std::to_string(bytes) + " bytes");
}

ExcerptWriter::Join ExcerptWriter::join()
{
    const unsigned x = m_r.below(1000);
    return x < 700 ? Join::Word : x < 930 ? Join::Phrase : x < 985 ? Join::Sentence : Join::Joiner;
}

std::string ExcerptWriter::token()
{
    const unsigned x = m_r.below(1000);
    // The word is drawn even when a number or a dash is returned, so every call uses up this draw.
    const std::string &w = m_vocabulary.pick(m_r);
    if (x < 20)
        return w + std::string(kZeroWidthJoiner) + "ៗ";
    if (x < 35)
        return "«" + std::string(kZeroWidthJoiner) + w + std::string(kZeroWidthJoiner) + "»";
    if (x < 45)
        return "(" + std::string(kZeroWidthJoiner) + w + std::string(kZeroWidthJoiner) + ")";
    if (x < 60)
        return khmerNumber(1 + m_r.below(300));
    if (x < 65)
        return "—";
    if (x < 72)
        return w + "៖";
    return w;
}

std::string ExcerptWriter::separator(Join j)
{
    switch (j) {
    case Join::Word:
        return std::string(kZeroWidthSpace);
    case Join::Phrase:
        return " ";
    case Join::Sentence:
        return std::string(kNoBreakSpace) + "។ ";
    // Joiner has a form of its own only beside the marker; between two tokens it equals Word.
    case Join::Joiner:
        return std::string(kZeroWidthSpace);
    }
    return std::string(kZeroWidthSpace);
}

bool ExcerptWriter::fits(const Piece &side, const std::string &piece, std::size_t characters, std::size_t bytes)
{
    return side.text.size() + piece.size() <= bytes && side.characters + countCharacters(piece) <= characters;
}

// Text after the marker: the one space that the rule puts beside it, then
// tokens outward.
ExcerptWriter::Piece ExcerptWriter::right(std::size_t characters, std::size_t bytes)
{
    Piece side;
    std::string piece;
    switch (join()) {
    case Join::Word:
        piece = " " + std::string(kZeroWidthSpace) + token();
        break;
    case Join::Phrase:
        piece = std::string(kNoBreakSpace) + token();
        break;
    case Join::Sentence:
        piece = std::string(kNoBreakSpace) + "។ " + token();
        break;
    case Join::Joiner:
        piece = " " + std::string(kZeroWidthJoiner) + (m_r.chance(500) ? "ៗ" : "»");
        break;
    }
    // The first piece that does not fit ends the side. No shorter one is tried, and a token is
    // never cut.
    while (fits(side, piece, characters, bytes)) {
        side.add(piece);
        piece = separator(join()) + token();
    }
    const std::string khan = std::string(kNoBreakSpace) + "។";
    // The closing ។ needs text before it, or it would stand directly beside the marker.
    if (!side.text.empty() && m_r.chance(250) && fits(side, khan, characters, bytes))
        side.add(khan);
    return side;
}

// Text before the marker, built outward from it and then put in reading
// order.
ExcerptWriter::Piece ExcerptWriter::left(std::size_t characters, std::size_t bytes)
{
    Piece outward;
    std::vector<std::string> parts;
    std::string part;
    switch (join()) {
    case Join::Word:
        part = token() + std::string(kZeroWidthSpace) + " ";
        break;
    case Join::Phrase:
        part = token() + std::string(kNoBreakSpace);
        break;
    case Join::Sentence:
        part = token() + std::string(kNoBreakSpace) + "។" + std::string(kNoBreakSpace);
        break;
    case Join::Joiner:
        part = "«" + std::string(kZeroWidthJoiner) + " ";
        break;
    }
    while (fits(outward, part, characters, bytes)) {
        outward.add(part);
        parts.push_back(std::move(part));
        part = token() + separator(join());
    }
    // Whole parts are reversed, so each token stays ahead of its own separator: "B " then "A "
    // becomes "A B ".
    Piece side;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        side.add(*it);
    return side;
}

std::string ExcerptWriter::attempt(std::string_view marker, std::size_t target, unsigned placement,
                                   std::size_t maxBytes)
{
    // The marker counts as 2 characters. A placement below 8 empties the left side, 8 to 15 offers
    // it all the room, and higher values split at random.
    const std::size_t room = target - 2;
    std::size_t leftCharacters;
    if (placement < 8)
        leftCharacters = 0;
    else if (placement < 16)
        leftCharacters = room;
    else
        leftCharacters = m_r.below(room + 1);
    leftCharacters = std::min(leftCharacters, kContextSideCharacters);
    // A target of 61 leaves room for 59: a left side offered all of it is capped at 49, and the
    // right gets 10.
    const std::size_t rightCharacters = std::min(room - std::min(room, leftCharacters), kContextSideCharacters);
    const std::size_t bytes = std::min(maxBytes, kContextBytes) - marker.size();

    // The left side's bytes follow its share of the characters: of 171 bytes, 49 characters out of
    // 59 may use 142. Bytes it leaves unused pass to the right.
    const Piece before = left(leftCharacters, bytes * leftCharacters / std::max<std::size_t>(room, 1));
    const Piece after = right(rightCharacters, bytes - before.text.size());
    return before.text + std::string(marker) + after.text;
}

} // namespace tevorin
