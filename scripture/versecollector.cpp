/*
 * Turns the events of a format's reader (book, chapter, verse, paragraph, text) into verses of a
 * Scripture, checking their order on the way. Verse text is appended to one shared string, in
 * which each verse is a start and a length, so only the last verse can still grow. Whether a piece
 * of text joins that verse or is set aside depends on the kind of paragraph and on whether a verse
 * or heading is open. A book must begin before its chapters, a chapter before its verses, and
 * finish() must come last.
 */
#include "versecollector.h"

#include "bookcodes.h"
#include "concordanceformat.h"
#include "errors.h"
#include "textruns.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace tevorin {

namespace {

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Leading ASCII digits of `token` from `pos`, moving `pos` past them; a value
// too large for any book counts as 999999999.
std::optional<int> digitsAt(std::string_view token, std::size_t &pos)
{
    const std::size_t start = pos;
    int value = 0;
    while (pos < token.size() && isAsciiDigit(token[pos])) {
        // Nine digits fit in an int, so from the tenth on the value is pinned: "1234567890" gives
        // 999999999, which the range checks of the callers then refuse.
        value = pos - start < 9 ? value * 10 + (token[pos] - '0') : 999999999;
        ++pos;
    }
    if (pos == start)
        return std::nullopt;
    return value;
}

bool isLetterAt(std::string_view token, std::size_t pos)
{
    // The cast matters: isalpha() is undefined for a negative char, as a byte of UTF-8 may be.
    return pos < token.size() && std::isalpha(static_cast<unsigned char>(token[pos]));
}

} // namespace

// The index is taken before the file is added, so it is the position that its own entry gets.
VerseCollector::VerseCollector(std::string_view file, Scripture &into)
    : m_file(file), m_out(into), m_fileIndex(static_cast<std::uint32_t>(into.files.size()))
{
    m_out.files.emplace_back(file);
}

VerseText VerseCollector::newVerse(int number) const
{
    // The verse starts where the shared text now ends; its length stays 0 until closeVerse() sets
    // it.
    return {m_book, m_chapter, number, m_out.text.size(), 0, m_fileIndex, static_cast<std::uint32_t>(m_line)};
}

void VerseCollector::fail(std::size_t line, const std::string &message) const
{
    throw SourceError(m_file, line, message);
}

void VerseCollector::beginBook(std::string_view code, std::string_view written, std::size_t line, bool unknownSkipped)
{
    closeVerse();
    m_line = line;
    const int number = bookOfUsfmCode(code);
    if (number == kNotABook && !unknownSkipped)
        fail(line, "unknown book code \"" + std::string(written) + "\"");
    // emplace() leaves an earlier entry alone, so a second book of the same code finds where the
    // first one stands. Skipped books are entered too, and may not repeat either.
    const auto [place, fresh] = m_out.bookPlaces.emplace(code, m_file + ":" + std::to_string(line));
    if (!fresh)
        fail(line, "book " + std::string(code) + " already read at " + place->second);
    if (number > 0) {
        m_book = number;
        m_out.bookFiles.emplace(number, m_fileIndex);
    } else {
        m_book = kOtherBook;
        m_out.otherBooks.emplace_back(code);
    }
    m_code = code;
    // Back to 0, so that the new book may start at any of its chapters and a verse before the
    // first of them is refused.
    m_chapter = 0;
    m_verse = 0;
    m_verseEnd = 0;
}

void VerseCollector::chapter(std::string_view written, std::size_t line)
{
    closeVerse();
    m_line = line;
    std::size_t pos = 0;
    const auto number = digitsAt(written, pos);
    // The whole of `written` must be digits: "12a" stops at 2 of 3 characters and fails. This
    // holds for skipped books too; the range and order below do not.
    if (!number || pos != written.size())
        fail(line, "chapter number \"" + std::string(written) + "\" is not a number");
    if (m_book <= 0) // a book that is skipped
        return;
    // Qualified, since the member book() hides the function of the same name.
    const int chapters = tevorin::book(m_book).chapters;
    if (*number < 1 || *number > chapters)
        fail(line,
             "chapter " + std::to_string(*number) + " is outside 1 to " + std::to_string(chapters) + " of " + m_code);
    if (*number == m_chapter)
        fail(line, "chapter " + std::to_string(*number) + " repeated");
    // Chapters must rise but may leave gaps: 3 after 1 passes, 1 after 3 does not.
    if (*number < m_chapter)
        fail(line, "chapter " + std::to_string(*number) + " after chapter " + std::to_string(m_chapter));
    m_chapter = *number;
    m_verse = 0;
    m_verseEnd = 0;
}

void VerseCollector::verse(std::string_view written, std::size_t line)
{
    m_line = line;
    // "3", "3a", "3-4", "3b-4a"
    std::size_t pos = 0;
    const auto first = digitsAt(written, pos);
    const bool part = first && isLetterAt(written, pos);
    // A letter counts as one character. For "3b-4a", first is 3, the b is passed, last is 4 and
    // the a is passed, which ends the string; "3ab" and "3-" fail the test below.
    pos += part;
    std::optional<int> last = first;
    if (first && pos < written.size() && written[pos] == '-') {
        last = digitsAt(written, ++pos);
        pos += last && isLetterAt(written, pos);
    }
    if (!first || !last || pos != written.size())
        fail(line, "verse number \"" + std::string(written) + "\" is not a number or a range");
    if (*first < 1 || *first > kMaxVerse)
        fail(line, "verse " + std::to_string(*first) + " is outside 1 to " + std::to_string(kMaxVerse));
    if (*last < *first)
        fail(line, "verse range " + std::string(written) + " goes backwards");

    // Set before reopen() below, whose space goes to the verse only when the paragraph is verse
    // text.
    m_paragraph = Paragraph::VerseText;
    if (m_book <= 0)
        return;
    // The formats name this fault in their own words before they get here.
    if (m_chapter == 0)
        fail(line, "verse " + std::string(written) + " before the first chapter of the book");
    if (part && m_verse > 0 && *first >= m_verse && *first <= m_verseEnd) {
        // The next part of the verse open, "3b" after "3a" or "2b-3" after
        // "1-2a": it goes on, after a space, also where the end of its part
        // was marked.
        m_verseEnd = std::max(m_verseEnd, *last);
        // After "1-2a", m_verse is 1 and m_verseEnd 2, so "2b-3" adds its text to verse 1 and
        // moves the end to 3. The verse is not counted again.
        reopen(m_verse);
        return;
    }
    if (*first == m_verse)
        fail(line, "verse " + std::to_string(*first) + " repeated in chapter " + std::to_string(m_chapter));
    // A verse inside the range before it is refused: "3" after "2-4", since 3 is not above 4.
    if (*first <= m_verseEnd)
        fail(line, "verse " + std::to_string(*first) + " after verse " + m_verseWritten + " in chapter "
                       + std::to_string(m_chapter));
    openVerse(*first);
    // Counted here, even if the verse turns out to have no text and closeVerse() drops it; a range
    // counts once.
    ++m_out.verseCount;
    m_verse = *first;
    m_verseEnd = *last;
    m_verseWritten = written;
}

// m_verse and m_verseEnd stay as they are, so the order is still checked and a later part can
// reopen the verse.
void VerseCollector::endVerse()
{
    closeVerse();
}

void VerseCollector::paragraph(Paragraph p)
{
    // Before the change, so that the space goes where the text of the old paragraph went.
    space(false);
    m_paragraph = p;
}

void VerseCollector::psalmTitle()
{
    // Outside the case below no heading is opened, and the title's text is then set aside as
    // skipped.
    paragraph(Paragraph::PsalmTitle);
    // A second title before verse 1 goes on with the heading, also where the
    // format marked the end of the first.
    if (m_book == kPsalms && m_chapter > 0 && m_verse == 0)
        reopen(0);
}

// Only the last verse can take text again, because its text is still the end of the shared string;
// closeVerse() later works out its length anew from the same start.
void VerseCollector::reopen(int number)
{
    if (m_open)
        return;
    // Its text so far is the last, unless it had none.
    const bool kept = !m_out.verses.empty() && m_out.verses.back().book == m_book
                      && m_out.verses.back().chapter == m_chapter && m_out.verses.back().verse == number;
    if (!kept)
        m_out.verses.push_back(newVerse(number));
    m_open = true;
    // Adds nothing to a verse that is still empty, so a new one does not begin with a space.
    space(false);
}

VerseCollector::To VerseCollector::destination(bool leftOut) const
{
    if (m_book <= kNotABook)
        return To::Nowhere;
    if (leftOut)
        return To::Skipped;
    // Both must agree: text of a heading paragraph is skipped even while a verse is open, and the
    // verse goes on when its paragraph returns.
    if ((m_paragraph == Paragraph::VerseText && verseOpen()) || (m_paragraph == Paragraph::PsalmTitle && headingOpen()))
        return To::Verse;
    return To::Skipped;
}

void VerseCollector::text(std::string_view bytes, bool leftOut)
{
    const To to = destination(leftOut);
    if (to == To::Verse)
        m_out.text.append(bytes);
    else if (to == To::Skipped)
        m_skipped.append(bytes);
}

void VerseCollector::space(bool leftOut)
{
    const To to = destination(leftOut);
    // Looking at the last character collapses runs across calls, and the comparison with `begin`
    // keeps a space from leading the verse. Skipped text needs no such care, as its spaces only
    // keep words apart.
    if (to == To::Verse && m_out.text.size() > m_out.verses.back().begin && m_out.text.back() != ' ')
        m_out.text += ' ';
    else if (to == To::Skipped)
        m_skipped += ' ';
}

void VerseCollector::characters(std::string_view text, bool leftOut)
{
    // A test of each byte: find_first_of() searches the set for every byte
    // of the text, and the XML readers pass all their text through here.
    const auto white = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const std::size_t size = text.size();
    for (std::size_t at = 0; at < size;) {
        std::size_t run = at;
        while (run < size && !white(text[run]))
            ++run;
        if (run > at) {
            // `this->` is needed because the parameter hides the method text().
            this->text(text.substr(at, run - at), leftOut);
            at = run;
        } else {
            space(leftOut);
            while (at < size && white(text[at]))
                ++at;
        }
    }
}

// Without this call the last verse would keep length 0 and the skipped text would go uncounted.
void VerseCollector::finish()
{
    closeVerse();
    m_out.tokensOutsideVerses += findRuns(m_skipped).size();
    m_skipped.clear();
}

// Trims trailing spaces and fixes the length: a verse begun at 100 with "In the " ends at 107, is
// cut to 106 and gets length 6. One left without text is removed, which reopen() allows for. Does
// nothing when no verse is open.
void VerseCollector::closeVerse()
{
    if (!m_open)
        return;
    VerseText &v = m_out.verses.back();
    while (m_out.text.size() > v.begin && m_out.text.back() == ' ')
        m_out.text.pop_back();
    v.length = m_out.text.size() - v.begin;
    if (v.length == 0)
        m_out.verses.pop_back();
    m_open = false;
}

void VerseCollector::openVerse(int number)
{
    // Must come first: closing may trim the shared text, whose size is the start of the new verse.
    closeVerse();
    m_out.verses.push_back(newVerse(number));
    m_open = true;
}

std::string collapsedSpaces(std::string_view text)
{
    std::string out;
    bool space = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // A space is only remembered here and written before the next character, so none leads
            // or trails: "  a \n b " gives "a b".
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    return out;
}

} // namespace tevorin
