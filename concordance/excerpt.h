#pragma once

// The context of a body line: an excerpt of the verse around one occurrence.

#include <cstddef>
#include <string>
#include <string_view>

namespace tevorin {

// A character that a context may hold: Khmer letters, signs, punctuation and
// digits, U+0020, U+00A0, U+200B, U+200D and ( ) « » — - :
bool isContextCharacter(char32_t c);

// Appends to `out` the excerpt of `verse` around the occurrence at bytes
// [begin, end), which is replaced by its marker: its first character and
// ".". The excerpt takes whole space-separated pieces of the verse, one at a
// time on either side in turn, as long as each side stays within 49
// characters (the space beside the marker included), the whole within 61
// characters and `byteBudget` bytes; it stops short of anything a context may
// not hold. Exactly one space stands between the marker and the text on each
// side: U+0020 when the text there begins with U+200B, U+200D or U+00A0, else
// U+00A0; the verse's own U+0020 beside the occurrence gives way to it.
// Returns the excerpt's length in characters.
std::size_t appendContext(std::string &out, std::string_view verse, std::size_t begin, std::size_t end,
                          std::size_t byteBudget);

} // namespace tevorin
