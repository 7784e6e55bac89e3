#pragma once

// A word in the text of its verse, and in the contexts of the body lines
// that record it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

// Bytes [begin, end) of a text.
struct ByteRange {
    std::size_t begin;
    std::size_t end;
    bool operator==(const ByteRange &other) const { return begin == other.begin && end == other.end; }
};

// Where `word` occurs in `text`: the runs of letters or digits (findRuns)
// that are the word byte for byte, as the concordance builder counts them.
std::vector<ByteRange> wordOccurrences(std::string_view text, std::string_view word);
// Where `word` stands in `text` as the concordance builder may also cut it
// out of a longer run of letters written without separators: whole runs, and
// pieces of runs that begin and end between syllables (syllableStarts).
std::vector<ByteRange> wordPlacesInRuns(std::string_view text, std::string_view word);

// Whether `context`, the context of a body line of `word`'s entry, is an
// excerpt of `text` around the occurrence `at`: what stands before the
// marker (less the one space beside it) ends where the occurrence begins
// (less the spaces before it), and what stands after the marker (less the
// space beside it) begins where the occurrence ends (after the spaces after
// it).
bool contextAgrees(std::string_view text, std::string_view word, ByteRange at, std::string_view context);

// Which occurrence of `word` in the verse `text` each body line stands for,
// given the contexts of the lines that record the verse, in their order:
// the first place of the word after the one of the line before, a whole run
// or a piece of one (wordPlacesInRuns), whose text agrees with the line's
// context. A line whose context agrees with none gets the whole run that is
// as far into the verse as the line into the lines, if there is one, and is
// told apart.
struct LineOccurrence {
    std::optional<ByteRange> at;
    bool agrees = false;
};
std::vector<LineOccurrence> lineOccurrences(std::string_view text, std::string_view word,
                                            const std::vector<std::string_view> &contexts);

// `context` with the marker of `headword` (contextMarker) written out as
// the headword; unchanged when it holds no marker.
std::string contextWithHeadword(std::string_view context, std::string_view headword);

// The words of `context`, the context of a body line of `word`'s entry, as
// the verse `text` writes them: the verse's own bytes from where the context
// begins to where it ends, when the context agrees with the text around the
// occurrence `at` (contextAgrees); none otherwise.
std::optional<std::string> contextAsWritten(std::string_view text, std::string_view word, ByteRange at,
                                            std::string_view context);

// `context` with the headword in the marker's place, less the spaces that
// the format sets beside the marker only for its sake: a U+0020 between it
// and the U+200B, U+200D or U+00A0 that the verse has beside the word. A
// U+00A0 beside the marker stays: it may stand for the verse's own space,
// which gave way to it, as well as for none.
std::string contextWithoutMarkerSpaces(std::string_view context, std::string_view headword);

} // namespace tevorin
