#pragma once

// What the verse pane's lines stand for: the header lines and the body lines
// of the entry it shows, each body line with its whole reference. The
// commands beside the pane (the verse of an occurrence, copying with
// references, the counts by book) work from it; the pane's text stays as the
// lookup gave it.

#include "concordanceformat.h"
#include "occurrences.h"
#include "versetexts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

class PaneEntry {
public:
    PaneEntry() = default;
    // The lines that the lookup of `word` collected, line i of the pane being
    // lines[i]: each header line without its "#", then its body lines. The
    // lines are views into the concordance text, which must outlive them.
    PaneEntry(std::string word, std::vector<std::string_view> lines);

    const std::string &word() const noexcept { return m_word; }
    const std::vector<std::string_view> &lines() const noexcept { return m_lines; }
    std::size_t size() const noexcept { return m_lines.size(); }

    // A header line begins with the word and U+00A0, as the lookup found it.
    bool isHeader(std::size_t line) const { return m_info[line].header; }
    // Where a body line's occurrence stands: the book and chapter last given
    // in its entry and its own verse. None for a header line, or for a body
    // line whose fields, or those of the lines before it, give none.
    std::optional<VerseReference> reference(std::size_t line) const;
    // The first line of the run of lines with the same reference that `line`
    // belongs to: the lines that record one verse, in the order of their
    // occurrences in it.
    std::size_t sameReferenceStart(std::size_t line) const { return m_info[line].sameStart; }
    // The header line of the entry of `line` (the entry runs to the next
    // header line); the pane's first line when no header line stands before.
    std::size_t entryStart(std::size_t line) const { return m_info[line].entryStart; }
    std::size_t entryEnd(std::size_t line) const;

    // The lines with a reference, in order, and where a line stands among
    // them (for the lines without one, how many stand before it).
    const std::vector<std::uint32_t> &occurrenceLines() const noexcept { return m_occurrences; }
    std::size_t occurrenceIndex(std::size_t line) const { return m_info[line].occurrence; }

    // The line with a reference `steps` lines with a reference after (or,
    // when negative, before) `line`; none when there is none.
    std::optional<std::size_t> step(std::size_t line, int steps) const;
    // The first line with a reference of the next (or previous, when
    // negative) chapter that has one; none at the ends.
    std::optional<std::size_t> chapterStep(std::size_t line, int direction) const;

private:
    struct Info {
        VerseReference reference{0, 0, -1};
        std::uint32_t sameStart = 0;
        std::uint32_t entryStart = 0;
        std::uint32_t occurrence = 0;
        bool header = false;
        bool known = false;
    };

    std::string m_word;
    std::vector<std::string_view> m_lines;
    std::vector<Info> m_info;
    std::vector<std::uint32_t> m_occurrences;
};

// A whole reference as the reader writes it: the book's abbreviation, a
// space, the chapter, ":" and the verse, in Khmer digits ("លោក ២:៤"), "ច." for
// a psalm's heading ("ទំនុក ៣:ច.").
std::string referenceText(const VerseReference &at);

// Which occurrence of the word in `verseText` body line `line` stands for
// (lineOccurrences over the run of lines with its reference).
std::optional<ByteRange> markedOccurrence(const PaneEntry &entry, std::size_t line, std::string_view verseText);

// The lines [first, last) of the pane as "Copy with References" writes them,
// each ended by LF: a body line as its whole reference, a tab and the words
// of its context as the verse writes them, where `verses` hold the verse and
// the line's occurrence in it (contextAsWritten), else with the headword in
// place of the marker and without the spaces beside the marker that stand
// only for its sake (contextWithoutMarkerSpaces); a header line, and a body
// line without a reference, as the pane shows it.
std::string linesWithReferences(const PaneEntry &entry, std::size_t first, std::size_t last, const VerseTexts &verses);

// How the body lines of the pane spread over the books.
struct BookCounts {
    // By book number less one: how many lines, and the pane's first line of
    // the book (meaningful where there are lines).
    std::array<std::size_t, kBookCount> lines{};
    std::array<std::size_t, kBookCount> firstLine{};
    std::size_t oldTestament = 0;
    std::size_t newTestament = 0;
};
BookCounts countByBook(const PaneEntry &entry);

} // namespace tevorin
