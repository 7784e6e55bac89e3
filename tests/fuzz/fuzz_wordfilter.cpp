// The word filter on any word list and any typed text: exactly the words of
// the literal byte-prefix filter, in list order. The first byte of the input
// gives the length of the typed text, which follows it; the rest is the list.

#include "check.h"
#include "linelist.h"
#include "literalscan.h"
#include "wordfilter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void checkFilter(const tevorin::LineList &words, std::string_view typed)
{
    const std::vector<std::string> expected = testsupport::literalFilter(words, typed);
    const std::vector<std::string_view> listed = tevorin::matchingWords(words, typed);
    FUZZ_CHECK(listed.size() == expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        FUZZ_CHECK(listed[i] == expected[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    if (input.empty())
        return 0;
    const std::size_t typedSize = std::min<std::size_t>(static_cast<unsigned char>(input[0]), input.size() - 1);
    const std::string_view typed = input.substr(1, typedSize);

    tevorin::LineList words;
    words.loadFromBytes(input.substr(1 + typedSize));
    checkFilter(words, typed);
    checkFilter(words, {});
    // Random texts seldom begin a word, so also type the leading bytes of the
    // first words: one byte, half the word, the whole word and one byte more.
    for (std::size_t i = 0; i < std::min<std::size_t>(words.size(), 8); ++i) {
        const std::string_view word = words[i];
        checkFilter(words, word.substr(0, 1));
        checkFilter(words, word.substr(0, word.size() / 2));
        checkFilter(words, word);
        checkFilter(words, std::string(word) + std::string(typed.substr(0, 1)));
    }
    return 0;
}
