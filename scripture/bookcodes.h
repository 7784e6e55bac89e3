#pragma once

// The books of the book table as the formats name them: USFM and USX by the
// USFM code ("GEN"), OSIS by its own names ("Gen"); and the other books that
// USFM names, which are skipped.

#include <string_view>

namespace tevorin {

// What a book's code is.
inline constexpr int kNotABook = 0;
inline constexpr int kOtherBook = -1; // a book USFM names outside the 66

// The book table's number (1..66) of the book with USFM code `code` (in
// capitals), kOtherBook for one of the other books USFM names, kNotABook for
// any other code.
int bookOfUsfmCode(std::string_view code);

// The USFM code of book `number` (1..66) of the book table: "GEN" … "REV".
std::string_view usfmCode(int number);

// The OSIS name of book `number` (1..66): "Gen" … "Rev".
std::string_view osisName(int number);

// The book table's number of the book that OSIS names `name` ("Gen"), else
// 0; and the USFM code of a deuterocanonical book it names ("Tob" gives
// "TOB"), else empty.
int bookOfOsisName(std::string_view name);
std::string_view usfmCodeOfOtherOsisBook(std::string_view name);

} // namespace tevorin
