#pragma once

// The names the books of the book table go by, and the references a reader
// types: "យ៉ូហាន ៣:១៦", "យ៉ូហាន 3:16", "JHN 3:16", "John 3:16".

#include <optional>
#include <string_view>

namespace tevorin {

struct BookNames {
    std::string_view code;    // the USFM code: "GEN" … "REV"
    std::string_view khmer;   // the full Khmer name: "លោកុប្បត្តិ"
    std::string_view english; // "Genesis", "1 Samuel", "Song of Songs"
};

// The names of book `number` (1..66) of the book table.
const BookNames &bookNames(int number);

// A place a reader asked for: a book and chapter, and a verse when one was
// given.
struct TypedReference {
    int book = 0;
    int chapter = 1;
    std::optional<int> verse;
};

// The place that `typed` names: a book by its abbreviation, its full Khmer
// name (either in the spelling of the text, "១ យ៉ូហាន", or as "យ៉ូហានទី១"),
// its USFM code, its English name or the first English name that begins with
// three or more letters of it ("Gen", "Phil"), in any letter case and with
// Khmer spellings folded; then the chapter, and after ":" or "." the verse,
// in Khmer or Latin digits. A book alone is its first chapter. Nothing when
// no book goes by that name, or the chapter or verse is outside the book.
std::optional<TypedReference> parseReference(std::string_view typed);

} // namespace tevorin
