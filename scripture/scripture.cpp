#include "scripture.h"

#include "bookcodes.h"
#include "concordanceformat.h"

#include <algorithm>

namespace tevorin {

std::vector<std::string> missingChapters(const Scripture &scripture)
{
    std::vector<std::vector<bool>> read(kBookCount + 1);
    for (int b = 1; b <= kBookCount; ++b)
        read[static_cast<std::size_t>(b)].resize(static_cast<std::size_t>(book(b).chapters) + 1);
    for (const VerseText &v : scripture.verses)
        if (v.verse > 0)
            read[static_cast<std::size_t>(v.book)][static_cast<std::size_t>(v.chapter)] = true;
    std::vector<int> books;
    for (const auto &[code, place] : scripture.bookPlaces)
        if (const int number = bookOfUsfmCode(code); number > 0)
            books.push_back(number);
    std::sort(books.begin(), books.end());

    std::vector<std::string> lines;
    for (const int b : books) {
        const std::vector<bool> &chapters = read[static_cast<std::size_t>(b)];
        std::string list;
        int missing = 0;
        for (int c = 1; c < static_cast<int>(chapters.size()); ++c) {
            if (chapters[static_cast<std::size_t>(c)])
                continue;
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
