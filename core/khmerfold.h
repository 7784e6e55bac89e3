#pragma once

// One spelling for the many encodings of one visible Khmer word, so that a
// word typed or written in any of them compares equal to the others.

#include <string>
#include <string_view>

namespace tevorin {

// The text with Khmer spellings folded to one encoding: that of Unicode
// Technical Note #61, "Khmer Encoding Structure", and a few look-alikes.
// Compare two texts by their folds. Folds, in this order:
//   - U+200B, U+200C, U+200D, U+2060, U+FEFF, U+00AD, U+17B4 and U+17B5 are
//     dropped; ឣ (U+17A3) becomes អ, ឤ (U+17A4) អា, ឲ ឱ, and ASCII digits
//     Khmer digits;
//   - within a syllable (a consonant or independent vowel and the marks
//     after it) the marks are put in the order: robat ៌; the subscripts
//     (COENG and a letter), a subscript រ after the others, each subscript
//     ដ as ត; the shifters ៉ ៊; the vowels before the letter (ើ ឿ ៀ េ ែ ៃ
//     ោ ៅ); below (ុ ូ ួ); above (ិ ី ឹ ឺ); ា; the signs above (ំ ់ ៍ ៎ ៏ ័
//     ៑ ៓ ៝); ះ ៈ. Otherwise they keep their order;
//   - a COENG followed by another is dropped, and so is one followed by a
//     mark that is not a letter; one that ends the syllable stays, last;
//   - េ then ី becomes ើ, េ then ា ោ (with only vowels below between them);
//   - in a syllable without a shifter, a ុ that is its last vowel below,
//     directly followed by a vowel above, ាំ, ័ or ៝, or under ើ or ឿ, is the
//     shifter drawn below: ៉ when the letter or a subscript is ប or none of
//     them is one of កខគឃចឆជឈដឋឌឍតថទធផពភឞសហអ, ៊ otherwise.
// Every other character stays as it is; a byte that is not part of valid
// UTF-8 becomes U+FFFD, so the fold is always valid UTF-8. Folding a fold
// changes nothing.
std::string foldKhmer(std::string_view text);

} // namespace tevorin
