/*
 * Works out in one pass which book, chapter and verse each body line of a looked-up word stands
 * for, and answers questions about the lines from that. The constructor fills one record per line
 * and a list of the lines with a reference; stepping, copying and counting then only read these.
 * Line numbers are not checked, so callers must pass lines that exist. Copying also matches a
 * line's context to the verse text, and falls back to the context alone where that fails.
 */
#include "paneentry.h"

#include "bytestring.h"

#include <utility>

namespace tevorin {

PaneEntry::PaneEntry(std::string word, std::vector<std::string_view> lines)
    : m_word(std::move(word)), m_lines(std::move(lines)), m_info(m_lines.size())
{
    // The no-break space ends the word, so a line that begins with a longer word is not taken for
    // a header.
    const std::string headerStart = m_word + std::string(kNoBreakSpace);
    // The book and the chapter last given in the entry; 0 when not known.
    int book = 0;
    int chapter = 0;
    std::uint32_t entry = 0;
    std::string fault;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        Info &info = m_info[i];
        const auto index = static_cast<std::uint32_t>(i);
        // Set before the line itself is added to m_occurrences: a line with a reference gets its
        // own index there, any other line the number of those before it.
        info.occurrence = static_cast<std::uint32_t>(m_occurrences.size());
        info.sameStart = index;
        if (beginsWith(m_lines[i], headerStart)) {
            info.header = true;
            entry = index;
            info.entryStart = entry;
            // A new entry inherits nothing: its body lines have no reference until one of them
            // gives a book and a chapter.
            book = chapter = 0;
            continue;
        }
        info.entryStart = entry;
        const BodyFields field = bodyFields(m_lines[i]);
        if (!field[0].empty()) {
            // A line that gives the book gives the chapter too.
            book = bookNumber(field[0]);
            // Without this, a line whose chapter field is empty or unreadable would pair the new
            // book with the old book's chapter.
            chapter = 0;
        }
        if (!field[1].empty())
            chapter = readChapterField(field[1], book, fault).value_or(0);
        // A line without a readable verse gets no reference, but the book and chapter it gave
        // still hold for the lines after it.
        const std::optional<int> verse = readVerseField(field[3], fault);
        if (book == 0 || chapter == 0 || !verse)
            continue;
        info.known = true;
        info.reference = {book, chapter, *verse};
        const Info *before = i > 0 ? &m_info[i - 1] : nullptr;
        if (before && before->known && before->reference.book == book && before->reference.chapter == chapter
            && before->reference.verse == *verse)
            info.sameStart = before->sameStart;
        m_occurrences.push_back(index);
    }
}

std::optional<VerseReference> PaneEntry::reference(std::size_t line) const
{
    if (!m_info[line].known)
        return std::nullopt;
    return m_info[line].reference;
}

std::size_t PaneEntry::entryEnd(std::size_t line) const
{
    std::size_t end = line + 1;
    while (end < m_info.size() && !m_info[end].header)
        ++end;
    return end;
}

std::optional<std::size_t> PaneEntry::step(std::size_t line, int steps) const
{
    // A line without a reference stands just before the occurrence at its
    // index.
    const auto here = static_cast<long long>(m_info[line].occurrence);
    const long long target = here + steps - (!m_info[line].known && steps > 0 ? 1 : 0);
    if (target < 0 || target >= static_cast<long long>(m_occurrences.size()))
        return std::nullopt;
    return m_occurrences[static_cast<std::size_t>(target)];
}

std::optional<std::size_t> PaneEntry::chapterStep(std::size_t line, int direction) const
{
    if (!m_info[line].known)
        return step(line, direction > 0 ? 1 : -1);
    const auto sameChapter = [this](std::size_t a, std::size_t b) {
        return m_info[a].reference.book == m_info[b].reference.book
               && m_info[a].reference.chapter == m_info[b].reference.chapter;
    };
    std::size_t k = m_info[line].occurrence;
    if (direction > 0) {
        while (k < m_occurrences.size() && sameChapter(m_occurrences[k], line))
            ++k;
        if (k == m_occurrences.size())
            return std::nullopt;
        return m_occurrences[k];
    }
    // Goes back to the start of this chapter's run, then to the start of the run before it. With
    // occurrences in chapters 1, 1, 2, 2, 3, going back from index 3 brings k to 2, then to 1, and
    // returns the line at index 0.
    while (k > 0 && sameChapter(m_occurrences[k - 1], line))
        --k;
    if (k == 0)
        return std::nullopt;
    const std::size_t previous = m_occurrences[k - 1];
    while (k > 1 && sameChapter(m_occurrences[k - 2], previous))
        --k;
    return m_occurrences[k - 1];
}

std::string referenceText(const VerseReference &at)
{
    std::string text(book(at.book).abbreviation);
    text += ' ';
    text += khmerNumber(static_cast<unsigned>(at.chapter));
    text += kColon;
    text += verseField(at.verse);
    return text;
}

std::optional<ByteRange> markedOccurrence(const PaneEntry &entry, std::size_t line, std::string_view verseText)
{
    // Each line is placed after the one before it in the verse, so the contexts of the run up to
    // this line are all needed. The run includes the line itself, so back() has an element.
    std::vector<std::string_view> contexts;
    for (std::size_t i = entry.sameReferenceStart(line); i <= line; ++i)
        contexts.push_back(bodyFields(entry.lines()[i])[4]);
    return lineOccurrences(verseText, entry.word(), contexts).back().at;
}

std::string linesWithReferences(const PaneEntry &entry, std::size_t first, std::size_t last, const VerseTexts &verses)
{
    std::string text;
    for (std::size_t i = first; i < last; ++i) {
        const std::optional<VerseReference> at = entry.reference(i);
        if (at) {
            text += referenceText(*at);
            text += kFieldSeparator;
            const std::string_view context = bodyFields(entry.lines()[i])[4];
            // Stays empty when the verse is not held, the occurrence is not found or the context
            // does not agree with the verse.
            std::optional<std::string> written;
            if (const std::optional<std::size_t> verseLine = verses.find(*at)) {
                const std::string_view verseText = verses.text(*verseLine);
                if (const std::optional<ByteRange> mark = markedOccurrence(entry, i, verseText))
                    written = contextAsWritten(verseText, entry.word(), *mark, context);
            }
            text += written ? *written : contextWithoutMarkerSpaces(context, entry.word());
        } else {
            text += entry.lines()[i];
        }
        text += '\n';
    }
    return text;
}

BookCounts countByBook(const PaneEntry &entry)
{
    BookCounts counts;
    for (const std::uint32_t line : entry.occurrenceLines()) {
        // Listed lines all have a reference, so the optional is never empty here.
        const int bookNumber = entry.reference(line)->book;
        const auto b = static_cast<std::size_t>(bookNumber - 1);
        // The count is still 0 only at the book's first line, which is the one kept.
        if (counts.lines[b]++ == 0)
            counts.firstLine[b] = line;
        ++(bookNumber < kFirstNewTestamentBook ? counts.oldTestament : counts.newTestament);
    }
    return counts;
}

} // namespace tevorin
