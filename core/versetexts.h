#pragma once

// The verse texts of a concordance built from a Bible text ("Text.txt", the
// resource "Text"): the verses in canonical order, one a line, each with four
// fields parted by tabs: the book's abbreviation from the book table, the
// chapter in Khmer digits, the verse in Khmer digits or "ច." for a psalm's
// heading, and the verse text as the builder read it (no tab, CR or LF in
// it). UTF-8 without a byte-order mark, CR LF between lines and none after
// the last, as in the word list and the concordance text.

#include "concordanceformat.h"
#include "linelist.h"
#include "resourcestore.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

inline constexpr std::size_t kVerseFieldCount = 4;
// The most bytes before a verse's text: the longest book, chapter and verse
// (five, three and three characters of three bytes) and the three tabs.
inline constexpr std::size_t kMaxVerseLinePrefix = (5 + 3 + 3) * 3 + 3;

// Appends the line of the verse at `at`, whose text `text` holds no tab, CR
// or LF; a CR LF goes before it unless `out` is empty.
void appendVerseLine(std::string &out, const VerseReference &at, std::string_view text);

// A line of the verse texts, read.
struct VerseLine {
    VerseReference reference;
    std::string_view text;
};

// Reads one line: four fields, a book of the book table, a chapter within
// the book's count and a verse from 1 to 176 written without a leading zero,
// "ច." only in the book of Psalms, and a text that is not empty. When the line
// is none, `fault` (if given) says why.
std::optional<VerseLine> readVerseLine(std::string_view line, std::string *fault = nullptr);

// The verse texts, loaded and indexed by chapter once, so that a verse or a
// chapter is found without reading the other lines. Lines that do not read
// as verse lines are kept out of the index.
class VerseTexts {
public:
    // The lines of `stream` (their bytes must outlive the texts), indexed.
    void load(const ResourceStream &stream);
    void loadFromBytes(std::string_view text);
    void clear() noexcept;

    bool empty() const noexcept { return m_lines.empty(); }
    const LineList &lines() const noexcept { return m_lines; }

    // A line of a chapter in the index: its number and its verse.
    struct Indexed {
        std::uint32_t line;
        std::int32_t verse;
    };
    struct Chapter {
        const Indexed *first = nullptr;
        const Indexed *last = nullptr;
        bool empty() const { return first == last; }
    };
    // The lines of a chapter in text order.
    Chapter chapter(int book, int chapter) const;
    // The first line of the verse at `at`.
    std::optional<std::size_t> find(const VerseReference &at) const;
    // The verse text of line `line`, which the index holds.
    std::string_view text(std::size_t line) const;

private:
    void index();

    LineList m_lines;
    // The readable lines, by chapter in canonical order, then in text order.
    std::vector<Indexed> m_order;
    // Where each chapter's lines begin in m_order, and where the last ends.
    std::vector<std::uint32_t> m_chapterStart;
};

// A chapter as a reader sees it: a paragraph for each verse, its number
// ("ច." for the heading), a space and its text; the paragraphs parted by LF.
struct ChapterText {
    std::string text;
    struct Paragraph {
        std::size_t line;      // in the verse texts
        std::size_t textStart; // where the verse's text begins in `text`
    };
    std::vector<Paragraph> paragraphs;
};
ChapterText chapterText(const VerseTexts &verses, int book, int chapter);

} // namespace tevorin
