#pragma once

// Reading a whole text: from chapter to chapter across the books, and back
// and forward through the places read.

#include "concordanceformat.h"
#include "versetexts.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tevorin {

// The chapter that `verses` holds before (`direction` -1) or after (1) the
// chapter `chapter` of book `book`, across the ends of books; chapters the
// text lacks are passed over. Nothing at the text's first or last chapter.
std::optional<VerseReference> adjacentChapter(const VerseTexts &verses, int book, int chapter, int direction);

// The first chapter that `verses` holds, at or after chapter `chapter` of
// book `book` within that book; nothing when the book has none there.
std::optional<VerseReference> chapterAtOrAfter(const VerseTexts &verses, int book, int chapter);

// The places read, as a browser keeps the pages it showed: going to a place
// forgets those ahead of the current one; back and forward move along them.
class ReadingHistory {
public:
    // At most this many places are kept, the oldest going first.
    static constexpr std::size_t kMostPlaces = 100;

    // Goes to `place`, after the current place; the same place again is
    // not kept twice.
    void visit(const VerseReference &place);
    // The place before or after the current one, which becomes current.
    std::optional<VerseReference> back();
    std::optional<VerseReference> forward();
    bool canGoBack() const { return m_current > 0; }
    bool canGoForward() const { return m_current + 1 < m_places.size(); }
    std::optional<VerseReference> current() const;
    void clear();

private:
    std::vector<VerseReference> m_places;
    std::size_t m_current = 0;
};

} // namespace tevorin
