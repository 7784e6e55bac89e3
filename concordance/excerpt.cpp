#include "excerpt.h"

#include "concordanceformat.h"
#include "khmertext.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tevorin {

// What a character is to an excerpt.
enum class VerseExcerpts::Kind : std::uint8_t {
    Text,      // letters, digits, signs, joiners and other text
    Mark,      // punctuation: a phrase ends beside it
    Space,     // U+0020 and the other spaces between phrases
    WordSpace, // U+200B, between words
    NoBreak,   // U+00A0, which binds what follows it (mostly ។) to the word before
    Stop,      // what no context may hold
};

// How a side of an excerpt that ends with a character ends, the better
// first.
enum class VerseExcerpts::Ending : std::uint8_t {
    Verse,  // at the verse's own end
    Phrase, // at a space, beside punctuation, before what no context holds
    Word,   // between words inside a phrase
    Any,    // between two characters: only where no word's end fits
    Never,  // a space, or what no context holds: no side ends with it
};

namespace {

using Kind = VerseExcerpts::Kind;
using Ending = VerseExcerpts::Ending;

// What the excerpt's length aims at, in the room it takes on screen (its
// characters but those that draw nothing, widthOf), the marker and the
// spaces beside it included:
// lines that fit the verse pane of the default window, whether or not the
// text writes U+200B between its words.
constexpr std::size_t kAim = 30;
// How much further from the aim a side that ends inside a phrase counts.
constexpr std::size_t kInsidePhrase = 3;
// The characters beside the marker that a side may take, its space counted.
constexpr std::size_t kSideTaken = kContextSideCharacters - 1;

constexpr std::array<Kind, 128> kAscii = [] {
    std::array<Kind, 128> kinds{};
    for (std::size_t c = 0; c < kinds.size(); ++c) {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (c < 0x20 || c == 0x7F || alphanumeric || c == static_cast<unsigned char>(kMarkerStop)
            || c == static_cast<unsigned char>(kHeaderMark[0]))
            kinds[c] = Kind::Stop;
        else if (c == ' ')
            kinds[c] = Kind::Space;
        else if (c == '-')
            kinds[c] = Kind::Text; // a compound's hyphen
        else
            kinds[c] = Kind::Mark;
    }
    return kinds;
}();

// U+1780 to U+17FF: the signs that end a phrase, ។ ៕ ៖ ៘ ៙ ៚, and the block's
// unassigned places; the rest is text.
constexpr std::array<Kind, 128> kKhmer = [] {
    std::array<Kind, 128> kinds{};
    for (const char32_t c : {0x17D4, 0x17D5, 0x17D6, 0x17D8, 0x17D9, 0x17DA})
        kinds[c - 0x1780] = Kind::Mark;
    for (const char32_t c : {0x17DE, 0x17DF, 0x17EA, 0x17EB, 0x17EC, 0x17ED, 0x17EE, 0x17EF, 0x17FA, 0x17FB, 0x17FC,
                             0x17FD, 0x17FE, 0x17FF})
        kinds[c - 0x1780] = Kind::Stop;
    return kinds;
}();

// U+200B, U+200C, U+200D, U+2060 and U+FEFF take no room on screen.
constexpr bool drawsNothing(char32_t c)
{
    return c == kZwsp || c == 0x200C || c == kZwj || c == 0x2060 || c == 0xFEFF;
}

Kind kindOf(char32_t c)
{
    if (c < 0x80)
        return kAscii[c];
    if (c >= 0x1780 && c < 0x1800)
        return kKhmer[c - 0x1780];
    if (c == kZwsp)
        return Kind::WordSpace;
    if (c == kNbsp)
        return Kind::NoBreak;
    if ((c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000)
        return Kind::Space;
    if (c < 0xA0 || c == 0x2028 || c == 0x2029 || c == 0xFEFF || c > 0xFFFF)
        return Kind::Stop; // kInvalid among them
    if ((c >= 0xA1 && c <= 0xBF) || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E))
        return Kind::Mark;
    return Kind::Text;
}

// What a context may neither begin nor end with.
constexpr bool isSpace(Kind k)
{
    return k == Kind::Space || k == Kind::WordSpace || k == Kind::NoBreak;
}

// How a side ends with a character of kind `inner` when the next one, left
// out, is of kind `outer` and the one beyond that of kind `beyond`.
constexpr Ending endingOf(Kind inner, Kind outer, Kind beyond, bool atBreak)
{
    if (isSpace(inner) || inner == Kind::Stop)
        return Ending::Never;
    if (outer == Kind::Space || outer == Kind::Stop)
        return Ending::Phrase;
    if (outer == Kind::WordSpace)
        return inner == Kind::Mark || beyond == Kind::Mark || beyond == Kind::Stop ? Ending::Phrase : Ending::Word;
    return atBreak ? Ending::Word : Ending::Any;
}

constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::Stop) + 1;

// endingOf for every kind of the three characters and both of `atBreak`,
// which every piece of a verse asks for twice.
constexpr std::array<Ending, kKinds *kKinds *kKinds * 2> kEndings = [] {
    std::array<Ending, kKinds * kKinds * kKinds * 2> endings{};
    for (std::size_t i = 0; i < endings.size(); ++i)
        endings[i] =
            endingOf(static_cast<Kind>(i / (kKinds * kKinds * 2)), static_cast<Kind>(i / (kKinds * 2) % kKinds),
                     static_cast<Kind>(i / 2 % kKinds), i % 2 == 1);
    return endings;
}();

Ending endingBefore(Kind inner, Kind outer, Kind beyond, bool atBreak)
{
    const auto at = [](Kind k) { return static_cast<std::size_t>(k); };
    return kEndings[((at(inner) * kKinds + at(outer)) * kKinds + at(beyond)) * 2 + (atBreak ? 1 : 0)];
}

// Where one side of an excerpt may end: the side's characters, their width
// and bytes, the space beside the marker counted. The bounds count
// characters; the aim, the width.
struct Cut {
    std::size_t characters;
    std::size_t width;
    std::size_t bytes;
    Ending ending;
};

// A side left empty counts as far from the aim as one that ends inside a
// phrase: a side's words, where it has some, tell occurrences apart.
constexpr Cut kNothing{0, 0, 0, Ending::Word};

std::size_t distance(std::size_t a, std::size_t b)
{
    return a > b ? a - b : b - a;
}

std::size_t cost(const Cut &cut, std::size_t target)
{
    return distance(cut.width, target) + (cut.ending >= Ending::Word ? kInsidePhrase : 0);
}

} // namespace

// One side of an occurrence: where it may end, nearest first, as far as a
// side may reach: not past what no context holds, nor past 48 characters.
// The places are the verse's own, of which the side keeps the range.
class VerseExcerpts::Side {
public:
    // The side before the piece `at`.
    static Side before(const VerseExcerpts &verse, std::size_t at)
    {
        std::size_t inner = at;
        while (inner > 0 && verse.isBlank(inner - 1))
            --inner;
        Side side(verse, false, inner);
        const std::vector<Piece> &pieces = verse.m_pieces;
        if (inner == 0 || pieces[inner - 1].kind == Kind::Stop)
            return side;
        side.m_tight = pieces[inner - 1].tight;
        const std::vector<End> &ends = verse.m_opening;
        side.m_near = verse.m_openingBefore[inner];
        // Those that take at most what a side may.
        const auto reach =
            static_cast<std::uint32_t>(side.m_characters - std::min<std::size_t>(side.m_characters, kSideTaken));
        const auto inReach = static_cast<std::size_t>(
            std::lower_bound(ends.begin(), ends.begin() + static_cast<std::ptrdiff_t>(side.m_near), reach,
                             [](const End &end, std::uint32_t characters) { return end.characters < characters; })
            - ends.begin());
        side.m_far = std::max<std::size_t>(verse.m_openingBefore[verse.afterStop(inner)], inReach);
        side.m_size = side.m_near - side.m_far;
        return side;
    }

    // The side after the piece `at`, from it on.
    static Side after(const VerseExcerpts &verse, std::size_t at)
    {
        const std::vector<Piece> &pieces = verse.m_pieces;
        const std::size_t count = pieces.size() - 1;
        std::size_t inner = at;
        while (inner < count && verse.isBlank(inner))
            ++inner;
        Side side(verse, true, inner);
        if (inner == count || pieces[inner].kind == Kind::Stop)
            return side;
        side.m_tight = pieces[inner].tight;
        const std::vector<End> &ends = verse.m_closing;
        side.m_near = verse.m_closingBefore[inner];
        const auto reach = static_cast<std::uint32_t>(side.m_characters + kSideTaken);
        const auto inReach = static_cast<std::size_t>(
            std::upper_bound(ends.begin() + static_cast<std::ptrdiff_t>(side.m_near), ends.end(), reach,
                             [](std::uint32_t characters, const End &end) { return characters < end.characters; })
            - ends.begin());
        side.m_far = std::min<std::size_t>(verse.m_closingBefore[verse.nextStop(inner)], inReach);
        side.m_size = side.m_far - side.m_near;
        return side;
    }

    // The side's cuts, nearest first: at the words' ends or, when
    // `anywhere`, after any piece but a space. `visit` returns whether to go
    // on.
    template <typename Visit>
    void each(bool anywhere, Visit &&visit) const
    {
        for (std::size_t i = 0; i < m_size; ++i) {
            const Cut cut = cutAt(i);
            if ((anywhere || cut.ending != Ending::Any) && !visit(cut))
                return;
        }
    }
    // The most width the side may take.
    std::size_t reach(bool anywhere) const
    {
        for (std::size_t i = m_size; i-- > 0;) {
            const Cut cut = cutAt(i);
            if (anywhere || cut.ending != Ending::Any)
                return cut.width;
        }
        return 0;
    }
    // Where its text begins beside the marker.
    std::size_t textStart() const { return m_start; }
    std::size_t spaceBytes() const { return m_tight ? 1 : kNoBreakSpace.size(); }

private:
    Side(const VerseExcerpts &verse, bool forward, std::size_t inner)
        : m_ends(forward ? verse.m_closing.data() : verse.m_opening.data()), m_forward(forward),
          m_characters(verse.m_cumulative[inner]), m_width(verse.m_widthBefore[inner]),
          m_start(verse.m_pieces[inner].start)
    {}

    // The cut at the `i`th place from the marker.
    Cut cutAt(std::size_t i) const
    {
        const std::size_t space = spaceBytes();
        if (m_forward) {
            const End &end = m_ends[m_near + i];
            return {end.characters - m_characters + 1, end.width - m_width + 1, end.start - m_start + space,
                    end.ending};
        }
        const End &end = m_ends[m_near - 1 - i];
        return {m_characters - end.characters + 1, m_width - end.width + 1, m_start - end.start + space, end.ending};
    }

    const End *m_ends;
    bool m_forward;
    // The characters before its text, their width, and where that begins,
    // beside the marker.
    std::uint32_t m_characters;
    std::uint32_t m_width;
    std::uint32_t m_start;
    // The range of the verse's places a side may end at, the nearest first,
    // and its size.
    std::size_t m_near = 0;
    std::size_t m_far = 0;
    std::size_t m_size = 0;
    bool m_tight = false;
};

std::uint32_t widthOf(std::string_view text)
{
    std::uint32_t width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded d = decodeAt(text, pos);
        width += drawsNothing(d.cp) ? 0 : 1;
        pos += d.length;
    }
    return width;
}

bool WordBreaks::contains(std::size_t pos) const
{
    return first != last && std::binary_search(first, last, static_cast<std::uint32_t>(pos));
}

void VerseExcerpts::addCharacters(std::size_t from, std::size_t to, const WordBreaks *breaks)
{
    const std::string_view verse = m_verse;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(verse[i]); };
    for (std::size_t pos = from; pos < to;) {
        // Khmer text is almost all ASCII and the three bytes of U+1780 to
        // U+17FF: those are told from their bytes, the rest decoded.
        Piece p{static_cast<std::uint32_t>(pos), 1, 1, Kind::Stop, false, false, Ending::Never, Ending::Never};
        p.joined = breaks && breaks->contains(pos);
        if (byte(pos) < 0x80) {
            p.kind = kAscii[byte(pos)];
            ++pos;
        } else if (pos + 2 < verse.size() && byte(pos) == 0xE1 && (byte(pos + 1) == 0x9E || byte(pos + 1) == 0x9F)
                   && (byte(pos + 2) & 0xC0) == 0x80) {
            p.kind = kKhmer[((byte(pos + 1) & 1u) << 6) | (byte(pos + 2) & 0x3Fu)];
            pos += 3;
        } else if (verse.compare(pos, kZeroWidthSpace.size(), kZeroWidthSpace) == 0) {
            // Between the words of most Khmer texts.
            p.kind = Kind::WordSpace;
            p.width = 0;
            p.tight = true;
            pos += kZeroWidthSpace.size();
        } else {
            const Decoded d = decodeAt(verse, pos);
            p.kind = kindOf(d.cp);
            p.width = drawsNothing(d.cp) ? 0 : 1;
            p.tight = d.cp == kZwsp || d.cp == kZwj || d.cp == kNbsp;
            pos += d.length;
        }
        m_pieces.push_back(p);
    }
}

void VerseExcerpts::endPieces()
{
    const std::size_t count = m_pieces.size();
    m_pieces.push_back(
        {static_cast<std::uint32_t>(m_verse.size()), 0, 0, Kind::Stop, false, false, Ending::Never, Ending::Never});
    m_cumulative.resize(count + 1);
    m_widthBefore.resize(count + 1);
    m_openingBefore.resize(count + 1);
    m_closingBefore.resize(count + 1);
    // Room for every piece; what is left over goes at the end.
    m_opening.resize(count);
    m_closing.resize(count);
    m_stops.clear();
    Piece *pieces = m_pieces.data();
    End *opening = m_opening.data();
    End *closing = m_closing.data();
    std::size_t openings = 0;
    std::size_t closings = 0;
    std::uint32_t characters = 0;
    std::uint32_t width = 0;
    // The kinds of the pieces around the one looked at; what lies beyond the
    // verse counts as a stop, but for a side that reaches the verse's end.
    Kind twoBefore = Kind::Stop;
    Kind oneBefore = Kind::Stop;
    for (std::size_t i = 0; i < count; ++i) {
        Piece &p = pieces[i];
        const Kind oneAfter = pieces[i + 1].kind;
        const Kind twoAfter = i + 2 < count ? pieces[i + 2].kind : Kind::Stop;
        const bool whole = !isSpace(p.kind) && p.kind != Kind::Stop;
        p.opens = i == 0 && whole ? Ending::Verse : endingBefore(p.kind, oneBefore, twoBefore, p.joined);
        p.closes =
            i + 1 == count && whole ? Ending::Verse : endingBefore(p.kind, oneAfter, twoAfter, pieces[i + 1].joined);
        m_cumulative[i] = characters;
        m_widthBefore[i] = width;
        m_openingBefore[i] = static_cast<std::uint32_t>(openings);
        m_closingBefore[i] = static_cast<std::uint32_t>(closings);
        if (p.opens != Ending::Never)
            opening[openings++] = {characters, width, p.start, p.opens};
        characters += p.characters;
        width += p.width;
        if (p.closes != Ending::Never)
            closing[closings++] = {characters, width, pieces[i + 1].start, p.closes};
        if (p.kind == Kind::Stop)
            m_stops.push_back(static_cast<std::uint32_t>(i));
        twoBefore = oneBefore;
        oneBefore = p.kind;
    }
    m_cumulative[count] = characters;
    m_widthBefore[count] = width;
    m_openingBefore[count] = static_cast<std::uint32_t>(openings);
    m_closingBefore[count] = static_cast<std::uint32_t>(closings);
    m_opening.resize(openings);
    m_closing.resize(closings);
}

std::size_t VerseExcerpts::afterStop(std::size_t piece) const
{
    if (m_stops.empty())
        return 0;
    const auto stop = std::lower_bound(m_stops.begin(), m_stops.end(), piece);
    return stop == m_stops.begin() ? 0 : *(stop - 1) + std::size_t{1};
}

std::size_t VerseExcerpts::nextStop(std::size_t piece) const
{
    const auto stop = std::lower_bound(m_stops.begin(), m_stops.end(), piece);
    return stop == m_stops.end() ? m_pieces.size() - 1 : *stop;
}

bool VerseExcerpts::isBlank(std::size_t piece) const
{
    return m_pieces[piece].kind == Kind::Space && m_pieces[piece + 1].start == m_pieces[piece].start + 1;
}

void VerseExcerpts::read(std::string_view verse, const WordBreaks &breaks)
{
    m_verse = verse;
    m_byCharacter = true;
    m_pieces.clear();
    addCharacters(0, verse.size(), &breaks);
    endPieces();
}

void VerseExcerpts::readWords(std::string_view verse, const std::vector<VerseWord> &words)
{
    m_verse = verse;
    m_byCharacter = false;
    m_pieces.clear();
    m_words.clear();
    std::size_t pos = 0;
    for (const VerseWord &w : words) {
        addCharacters(pos, w.begin, nullptr);
        m_words.push_back(static_cast<std::uint32_t>(m_pieces.size()));
        m_pieces.push_back({w.begin, w.characters, w.width, Kind::Text, false, w.joined, Ending::Never, Ending::Never});
        pos = w.end;
    }
    addCharacters(pos, verse.size(), nullptr);
    endPieces();
}

std::size_t VerseExcerpts::pieceAt(std::size_t pos) const
{
    const auto found = std::lower_bound(m_pieces.begin(), m_pieces.end(), pos,
                                        [](const Piece &p, std::size_t at) { return p.start < at; });
    return static_cast<std::size_t>(found - m_pieces.begin());
}

std::optional<Excerpt> VerseExcerpts::around(std::size_t begin, std::size_t end, const ContextBytes &bytes) const
{
    return choose(pieceAt(begin), pieceAt(end), bytes, true);
}

std::optional<Excerpt> VerseExcerpts::preferred(std::size_t word, const ContextBytes &bytes) const
{
    return choose(m_words[word], m_words[word] + 1, bytes, false);
}

std::optional<Excerpt> VerseExcerpts::choose(std::size_t first, std::size_t last, const ContextBytes &bytes,
                                             bool nearBounds) const
{
    const std::size_t begin = m_pieces[first].start;
    const std::size_t end = m_pieces[last].start;
    const Side left = Side::before(*this, first);
    const Side right = Side::after(*this, last);
    const std::size_t markerBytes = decodeAt(m_verse, begin).length + 1;
    const auto fits = [&](const Cut &l, const Cut &r) {
        const std::size_t characters = l.characters + 2 + r.characters;
        const std::size_t size = l.bytes + markerBytes + r.bytes;
        return characters >= kMinContextCharacters && characters <= kContextCharacters && size >= bytes.minBytes
               && size <= bytes.maxBytes;
    };
    const auto excerpt = [&](const Cut &l, const Cut &r) {
        Excerpt e;
        if (l.characters > 0) {
            e.before = static_cast<std::uint16_t>(begin - (left.textStart() - (l.bytes - left.spaceBytes())));
            e.beforeCharacters = static_cast<std::uint8_t>(l.characters);
        }
        if (r.characters > 0) {
            e.after = static_cast<std::uint16_t>(right.textStart() + (r.bytes - right.spaceBytes()) - end);
            e.afterCharacters = static_cast<std::uint8_t>(r.characters);
        }
        e.bytes = static_cast<std::uint8_t>(l.bytes + markerBytes + r.bytes);
        return e;
    };

    for (const bool anywhere : {false, true}) {
        if (anywhere && !(nearBounds && m_byCharacter))
            break;
        // Half the aim to each side; a side that runs out of verse leaves
        // the rest to the other. All in width.
        const std::size_t half = (kAim - 2) / 2;
        const std::size_t leftReach = std::min(left.reach(anywhere), kAim - 2);
        const std::size_t rightReach = std::min(right.reach(anywhere), kAim - 2);
        const std::size_t leftTarget = std::min(leftReach, std::max(half, kAim - 2 - rightReach));
        const std::size_t rightTarget = std::min(rightReach, std::max(half, kAim - 2 - leftReach));
        // The cheapest cut of each side, nothing among them; the nearer of
        // two alike. Past the aim a cut only costs more the further it goes.
        const auto cheapest = [anywhere](const Side &side, std::size_t target) {
            Cut best = kNothing;
            std::size_t bestCost = cost(kNothing, target);
            side.each(anywhere, [&](const Cut &cut) {
                if (cut.width > target + bestCost)
                    return false;
                if (cost(cut, target) < bestCost) {
                    best = cut;
                    bestCost = cost(cut, target);
                }
                return true;
            });
            return best;
        };
        const Cut l = cheapest(left, leftTarget), r = cheapest(right, rightTarget);
        if (fits(l, r))
            return excerpt(l, r);
        if (!nearBounds)
            return std::nullopt;

        // Near the bounds: the cheapest pair that fits.
        std::optional<Excerpt> best;
        std::size_t bestCost = std::numeric_limits<std::size_t>::max();
        const auto withNothing = [anywhere](const Side &side, auto &&visit) {
            visit(kNothing);
            side.each(anywhere, visit);
        };
        withNothing(left, [&](const Cut &lc) {
            withNothing(right, [&](const Cut &rc) {
                const std::size_t c = cost(lc, leftTarget) + cost(rc, rightTarget);
                if (c < bestCost && fits(lc, rc)) {
                    best = excerpt(lc, rc);
                    bestCost = c;
                }
                return true;
            });
            return true;
        });
        if (best)
            return best;
    }
    return std::nullopt;
}

char *writeExcerpt(char *to, std::string_view verse, std::size_t begin, std::size_t end, const Excerpt &excerpt,
                   std::size_t &stop)
{
    // The verse's U+0020 beside the occurrence gives way to the space beside
    // the marker: U+0020 before U+200B, U+200D or U+00A0, U+00A0 before
    // visible text.
    const auto spaceBeside = [](std::string_view beyond) {
        const bool tight = beyond == kZeroWidthSpace || beyond == kZeroWidthJoiner || beyond == kNoBreakSpace;
        return tight ? std::string_view(" ") : kNoBreakSpace;
    };
    std::string_view before, beforeSpace, after, afterSpace;
    if (excerpt.beforeCharacters > 0) {
        std::size_t inner = begin;
        while (inner > 0 && verse[inner - 1] == ' ')
            --inner;
        before = verse.substr(begin - excerpt.before, inner - (begin - excerpt.before));
        const std::size_t beyond = decodeBefore(verse, inner).length;
        beforeSpace = spaceBeside(verse.substr(inner - beyond, beyond));
    }
    if (excerpt.afterCharacters > 0) {
        std::size_t inner = end;
        while (inner < verse.size() && verse[inner] == ' ')
            ++inner;
        after = verse.substr(inner, end + excerpt.after - inner);
        afterSpace = spaceBeside(verse.substr(inner, decodeAt(verse, inner).length));
    }
    const std::string_view letter = markerLetter(verse.substr(begin));
    stop = before.size() + beforeSpace.size() + letter.size();
    for (const std::string_view part :
         {before, beforeSpace, letter, std::string_view(&kMarkerStop, 1), afterSpace, after})
        to = std::copy(part.begin(), part.end(), to);
    return to;
}

} // namespace tevorin
