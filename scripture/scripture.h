#pragma once

// A Bible text as read, whatever format it came in: its verses in reading
// order, and what was left out of them.

#include <array>
#include <cstdint>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

// One input file: its name, for messages, and its bytes.
struct SourceFile {
    std::string name;
    std::string bytes;
    // The metadata.xml of a digital library bundle, which names the text;
    // no book.
    bool bundleMetadata = false;
};

// The text of one verse, or of the heading before verse 1 of a psalm.
struct VerseText {
    int book;    // 1..66, the book table's number
    int chapter; // 1..the book's chapter count
    int verse;   // 1..176; 0 for a psalm's heading
    std::size_t begin;
    std::size_t length;
    // Where it begins, for messages: which of Scripture::files, and the line.
    std::uint32_t file = 0;
    std::uint32_t line = 0;
};

// What one file calls the text it belongs to, in the order in which a name
// is taken (textName), each empty where the file says none: the long
// table-of-contents text, the running header, the main title, and the
// description beside the book's code.
using TextNames = std::array<std::string, 4>;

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
    std::vector<TextNames> names;                  // of each file read, in order
    std::vector<std::string> files;                // the names of the files read, in order
    std::map<int, std::uint32_t> bookFiles;        // book (1..66) -> which of `files` holds it
    std::string bundleName; // what a digital library bundle's metadata calls the text, if one was read

    std::string_view textOf(const VerseText &v) const { return std::string_view(text).substr(v.begin, v.length); }
};

// Whether `text` is UTF-8 without control characters: a name that a text
// gives itself may be shown.
bool isPrintableText(std::string_view text);

// The names the text gives its books, by the book table's number, where the
// file that holds a book holds it alone and its header names it: its running
// header (USFM's \h), else its long table-of-contents text (\toc1).
std::map<int, std::string> bookTitles(const Scripture &scripture);

// The books of the 66 read whose chapters are not all there, compared with
// the book table, a line each in canonical order: "ROM: chapters 9–16
// missing", "JUD: chapter 1 missing", "PSA: chapters 3, 5–150 missing". A
// chapter without a verse counts as missing.
std::vector<std::string> missingChapters(const Scripture &scripture);

} // namespace tevorin
