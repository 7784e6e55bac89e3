#pragma once

// The shape of the shipped concordance that the generated stand-in meets:
// the word list's counts and prefix families, the entry sizes and the
// references. All of these come out exactly, except the list's length in
// bytes, which is met within a small margin.

#include "concordanceformat.h"

#include <cstddef>
#include <string_view>

namespace tevorin {

inline constexpr std::size_t kNumerals = 223;
inline constexpr std::size_t kKhmerWords = 6566;
inline constexpr std::size_t kWords = kNumerals + kKhmerWords;
inline constexpr std::size_t kPrefixWords = 723;
inline constexpr std::size_t kHyphenWords = 262;
inline constexpr std::size_t kSingleLetters = 12;
inline constexpr std::size_t kKaWords = 527; // words beginning with ក
inline constexpr std::size_t kKraWords = 80; // words beginning with ក្រ
inline constexpr std::size_t kOneWords = 53; // numerals beginning with ១
inline constexpr std::size_t kBodyLines = 396460;
inline constexpr std::size_t kSingleLineEntries = 1848;
inline constexpr std::size_t kEntriesOver1000 = 56;
inline constexpr std::size_t kRepeatedReferences = 38745;
inline constexpr std::size_t kIdenticalRepeats = 22;
inline constexpr std::size_t kHeadingLines = 782;
// One body line reaches the format's bound.
inline constexpr std::size_t kLongestBodyLine = kMaxBodyLine;
inline constexpr unsigned kLargestEntry = 6741;
inline constexpr unsigned kSecondEntry = 5858;
inline constexpr unsigned kTopNumeralEntry = 3710;

inline constexpr std::size_t kListBytes = 125402;

inline constexpr std::string_view kLongestWord = "អែល-អែល៉ូហេ-អ៊ីស្រាអែល";
inline constexpr std::string_view kLastWord = "ឫស្សី";
inline constexpr std::string_view kKra = "ក្រ";

} // namespace tevorin
