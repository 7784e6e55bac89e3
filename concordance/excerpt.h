#pragma once

// The contexts of body lines: excerpts of a verse around its occurrences.
//
// Each side of an excerpt ends at a word's end: at a space or U+200B, at a
// break of the words the builder cut a run into, at the end of the verse,
// or before a character that no context may hold (a full stop, "#", an
// ASCII letter or digit, a control character, one beyond the Basic
// Multilingual Plane). The excerpt aims at a width of 30, the marker and
// the spaces beside it included: the room it takes on screen, each
// character counting 1 but U+200B, U+200C, U+200D, U+2060 and U+FEFF, which
// draw nothing and count 0, so that a text with U+200B between its words
// gets excerpts as wide as one without. Half the aim goes to each side
// unless one side runs out of verse, when the other takes the rest; a side
// that ends inside a phrase (at U+200B between words, or inside a run), or
// takes nothing of text it has, counts as 3 further from the aim than one
// that ends where a phrase does (at a space, beside punctuation, at the
// verse's end). Only where no excerpt of whole words fits the format's
// bounds may a side end between any two characters. The bounds count
// characters, whatever their width: 4 to 61, at most 49 on either side, the
// space beside the marker included, and the bytes the body line leaves.
// Exactly one space stands between the marker and the text on each side:
// U+0020 when the text there begins with U+200B, U+200D or U+00A0, else
// U+00A0; the verse's own U+0020 beside the occurrence gives way to it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

// Where the builder cut the runs of letters of a verse into words (a run
// written without separators, or a unit of an excluded word and more): the
// places inside runs, in bytes, in ascending order.
struct WordBreaks {
    const std::uint32_t *first = nullptr;
    const std::uint32_t *last = nullptr;

    bool contains(std::size_t pos) const;
};

// The room a text takes on screen: its characters but those that draw
// nothing (U+200B, U+200C, U+200D, U+2060, U+FEFF).
std::uint32_t widthOf(std::string_view text);

// A word of a verse as the builder read it: bytes [begin, end), its
// characters and their width (widthOf), and whether it goes on a run that
// the builder cut into words, after the word before.
struct VerseWord {
    std::uint32_t begin;
    std::uint32_t end;
    std::uint32_t characters;
    std::uint32_t width;
    bool joined;
};

// How long a context's bytes may be: at least `minBytes`, for its body line
// to be long enough, and at most `maxBytes`.
struct ContextBytes {
    std::size_t minBytes;
    std::size_t maxBytes;
};

// An excerpt around an occurrence: how many bytes of the verse each side
// takes, counted from the occurrence (the spaces that give way to the
// marker's included), and its characters, the space beside the marker
// counted; a side of none takes nothing.
struct Excerpt {
    std::uint16_t before = 0;
    std::uint16_t after = 0;
    std::uint8_t beforeCharacters = 0;
    std::uint8_t afterCharacters = 0;
    std::uint8_t bytes = 0; // of the context, the marker and its spaces included

    std::size_t characters() const { return beforeCharacters + 2u + afterCharacters; }
};

// A verse, read once for the excerpts around each of its occurrences.
class VerseExcerpts {
public:
    // Reads `verse` and its word breaks a character at a time, so that a
    // side may end between any two characters. Both must outlive the
    // excerpts chosen until the next verse is read.
    void read(std::string_view verse, const WordBreaks &breaks);
    // Reads `verse` a word at a time: its words, those of its runs of
    // letters and digits in order, and each character between them.
    // Quicker, for the excerpts at the words' ends alone (preferred).
    void readWords(std::string_view verse, const std::vector<VerseWord> &words);

    // The excerpt around the occurrence at bytes [begin, end) of the verse,
    // within `bytes`; none when no excerpt fits. The verse must have been
    // read a character at a time.
    std::optional<Excerpt> around(std::size_t begin, std::size_t end, const ContextBytes &bytes) const;
    // The excerpt that the rule prefers around the verse's `word`th word, as
    // readWords() read them, when it lies within `bytes` as it is; none when
    // the bounds would change it, so that around() with any looser bounds
    // gives the same.
    std::optional<Excerpt> preferred(std::size_t word, const ContextBytes &bytes) const;

    enum class Kind : std::uint8_t;
    enum class Ending : std::uint8_t;

private:
    // A character, or a word of letters or digits, that no side of an
    // excerpt ends inside.
    struct Piece {
        std::uint32_t start;
        std::uint32_t characters;
        std::uint32_t width;
        Kind kind;
        bool tight;    // U+200B, U+200D or U+00A0: the marker's space beside it is U+0020
        bool joined;   // a word of a run cut into words, after the word before
        Ending opens;  // how a side before an occurrence that begins with it ends
        Ending closes; // how a side after an occurrence that ends with it ends
    };
    // Where a side may end: the characters of the verse and their width
    // before the side's text begins (before an occurrence) or up to where it
    // ends (after one), the byte there, and how a side that ends there ends.
    struct End {
        std::uint32_t characters;
        std::uint32_t width;
        std::uint32_t start;
        Ending ending;
    };
    class Side;

    void addCharacters(std::size_t from, std::size_t to, const WordBreaks *breaks);
    void endPieces();
    // The excerpt around the pieces [first, last).
    std::optional<Excerpt> choose(std::size_t first, std::size_t last, const ContextBytes &bytes,
                                  bool nearBounds) const;
    std::size_t pieceAt(std::size_t pos) const;
    // A U+0020, which gives way to the marker's space beside an occurrence.
    bool isBlank(std::size_t piece) const;
    // The first piece after the last that no side may take before `piece`,
    // and the first such piece from `piece` on; the verse's ends where there
    // is none.
    std::size_t afterStop(std::size_t piece) const;
    std::size_t nextStop(std::size_t piece) const;

    std::string_view m_verse;
    std::vector<Piece> m_pieces;              // and one more at the verse's end
    std::vector<std::uint32_t> m_cumulative;  // the characters before each piece
    std::vector<std::uint32_t> m_widthBefore; // and their width
    std::vector<std::uint32_t> m_words;       // the pieces of the words readWords() read
    // Where a side may end, before and after an occurrence, in order.
    std::vector<End> m_opening;
    std::vector<End> m_closing;
    // By piece: how many of m_opening and of m_closing belong to the pieces
    // before it.
    std::vector<std::uint32_t> m_openingBefore;
    std::vector<std::uint32_t> m_closingBefore;
    // The pieces that no side may take, in order.
    std::vector<std::uint32_t> m_stops;
    bool m_byCharacter = false;
};

// Writes at `to` the excerpt of `verse` around the occurrence at bytes
// [begin, end), which is replaced by its marker: its first character and
// ".". `to` has room for the excerpt's bytes. Returns where it ends, and in
// `stop` where in the excerpt the marker's full stop stands.
char *writeExcerpt(char *to, std::string_view verse, std::size_t begin, std::size_t end, const Excerpt &excerpt,
                   std::size_t &stop);

} // namespace tevorin
