#pragma once

// Reading the verse text of Bible books in USFM, one book per file.

#include "cli.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

// The text of one verse, or of the heading before verse 1 of a psalm.
struct VerseText {
    int book;    // 1..66, the book table's number
    int chapter; // 1..the book's chapter count
    int verse;   // 1..176; 0 for a psalm's heading
    std::size_t begin;
    std::size_t length;
};

// The verse texts read so far, and what was left out of them.
struct Scripture {
    std::string text; // the verse texts back to back, in reading order
    std::vector<VerseText> verses;
    std::size_t verseCount = 0; // verses read, a continued verse counted once
    // Runs of letters or digits in text that belongs to no verse: titles,
    // introductions, headings, notes, text before a chapter's first verse.
    std::size_t tokensOutsideVerses = 0;
    std::vector<std::string> otherBooks; // codes of books outside the 66, skipped
    std::set<std::string> unknownMarkers;
    std::map<std::string, std::string> bookPlaces; // code -> "file:line" of its \id

    std::string_view textOf(const VerseText &v) const { return std::string_view(text).substr(v.begin, v.length); }
};

// Adds the books of one USFM file to `into`. Within a verse, whitespace runs
// become one U+0020, "~" a no-break space and "//" nothing; notes, cross
// references, headings and the markers themselves are left out, and the
// words of character markers kept. Throws SourceError for invalid UTF-8, a
// file that does not begin with \id, an unknown or repeated book, a chapter
// or verse number that is missing, out of range or not after the one before.
void readUsfm(std::string_view file, std::string_view bytes, Scripture &into);

// The USFM code of book `number` (1..66) of the book table: "GEN" … "REV".
std::string_view usfmCode(int number);

} // namespace tevorin
