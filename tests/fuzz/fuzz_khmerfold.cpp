// The Khmer spelling fold on any bytes: the fold is valid UTF-8, folding it
// again changes nothing, every character outside the Khmer block comes out
// in order (but those the fold drops or turns into Khmer digits), and a space
// between two texts keeps their folds apart. The first byte of the input
// gives the length of the first text, which follows it; the rest is the
// second.

#include "check.h"
#include "khmerfold.h"
#include "khmertext.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The characters that the fold leaves alone, each invalid byte as U+FFFD.
std::u32string untouched(std::string_view text)
{
    std::u32string kept;
    for (std::size_t i = 0; i < text.size();) {
        const tevorin::Decoded d = tevorin::decodeAt(text, i);
        i += d.length;
        const char32_t c = d.cp == tevorin::kInvalid ? U'\uFFFD' : d.cp;
        const bool khmer = c >= 0x1780 && c <= 0x17FF;
        const bool dropped = c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF || c == 0x00AD;
        const bool digit = c >= '0' && c <= '9';
        if (!khmer && !dropped && !digit)
            kept += c;
    }
    return kept;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const tevorin::Decoded d = tevorin::decodeAt(text, i);
        if (d.cp == tevorin::kInvalid)
            return false;
        i += d.length;
    }
    return true;
}

void checkFold(std::string_view text)
{
    const std::string folded = tevorin::foldKhmer(text);
    FUZZ_CHECK(isValidUtf8(folded));
    FUZZ_CHECK(tevorin::foldKhmer(folded) == folded);
    FUZZ_CHECK(untouched(folded) == untouched(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto [first, rest] = testsupport::splitInput(data, size);
    checkFold(first);
    checkFold(rest);
    const std::string both = std::string(first) + " " + std::string(rest);
    checkFold(both);
    FUZZ_CHECK(tevorin::foldKhmer(both) == tevorin::foldKhmer(first) + " " + tevorin::foldKhmer(rest));
    return 0;
}
