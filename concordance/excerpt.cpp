#include "excerpt.h"

#include "concordanceformat.h"
#include "khmertext.h"

#include <array>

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
    std::size_t pos;
    std::size_t characters;
    std::size_t bytes;
};

// Each cut takes at least one character more than the one before.
struct Side {
    std::array<Cut, kContextSideCharacters> cuts; // nearest first
    std::size_t count = 0;
    std::string_view space;

    void add(const Cut &cut) { cuts[count++] = cut; }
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
    while (inner > 0 && verse[inner - 1] == ' ')
        --inner;
    if (inner == 0)
        return side;
    Decoded d = decodeBefore(verse, inner);
    side.space = spaceBeside(d.cp);
    std::size_t pos = inner;
    std::size_t characters = 1;
    while (pos > 0 && isContextCharacter(d.cp) && ++characters <= kContextSideCharacters) {
        pos -= d.length;
        const Decoded before = pos > 0 ? decodeBefore(verse, pos) : Decoded{kZwsp, 0};
        if (!isSeparator(d.cp) && isSeparator(before.cp))
            side.add({pos, characters, inner - pos + side.space.size()});
        d = before;
    }
    return side;
}

Side rightSide(std::string_view verse, std::size_t end)
{
    Side side;
    std::size_t inner = end;
    while (inner < verse.size() && verse[inner] == ' ')
        ++inner;
    if (inner == verse.size())
        return side;
    Decoded d = decodeAt(verse, inner);
    side.space = spaceBeside(d.cp);
    std::size_t pos = inner;
    std::size_t characters = 1;
    while (pos < verse.size() && isContextCharacter(d.cp) && ++characters <= kContextSideCharacters) {
        pos += d.length;
        const Decoded after = pos < verse.size() ? decodeAt(verse, pos) : Decoded{kZwsp, 0};
        if (!isSeparator(d.cp) && isSeparator(after.cp))
            side.add({pos, characters, pos - inner + side.space.size()});
        d = after;
    }
    return side;
}

} // namespace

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

std::size_t appendContext(std::string &out, std::string_view verse, std::size_t begin, std::size_t end,
                          std::size_t byteBudget)
{
    const std::string marker = contextMarker(verse.substr(begin));
    const std::size_t markerBytes = marker.size();
    const Side left = leftSide(verse, begin);
    const Side right = rightSide(verse, end);

    // Whole pieces, one side after the other, as long as they fit.
    const Cut none{0, 0, 0};
    const Cut *l = &none;
    const Cut *r = &none;
    std::size_t nextLeft = 0, nextRight = 0;
    bool leftOpen = left.count > 0, rightOpen = right.count > 0;
    for (bool leftTurn = true; leftOpen || rightOpen; leftTurn = !leftTurn) {
        const bool onLeft = leftTurn ? leftOpen : !rightOpen;
        const Cut &next = onLeft ? left.cuts[nextLeft] : right.cuts[nextRight];
        const Cut &other = onLeft ? *r : *l;
        const bool fits = next.characters + 2 + other.characters <= kContextCharacters
                          && next.bytes + markerBytes + other.bytes <= byteBudget;
        if (onLeft) {
            if (fits)
                l = &next;
            leftOpen = fits && ++nextLeft < left.count;
        } else {
            if (fits)
                r = &next;
            rightOpen = fits && ++nextRight < right.count;
        }
    }

    if (l != &none) {
        out.append(verse.substr(l->pos, l->bytes - left.space.size()));
        out.append(left.space);
    }
    out.append(marker);
    if (r != &none) {
        out.append(right.space);
        const std::size_t inner = r->pos - (r->bytes - right.space.size());
        out.append(verse.substr(inner, r->pos - inner));
    }
    return l->characters + 2 + r->characters;
}

} // namespace tevorin
