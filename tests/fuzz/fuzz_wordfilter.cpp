// The word filter on any word list and any typed text: exactly the words of
// the literal byte-prefix filter, in list order; and the search box's words,
// which are those unless there is none, and then the words whose literal
// fold begins with the fold of the text. The first byte of the input gives
// the length of the typed text, which follows it; the rest is the list.

#include "check.h"
#include "khmerfold.h"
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

void checkFilter(const tevorin::LineList &words, const tevorin::FoldedWords &folded, std::string_view typed)
{
    const std::vector<std::string> expected = testsupport::literalFilter(words, typed);
    testsupport::checkSameLines(tevorin::matchingWords(words, typed), expected);

    const tevorin::WordMatches search = tevorin::searchWords(words, folded, typed);
    const std::vector<std::string> listed = testsupport::literalSearch(words, typed);
    testsupport::checkSameLines(search.words, listed);
    FUZZ_CHECK(search.otherSpellings == (expected.empty() && !listed.empty()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto [typed, list] = testsupport::splitInput(data, size);
    tevorin::LineList words;
    words.loadFromBytes(list);
    const tevorin::FoldedWords folded(words);
    checkFilter(words, folded, typed);
    checkFilter(words, folded, {});
    // Random texts seldom begin a word, so also type the leading bytes of the
    // first words: one byte, the whole word and the word with one byte more;
    // and the words' folds.
    for (std::size_t i = 0; i < std::min<std::size_t>(words.size(), 4); ++i) {
        const std::string_view word = words[i];
        checkFilter(words, folded, word.substr(0, 1));
        checkFilter(words, folded, word);
        checkFilter(words, folded, std::string(word) + std::string(typed.substr(0, 1)));
        checkFilter(words, folded, tevorin::foldKhmer(word));
    }
    return 0;
}
