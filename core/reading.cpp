/*
 * Finds the neighbouring chapters that a text holds and keeps a bounded list of the places read.
 * The chapter searches return the first verse held in the chapter they find. The history is one
 * list with a current index: visiting cuts and extends the list, while back and forward only move
 * the index.
 */
#include "reading.h"

namespace tevorin {

namespace {

bool sameVerse(const VerseReference &a, const VerseReference &b)
{
    return a.book == b.book && a.chapter == b.chapter && a.verse == b.verse;
}

// The first verse of a chapter that the texts hold.
VerseReference firstVerse(const VerseTexts &verses, int book, int chapter)
{
    // Reads the chapter's first element, so callers check beforehand that the chapter is not
    // empty.
    return {book, chapter, verses.chapter(book, chapter).first->verse};
}

} // namespace

std::optional<VerseReference> adjacentChapter(const VerseTexts &verses, int book, int chapter, int direction)
{
    for (;;) {
        chapter += direction;
        if (chapter < 1) {
            // Before chapter 1 comes the last chapter of the previous book, which the check below
            // may pass over in turn.
            if (--book < 1)
                return std::nullopt;
            chapter = tevorin::book(book).chapters;
        } else if (chapter > tevorin::book(book).chapters) {
            if (++book > kBookCount)
                return std::nullopt;
            chapter = 1;
        }
        if (!verses.chapter(book, chapter).empty())
            return firstVerse(verses, book, chapter);
    }
}

std::optional<VerseReference> chapterAtOrAfter(const VerseTexts &verses, int book, int chapter)
{
    for (; chapter <= tevorin::book(book).chapters; ++chapter)
        if (!verses.chapter(book, chapter).empty())
            return firstVerse(verses, book, chapter);
    return std::nullopt;
}

void ReadingHistory::visit(const VerseReference &place)
{
    if (!m_places.empty()) {
        if (sameVerse(m_places[m_current], place))
            return;
        // With places A, B, C and B current, visiting D leaves A, B, D.
        m_places.resize(m_current + 1);
    }
    m_places.push_back(place);
    // Dropping the oldest shifts the indexes, so m_current is set only afterwards.
    if (m_places.size() > kMostPlaces)
        m_places.erase(m_places.begin());
    m_current = m_places.size() - 1;
}

std::optional<VerseReference> ReadingHistory::back()
{
    if (!canGoBack())
        return std::nullopt;
    return m_places[--m_current];
}

std::optional<VerseReference> ReadingHistory::forward()
{
    if (!canGoForward())
        return std::nullopt;
    return m_places[++m_current];
}

std::optional<VerseReference> ReadingHistory::current() const
{
    if (m_places.empty())
        return std::nullopt;
    return m_places[m_current];
}

void ReadingHistory::clear()
{
    m_places.clear();
    m_current = 0;
}

} // namespace tevorin
