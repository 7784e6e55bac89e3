/*
 * Answers questions about a text already read, without changing it: whether a name can be shown,
 * what its books are called and which chapters have no verse. A file number serves as an index
 * into names, and a verse's book and chapter as indexes into the chapters seen, so they must lie
 * in their ranges.
 */
#include "scripture.h"

#include "bookcodes.h"
#include "concordanceformat.h"
#include "khmertext.h"

#include <algorithm>

namespace tevorin {

// An empty text passes, so bookTitles tests for that itself.
bool isPrintableText(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = decodeAt(text, at);
        if (d.cp == kInvalid || d.cp < 0x20 || d.cp == 0x7F)
            return false;
        at += d.length;
    }
    return true;
}

std::map<int, std::string> bookTitles(const Scripture &scripture)
{
    std::map<int, std::string> titles;
    // Each file's names, when every file has its own.
    if (scripture.names.size() != scripture.files.size())
        return titles;
    std::map<std::uint32_t, int> books; // file -> how many books it holds
    for (const auto &[book, file] : scripture.bookFiles)
        ++books[file];
    for (const auto &[book, file] : scripture.bookFiles) {
        // A file's names cannot be told apart by book: one holding Genesis and Exodus would give
        // both the same title.
        if (books[file] != 1)
            continue;
        const TextNames &names = scripture.names[file];
        for (const std::string &name : {names[1], names[0]}) {
            if (!name.empty() && isPrintableText(name)) {
                titles.emplace(book, name);
                break;
            }
        }
    }
    return titles;
}

std::vector<std::string> missingChapters(const Scripture &scripture)
{
    std::vector<std::vector<bool>> read(kBookCount + 1);
    for (int b = 1; b <= kBookCount; ++b)
        read[static_cast<std::size_t>(b)].resize(static_cast<std::size_t>(book(b).chapters) + 1);
    // A psalm's heading is verse 0 and does not make its chapter count as read.
    for (const VerseText &v : scripture.verses)
        if (v.verse > 0)
            read[static_cast<std::size_t>(v.book)][static_cast<std::size_t>(v.chapter)] = true;
    std::vector<int> books;
    for (const auto &[code, place] : scripture.bookPlaces)
        if (const int number = bookOfUsfmCode(code); number > 0)
            books.push_back(number);
    // bookPlaces is ordered by code, not canonically. A book in it without any verse is listed
    // with all its chapters.
    std::sort(books.begin(), books.end());

    std::vector<std::string> lines;
    for (const int b : books) {
        const std::vector<bool> &chapters = read[static_cast<std::size_t>(b)];
        std::string list;
        int missing = 0;
        for (int c = 1; c < static_cast<int>(chapters.size()); ++c) {
            if (chapters[static_cast<std::size_t>(c)])
                continue;
            // With only Psalms 1, 2 and 4 read, c = 3 gives "3" and c = 5 runs on to 150: the list
            // is "3, 5–150" and missing is 1 + 146 = 147.
            int last = c;
            while (last + 1 < static_cast<int>(chapters.size()) && !chapters[static_cast<std::size_t>(last) + 1])
                ++last;
            list += (list.empty() ? "" : ", ") + std::to_string(c);
            if (last > c)
                list += "\u2013" + std::to_string(last);
            missing += last - c + 1;
            c = last;
        }
        if (missing > 0)
            lines.push_back(std::string(usfmCode(b)) + (missing == 1 ? ": chapter " : ": chapters ") + list
                            + " missing");
    }
    return lines;
}

} // namespace tevorin
