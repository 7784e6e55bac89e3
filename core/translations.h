#pragma once

// A verse in several translations: the other kept texts under the Verse
// window's chapter, and what Copy Verse writes.

#include "concordanceformat.h"
#include "versetexts.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

// The verse texts of a translation, with the name the reader knows it by.
struct Translation {
    std::string name;
    std::shared_ptr<const VerseTexts> verses;
};

// The text of the verse at `at` as the translation writes it; none when it
// lacks the verse.
std::optional<std::string_view> verseText(const VerseTexts &verses, const VerseReference &at);

// A verse to copy and the name of the translation it comes from.
struct NamedVerse {
    std::string_view name;
    std::string_view text;
};
// What Copy Verse writes: for one verse its full reference (the book's name
// `book`, a space, the chapter, ":" and the verse), a space and the verse as
// its translation writes it ("យ៉ូហាន ៣:១៦ …"); for several, a line for each,
// its reference, a space, its translation's name in parentheses, a space and
// its text, and so for one where `named` (a verse of another translation
// than the one the reader reads). Lines are parted by LF, with none after
// the last; nothing else is added.
std::string copiedVerse(const VerseReference &at, const std::vector<NamedVerse> &verses, std::string_view book,
                        bool named = false);

} // namespace tevorin
