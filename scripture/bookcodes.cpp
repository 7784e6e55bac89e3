/*
 * Translates between the book numbers 1 to 66 and the USFM codes and OSIS names, by linear search.
 * The USFM codes of the 66 come from the book table, while an OSIS name's position in its array
 * gives the number, so that array must keep the book table's order. Books outside the 66 have no
 * number of their own here. Comparisons are exact, letter case included.
 */
#include "bookcodes.h"

#include "booknames.h"
#include "concordanceformat.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace tevorin {

namespace {

// The book table's 66 books by their OSIS names, in the same order; their
// USFM codes are the book table's (booknames.h).
constexpr std::array<std::string_view, kBookCount> kOsisNames = {
    "Gen",   "Exod", "Lev",  "Num",  "Deut", "Josh", "Judg",  "Ruth",   "1Sam",   "2Sam",  "1Kgs",
    "2Kgs",  "1Chr", "2Chr", "Ezra", "Neh",  "Esth", "Job",   "Ps",     "Prov",   "Eccl",  "Song",
    "Isa",   "Jer",  "Lam",  "Ezek", "Dan",  "Hos",  "Joel",  "Amos",   "Obad",   "Jonah", "Mic",
    "Nah",   "Hab",  "Zeph", "Hag",  "Zech", "Mal",  "Matt",  "Mark",   "Luke",   "John",  "Acts",
    "Rom",   "1Cor", "2Cor", "Gal",  "Eph",  "Phil", "Col",   "1Thess", "2Thess", "1Tim",  "2Tim",
    "Titus", "Phlm", "Heb",  "Jas",  "1Pet", "2Pet", "1John", "2John",  "3John",  "Jude",  "Rev",
};

// The other books USFM names: deuterocanonical and further books, front and
// back matter, glossaries, indexes.
constexpr std::string_view kOtherCodes[] = {
    "TOB", "JDT", "ESG", "WIS", "SIR", "BAR", "LJE", "S3Y", "SUS", "BEL", "1MA", "2MA", "3MA", "4MA",
    "1ES", "2ES", "MAN", "PS2", "ODA", "PSS", "JSA", "JDB", "TBS", "SST", "DAG", "PS3", "2BA", "LBA",
    "JUB", "ENO", "1MQ", "2MQ", "3MQ", "REP", "4BA", "LAO", "EZA", "5EZ", "6EZ", "FRT", "BAK", "OTH",
    "INT", "CNC", "GLO", "TDX", "NDX", "XXA", "XXB", "XXC", "XXD", "XXE", "XXF", "XXG",
};

// The deuterocanonical books by their OSIS names, with their USFM codes.
constexpr std::pair<std::string_view, std::string_view> kOtherOsisBooks[] = {
    {"Tob", "TOB"},    {"Jdt", "JDT"},   {"AddEsth", "ESG"}, {"EsthGr", "ESG"}, {"Wis", "WIS"},  {"Sir", "SIR"},
    {"Bar", "BAR"},    {"EpJer", "LJE"}, {"PrAzar", "S3Y"},  {"Sus", "SUS"},    {"Bel", "BEL"},  {"1Macc", "1MA"},
    {"2Macc", "2MA"},  {"3Macc", "3MA"}, {"4Macc", "4MA"},   {"1Esd", "1ES"},   {"2Esd", "2ES"}, {"PrMan", "MAN"},
    {"AddPs", "PS2"},  {"Odes", "ODA"},  {"PssSol", "PSS"},  {"EpLao", "LAO"},  {"1En", "ENO"},  {"Jub", "JUB"},
    {"AddDan", "DAG"}, {"5Ezra", "5EZ"}, {"6Ezra", "6EZ"},   {"4Ezra", "EZA"},  {"2Bar", "2BA"}, {"4Bar", "4BA"},
};

} // namespace

int bookOfUsfmCode(std::string_view code)
{
    // The 66 are tried first: "GEN" returns 1 at once, "TOB" fails them all and gives kOtherBook,
    // "gen" gives kNotABook. As kOtherBook is -1, a non-zero result need not be a book number.
    for (int number = 1; number <= kBookCount; ++number)
        if (bookNames(number).code == code)
            return number;
    return std::find(std::begin(kOtherCodes), std::end(kOtherCodes), code) != std::end(kOtherCodes) ? kOtherBook
                                                                                                    : kNotABook;
}

std::string_view usfmCode(int number)
{
    return bookNames(number).code;
}

std::string_view osisName(int number)
{
    // Book 1 stands at index 0. The cast turns number 0 into a huge index, so at() throws
    // std::out_of_range for it, as for 67.
    return kOsisNames.at(static_cast<std::size_t>(number - 1));
}

int bookOfOsisName(std::string_view name)
{
    const auto known = std::find(kOsisNames.begin(), kOsisNames.end(), name);
    // "Exod" at index 1 gives 2; "Tob" gives 0, being listed only in kOtherOsisBooks.
    return known == kOsisNames.end() ? 0 : static_cast<int>(known - kOsisNames.begin()) + 1;
}

std::string_view usfmCodeOfOtherOsisBook(std::string_view name)
{
    // "AddEsth" and "EsthGr" both give "ESG", so a code does not always lead back to one name.
    for (const auto &[osis, usfm] : kOtherOsisBooks)
        if (osis == name)
            return usfm;
    return {};
}

} // namespace tevorin
