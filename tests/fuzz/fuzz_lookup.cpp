// The entry lookup on any concordance text and any selected word: exactly the
// lines, and the pane text, of the literal full scan. The first byte of the
// input gives the length of the word, which follows it; the rest is the text.

#include "check.h"
#include "linelist.h"
#include "literalscan.h"
#include "lookup.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void checkLookup(const tevorin::LineList &text, const tevorin::EntryLookup &lookup, std::string_view word)
{
    const std::vector<std::string> expected = testsupport::literalEntryScan(text, word);
    const std::vector<std::string_view> shown = lookup.collect(word);
    testsupport::checkSameLines(shown, expected);

    // The pane text is the literal one with each CR LF written as LF.
    std::string pane = testsupport::literalPaneText(expected);
    for (std::size_t at = pane.find("\r\n"); at != std::string::npos; at = pane.find("\r\n", at + 1))
        pane.erase(at, 1);
    FUZZ_CHECK(tevorin::paneText(shown) == pane);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto [word, bytes] = testsupport::splitInput(data, size);
    tevorin::LineList text;
    text.loadFromBytes(bytes);
    tevorin::EntryLookup lookup;
    lookup.index(text);

    std::size_t headers = 0;
    for (std::string_view line : text)
        headers += std::string(line).find('#') == 0;
    FUZZ_CHECK(lookup.headerCount() == headers);

    checkLookup(text, lookup, word);
    // Random words seldom match a header line, so also look up the headword
    // of each header line (up to its first no-break space) and that headword
    // one byte short and one byte longer.
    std::size_t tried = 0;
    for (std::string_view line : text) {
        if (line.empty() || line[0] != '#' || ++tried > 16)
            continue;
        const std::size_t end = line.find("\xC2\xA0", 1);
        const std::string_view headword = line.substr(1, end == std::string_view::npos ? line.size() : end - 1);
        checkLookup(text, lookup, headword);
        if (!headword.empty())
            checkLookup(text, lookup, headword.substr(0, headword.size() - 1));
        checkLookup(text, lookup, std::string(headword) + std::string(word.substr(0, 1)));
    }
    return 0;
}
