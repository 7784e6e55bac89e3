/*
 * Cuts the context of one occurrence out of its verse: whole pieces of text on either side of a
 * marker, which is the occurrence's first character and a full stop. leftSide and rightSide first
 * list the places where each side may end, with the cost of reaching them. makeContext then takes
 * cuts from the two lists in turn while the total keeps to the limits, and joins the text they
 * enclose. Positions are byte offsets into the UTF-8 verse.
 */
#include "excerpt.h"

#include "format.h"

#include <vector>

namespace tevorin {

namespace {

// What separates the pieces an excerpt is cut into.
bool isSeparator(char32_t c)
{
    return c == ' ' || c == kNbsp || c == kZwsp;
}

// Where one side of an excerpt may end, with the side's size: the text up to
// there and the space beside the marker.
struct Cut {
    // The first byte kept on the left side, one past the last byte kept on the right. The sizes
    // run from the marker outwards, so a farther cut replaces a nearer one instead of adding to
    // it.
    std::size_t pos;
    std::size_t characters;
    std::size_t bytes;
};

struct Side {
    std::vector<Cut> cuts; // nearest first
    std::string_view space;
};

// U+0020 before U+200B, U+200D or U+00A0, U+00A0 before visible text.
std::string_view spaceBeside(char32_t beyond)
{
    return beyond == kZwsp || beyond == kZwj || beyond == kNbsp ? std::string_view(" ") : kNoBreakSpace;
}

Side leftSide(std::string_view verse, std::size_t begin)
{
    Side side;
    std::size_t inner = begin;
    // Plain spaces next to the occurrence are dropped, as `space` takes their place.
    while (inner > 0 && verse[inner - 1] == ' ')
        --inner;
    if (inner == 0)
        return side;
    side.space = spaceBeside(decodeBefore(verse, inner).cp);
    std::size_t pos = inner;
    // Starts at 1 for the space beside the marker, which leaves 48 characters of verse within the
    // limit of 49.
    std::size_t characters = 1;
    while (pos > 0) {
        const Decoded d = decodeBefore(verse, pos);
        if (!isContextCharacter(d.cp) || ++characters > kContextSideCharacters)
            break;
        pos -= d.length;
        // A cut needs a visible character with a separator or the verse's start before it, so no
        // excerpt begins with a separator or inside a piece. With "កខ គ " before the occurrence,
        // the cuts are {7, 2, 5} and {0, 5, 12}.
        if (!isSeparator(d.cp) && (pos == 0 || isSeparator(decodeBefore(verse, pos).cp)))
            side.cuts.push_back({pos, characters, inner - pos + side.space.size()});
    }
    return side;
}

// Mirrors leftSide, walking forwards from `end`, the first byte after the occurrence.
Side rightSide(std::string_view verse, std::size_t end)
{
    Side side;
    std::size_t inner = end;
    while (inner < verse.size() && verse[inner] == ' ')
        ++inner;
    if (inner == verse.size())
        return side;
    side.space = spaceBeside(decodeAt(verse, inner).cp);
    std::size_t pos = inner;
    std::size_t characters = 1;
    while (pos < verse.size()) {
        const Decoded d = decodeAt(verse, pos);
        if (!isContextCharacter(d.cp) || ++characters > kContextSideCharacters)
            break;
        pos += d.length;
        if (!isSeparator(d.cp) && (pos == verse.size() || isSeparator(decodeAt(verse, pos).cp)))
            side.cuts.push_back({pos, characters, pos - inner + side.space.size()});
    }
    return side;
}

} // namespace

// A character refused here stops the walk on its side, and the piece touching it gets no cut. The
// full stop is refused, so neither side brings in one of its own.
bool isContextCharacter(char32_t c)
{
    if (c >= 0x1780 && c <= 0x17DD)
        return c != 0x17B4 && c != 0x17B5; // invisible, not to be used
    if (isKhmerDigit(c) || (c >= 0x17F0 && c <= 0x17F9))
        return true;
    switch (c) {
    case ' ':
    case kNbsp:
    case kZwsp:
    case kZwj:
    case '(':
    case ')':
    case 0x00AB: // «
    case 0x00BB: // »
    case 0x2014: // —
    case '-':
    case ':':
        return true;
    default:
        return false;
    }
}

// `begin` must lie inside the verse. When no cut fits, the text is the marker alone, two
// characters, even if that exceeds `byteBudget`.
Context makeContext(std::string_view verse, std::size_t begin, std::size_t end, std::size_t byteBudget)
{
    const std::string_view letter = verse.substr(begin, decodeAt(verse, begin).length);
    const std::size_t markerBytes = letter.size() + 1;
    const Side left = leftSide(verse, begin);
    const Side right = rightSide(verse, end);

    // Whole pieces, one side after the other, as long as they fit.
    const Cut none{0, 0, 0};
    // The farthest cut taken on each side; the address of `none` marks a side left empty.
    const Cut *l = &none;
    const Cut *r = &none;
    std::size_t nextLeft = 0, nextRight = 0;
    bool leftOpen = !left.cuts.empty(), rightOpen = !right.cuts.empty();
    // A side closes at its first cut that does not fit or when its cuts run out, and the other
    // then gets every turn.
    for (bool leftTurn = true; leftOpen || rightOpen; leftTurn = !leftTurn) {
        const bool onLeft = leftTurn ? leftOpen : !rightOpen;
        const Cut &next = onLeft ? left.cuts[nextLeft] : right.cuts[nextRight];
        const Cut &other = onLeft ? *r : *l;
        // The 2 is the marker's letter and full stop: 30 characters on one side allow 29 on the
        // other, since 30 + 2 + 29 is 61.
        const bool fits = next.characters + 2 + other.characters <= kContextCharacters
                          && next.bytes + markerBytes + other.bytes <= byteBudget;
        if (onLeft) {
            if (fits)
                l = &next;
            leftOpen = fits && ++nextLeft < left.cuts.size();
        } else {
            if (fits)
                r = &next;
            rightOpen = fits && ++nextRight < right.cuts.size();
        }
    }

    Context context;
    context.characters = l->characters + 2 + r->characters;
    std::string &text = context.text;
    text.reserve(l->bytes + markerBytes + r->bytes);
    if (l != &none) {
        text.append(verse.substr(l->pos, l->bytes - left.space.size()));
        text.append(left.space);
    }
    text.append(letter);
    text += '.';
    if (r != &none) {
        text.append(right.space);
        // Finds where the right side's text starts: pos 40 with 12 bytes, 2 of them the space,
        // gives 30.
        const std::size_t inner = r->pos - (r->bytes - right.space.size());
        text.append(verse.substr(inner, r->pos - inner));
    }
    return context;
}

} // namespace tevorin
