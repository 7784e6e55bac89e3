#pragma once

// The property of the builder's fuzz targets, whatever the format of their
// books: on any bytes the reading and the builder name a fault of the text at
// a file and line, or make a pair and verse texts that pass the validator,
// with the counts of the summary what was written, and in which every
// occurrence of a listed word that a context clearly fits beside has its
// line; and never crash. The first byte of the input gives the length of a
// first book file, which follows it (none when it is 0); the rest is a second
// book file. An input of odd length keeps the units of an excluded word and
// more as one word.

#include "builder.h"
#include "check.h"
#include "concordanceformat.h"
#include "format.h"
#include "textruns.h"
#include "validator.h"
#include "versetexts.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

inline std::size_t crLfLines(std::string_view text)
{
    std::size_t n = 1;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2))
        ++n;
    return n;
}

// Whether the run [begin, end) of `text` is 4 to 40 Khmer letters, three
// bytes each: with the marker and a U+200B between, a context that any body
// line holds.
inline bool isClearWord(std::string_view text, const tevorin::Run &run)
{
    const std::size_t bytes = run.end - run.begin;
    return run.kind != tevorin::RunKind::Numeral && bytes % 3 == 0 && bytes >= 4 * 3 && bytes <= 40 * 3
           && text.substr(run.begin, bytes).find('-') == std::string_view::npos;
}

// How many times each listed word of the verse `text` stands, as a whole run,
// right beside U+200B and a clear word.
inline std::map<std::string_view, std::size_t> clearlyPlaced(std::string_view text,
                                                             const std::set<std::string_view> &listed)
{
    std::map<std::string_view, std::size_t> placed;
    const std::vector<tevorin::Run> runs = tevorin::findRuns(text);
    const std::string_view zw = tevorin::kZeroWidthSpace;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string_view word = text.substr(runs[i].begin, runs[i].end - runs[i].begin);
        if (!listed.count(word))
            continue;
        const bool after = i + 1 < runs.size() && runs[i + 1].begin == runs[i].end + zw.size()
                           && text.substr(runs[i].end, zw.size()) == zw && isClearWord(text, runs[i + 1]);
        const bool before = i > 0 && runs[i - 1].end + zw.size() == runs[i].begin
                            && text.substr(runs[i - 1].end, zw.size()) == zw && isClearWord(text, runs[i - 1]);
        placed[word] += after || before;
    }
    return placed;
}

// Every occurrence of a listed word of `pair` that a context clearly fits
// beside has its line.
inline void checkEveryOccurrenceHasItsLine(const tevorin::BuiltPair &pair)
{
    std::set<std::string_view> listed;
    for (std::size_t at = 0; at <= pair.list.size();) {
        const std::size_t end = std::min(pair.list.find("\r\n", at), pair.list.size());
        listed.insert(std::string_view(pair.list).substr(at, end - at));
        at = end + 2;
    }
    tevorin::VerseTexts verses;
    verses.loadFromBytes(pair.text);
    std::map<std::pair<std::string_view, std::size_t>, std::size_t> lines; // word, verse line
    std::string_view word;
    int book = 0, chapter = 0;
    std::string fault;
    for (std::size_t at = 0; at < pair.conc.size();) {
        const std::size_t end = std::min(pair.conc.find("\r\n", at), pair.conc.size());
        const std::string_view line = std::string_view(pair.conc).substr(at, end - at);
        at = end + 2;
        if (line.substr(0, 1) == tevorin::kHeaderMark) {
            word = line.substr(1, line.find(tevorin::kNoBreakSpace) - 1);
            continue;
        }
        const tevorin::BodyFields field = tevorin::bodyFields(line);
        if (!field[0].empty())
            book = tevorin::bookNumber(field[0]);
        if (!field[1].empty())
            chapter = tevorin::readChapterField(field[1], book, fault).value_or(0);
        const auto verse = tevorin::readVerseField(field[3], fault);
        if (const auto found = verses.find({book, chapter, verse.value_or(-1)}))
            ++lines[{word, *found}];
    }
    for (std::size_t v = 0; v < verses.lines().size(); ++v) {
        for (const auto &[w, times] : clearlyPlaced(verses.text(v), listed)) {
            const auto found = lines.find({w, v});
            FUZZ_CHECK((found == lines.end() ? 0 : found->second) >= times);
        }
    }
}

// Checks the property on the input's two books, named `first` and `second`.
inline void checkBuilds(const std::uint8_t *data, std::size_t size, const char *first, const char *second)
{
    const auto [firstBytes, rest] = splitInput(data, size);
    std::vector<tevorin::SourceFile> sources;
    if (!firstBytes.empty())
        sources.push_back({first, std::string(firstBytes)});
    sources.push_back({second, std::string(rest)});
    bool passesItsCheck = true;
    try {
        const tevorin::BuiltPair pair = tevorin::buildPair(tevorin::readScripture(sources), {}, {}, size % 2 == 1);
        FUZZ_CHECK(tevorin::validatePair(pair.list, pair.conc, {}, 50, pair.text).passed());
        FUZZ_CHECK(crLfLines(pair.list) == pair.summary.listed);
        FUZZ_CHECK(crLfLines(pair.conc) == pair.summary.listed + pair.summary.bodyLines);
        checkEveryOccurrenceHasItsLine(pair);
    } catch (const tevorin::PairCheckError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        passesItsCheck = false;
    } catch (const std::runtime_error &error) {
        // A fault of the input, named at its file and line.
        const std::string message = error.what();
        const std::size_t colon = message.find(':');
        FUZZ_CHECK(message.rfind(std::string(first) + ":", 0) == 0 || message.rfind(std::string(second) + ":", 0) == 0);
        FUZZ_CHECK(colon + 1 < message.size() && message[colon + 1] >= '1' && message[colon + 1] <= '9');
    }
    FUZZ_CHECK(passesItsCheck);
}

} // namespace testsupport
