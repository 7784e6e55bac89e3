#pragma once

// What the readers of every format share: the book, chapter and verse being
// read, checked alike whatever the format, and the text of each verse, or of
// a psalm's heading, gathered into a Scripture: runs of white space as one
// U+0020, none at either end. Text that belongs to no verse is counted.

#include "bookcodes.h"
#include "scripture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tevorin {

class VerseCollector {
public:
    // What the text read now belongs to.
    enum class Paragraph { None, VerseText, PsalmTitle, Heading };

    // Names `file` among the files of `into`, whose verses it begins.
    VerseCollector(std::string_view file, Scripture &into);

    [[noreturn]] void fail(std::size_t line, const std::string &message) const;

    // The book being read: 1..66, kOtherBook for one that is skipped, or
    // kNotABook before the first (bookcodes.h).
    int book() const { return m_book; }
    // Begins the book of USFM code `code` (in capitals), written `written`,
    // whose start stands at `line`. A book outside the 66 is skipped and
    // named. Throws SourceError for a code that names no book, unless
    // `unknownSkipped`, and for a book read before.
    void beginBook(std::string_view code, std::string_view written, std::size_t line, bool unknownSkipped = false);

    int chapter() const { return m_chapter; }
    // Begins chapter `written` ("12"). Throws SourceError for a number
    // outside the book's chapters or not after the chapter before.
    void chapter(std::string_view written, std::size_t line);

    // Begins verse `written`: "3", "3a", "3-4", "2b-3". A range is its first
    // verse; a part of a verse ("3b", or "2b-3" after "1-2a") goes on with
    // the verse open. Throws SourceError for a number that is none, outside
    // 1..176, or not after the verse before. Its text is verse text.
    void verse(std::string_view written, std::size_t line);
    // The verse open takes no more text: a format marked its end.
    void endVerse();

    // What the text read now belongs to: a paragraph begins or ends, and
    // separates the words on either side, as a space does.
    void paragraph(Paragraph p);
    Paragraph paragraph() const { return m_paragraph; }
    // A psalm's title begins: before verse 1 of a psalm its text is the
    // chapter's heading.
    void psalmTitle();

    // Text and white space, given to the verse or heading open, or left out
    // and counted when `leftOut` or when none takes it.
    void text(std::string_view bytes, bool leftOut);
    void space(bool leftOut);
    // Text whose white space (spaces, tabs, line breaks) is not yet told
    // apart: the text between the elements of XML.
    void characters(std::string_view text, bool leftOut);

    // A marker or style that this reader does not know, whose text it kept.
    void unknownMarker(std::string name) { m_out.unknownMarkers.insert(std::move(name)); }

    // The file's end: the verse open is closed, the runs left out counted.
    void finish();

private:
    enum class To { Nowhere, Skipped, Verse };
    To destination(bool leftOut) const;
    bool verseOpen() const { return m_open && m_out.verses.back().verse > 0; }
    bool headingOpen() const { return m_open && m_out.verses.back().verse == 0; }
    void closeVerse();
    void openVerse(int number);
    // Verse `number` of the chapter takes text again, after a space: the one
    // read last, or a new one when that had no text.
    void reopen(int number);
    // A verse of the chapter, begun at the line last told.
    VerseText newVerse(int number) const;

    std::string m_file;
    Scripture &m_out;
    std::uint32_t m_fileIndex = 0; // in m_out.files
    std::size_t m_line = 1;        // where the book, chapter or verse last begun stands
    std::string m_skipped;
    int m_book = kNotABook;
    std::string m_code;
    int m_chapter = 0;
    int m_verse = 0;    // the first number of the last verse, 0 before the first
    int m_verseEnd = 0; // the last number of its range
    std::string m_verseWritten;
    bool m_open = false; // the last of m_out.verses takes text
    Paragraph m_paragraph = Paragraph::None;
};

// `text` with its runs of white space as one space, none at either end: a
// name that a file gives the text.
std::string collapsedSpaces(std::string_view text);

} // namespace tevorin
