#include "bookcodes.h"

#include "concordanceformat.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace tevorin {

namespace {

// The book table's 66 books by their USFM codes and their OSIS names, in the
// same order.
constexpr std::array<std::pair<std::string_view, std::string_view>, kBookCount> kBooks = {{
    {"GEN", "Gen"},  {"EXO", "Exod"},  {"LEV", "Lev"},   {"NUM", "Num"},    {"DEU", "Deut"},   {"JOS", "Josh"},
    {"JDG", "Judg"}, {"RUT", "Ruth"},  {"1SA", "1Sam"},  {"2SA", "2Sam"},   {"1KI", "1Kgs"},   {"2KI", "2Kgs"},
    {"1CH", "1Chr"}, {"2CH", "2Chr"},  {"EZR", "Ezra"},  {"NEH", "Neh"},    {"EST", "Esth"},   {"JOB", "Job"},
    {"PSA", "Ps"},   {"PRO", "Prov"},  {"ECC", "Eccl"},  {"SNG", "Song"},   {"ISA", "Isa"},    {"JER", "Jer"},
    {"LAM", "Lam"},  {"EZK", "Ezek"},  {"DAN", "Dan"},   {"HOS", "Hos"},    {"JOL", "Joel"},   {"AMO", "Amos"},
    {"OBA", "Obad"}, {"JON", "Jonah"}, {"MIC", "Mic"},   {"NAM", "Nah"},    {"HAB", "Hab"},    {"ZEP", "Zeph"},
    {"HAG", "Hag"},  {"ZEC", "Zech"},  {"MAL", "Mal"},   {"MAT", "Matt"},   {"MRK", "Mark"},   {"LUK", "Luke"},
    {"JHN", "John"}, {"ACT", "Acts"},  {"ROM", "Rom"},   {"1CO", "1Cor"},   {"2CO", "2Cor"},   {"GAL", "Gal"},
    {"EPH", "Eph"},  {"PHP", "Phil"},  {"COL", "Col"},   {"1TH", "1Thess"}, {"2TH", "2Thess"}, {"1TI", "1Tim"},
    {"2TI", "2Tim"}, {"TIT", "Titus"}, {"PHM", "Phlm"},  {"HEB", "Heb"},    {"JAS", "Jas"},    {"1PE", "1Pet"},
    {"2PE", "2Pet"}, {"1JN", "1John"}, {"2JN", "2John"}, {"3JN", "3John"},  {"JUD", "Jude"},   {"REV", "Rev"},
}};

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
    const auto known = std::find_if(kBooks.begin(), kBooks.end(), [&](const auto &b) { return b.first == code; });
    if (known != kBooks.end())
        return static_cast<int>(known - kBooks.begin()) + 1;
    return std::find(std::begin(kOtherCodes), std::end(kOtherCodes), code) != std::end(kOtherCodes) ? kOtherBook
                                                                                                    : kNotABook;
}

std::string_view usfmCode(int number)
{
    return kBooks.at(static_cast<std::size_t>(number - 1)).first;
}

std::string_view osisName(int number)
{
    return kBooks.at(static_cast<std::size_t>(number - 1)).second;
}

int bookOfOsisName(std::string_view name)
{
    const auto known = std::find_if(kBooks.begin(), kBooks.end(), [&](const auto &b) { return b.second == name; });
    return known == kBooks.end() ? 0 : static_cast<int>(known - kBooks.begin()) + 1;
}

std::string_view usfmCodeOfOtherOsisBook(std::string_view name)
{
    for (const auto &[osis, usfm] : kOtherOsisBooks)
        if (osis == name)
            return usfm;
    return {};
}

} // namespace tevorin
