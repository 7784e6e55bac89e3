// Search Verses on any query and any verses: the query reads as terms of
// folded words that hold no space; and the verses the index finds, with
// their hits, are those a plain search finds, which reads each verse's words
// as the builder does, one run after the other, and tries every word of each
// verse as the start of each term. The first byte of the input gives the
// length of the query, which follows it; each line of the rest is a verse,
// of Genesis, Exodus and Matthew in turn.

#include "check.h"
#include "concordanceformat.h"
#include "excludedwords.h"
#include "khmerfold.h"
#include "khmertext.h"
#include "paneentry.h"
#include "searchindex.h"
#include "textruns.h"
#include "versetexts.h"
#include "versewords.h"
#include "wordsplit.h"

#include <algorithm>
#include <stdexcept>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::array<int, 3> kBooks = {1, 2, 40};

struct Word {
    std::string folded;
    std::size_t begin;
    std::size_t end;
};

struct Verse {
    std::size_t line;
    int book;
    std::string text;
    std::vector<Word> words;
};

// Where a match of `term` that begins with word `start` ends, past its last
// word; 0 when none begins there.
std::size_t plainMatchEnd(const tevorin::QueryTerm &term, const std::vector<Word> &words, std::size_t start)
{
    std::size_t at = start;
    for (const tevorin::QueryWord &queryWord : term.words) {
        std::string spelt;
        for (;;) {
            if (at == words.size())
                return 0;
            spelt += words[at++].folded;
            if (spelt == queryWord.folded)
                break;
            if (queryWord.prefix && spelt.compare(0, queryWord.folded.size(), queryWord.folded) == 0)
                break;
            if (queryWord.folded.compare(0, spelt.size(), spelt) != 0)
                return 0;
        }
    }
    return at;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto [typed, rest] = testsupport::splitInput(data, size);

    const tevorin::Query query = tevorin::parseQuery(typed);
    for (const tevorin::QueryTerm &term : query.terms) {
        FUZZ_CHECK(!term.words.empty());
        for (const tevorin::QueryWord &word : term.words) {
            FUZZ_CHECK(!word.folded.empty() && word.folded.find(' ') == std::string::npos);
            FUZZ_CHECK(tevorin::foldKhmer(word.folded) == word.folded);
        }
        FUZZ_CHECK(std::count(query.terms.begin(), query.terms.end(), term) == 1);
    }

    // The verses, their texts without tabs and CRs, none empty.
    std::vector<Verse> verses;
    std::string text;
    for (std::size_t pos = 0; pos <= rest.size() && verses.size() < 3 * 176;) {
        const std::size_t end = std::min(rest.find('\n', pos), rest.size());
        std::string verse(rest.substr(pos, end - pos));
        pos = end + 1;
        std::replace(verse.begin(), verse.end(), '\t', ' ');
        verse.erase(std::remove(verse.begin(), verse.end(), '\r'), verse.end());
        if (verse.empty())
            continue;
        const std::size_t i = verses.size();
        tevorin::appendVerseLine(text, {kBooks[i % 3], 1, static_cast<int>(i / 3 + 1)}, verse);
        verses.push_back({i, kBooks[i % 3], std::move(verse), {}});
    }
    tevorin::VerseTexts verseTexts;
    verseTexts.loadFromBytes(text);
    FUZZ_CHECK(verseTexts.lines().size() == verses.size());
    // Canonical order: the book, then the verse.
    std::stable_sort(verses.begin(), verses.end(), [](const Verse &a, const Verse &b) { return a.book < b.book; });

    tevorin::SearchIndex index;
    try {
        index = tevorin::indexVerseWords(verseTexts);
    } catch (const std::runtime_error &) {
        // No word breaks of ICU's for a run that needs them.
        return 0;
    }
    FUZZ_CHECK(index.verseCount() == verses.size());

    // Their words, run after run, as the builder reads them.
    std::vector<bool> apart(tevorin::kBookCount + 1, false);
    for (const Verse &verse : verses)
        apart[static_cast<std::size_t>(verse.book)] =
            apart[static_cast<std::size_t>(verse.book)] || verse.text.find("\xE2\x80\x8B") != std::string::npos;
    tevorin::OwnWords own;
    for (const Verse &verse : verses) {
        if (!apart[static_cast<std::size_t>(verse.book)])
            continue;
        for (const tevorin::Run &run : tevorin::findRuns(verse.text)) {
            if (run.kind == tevorin::RunKind::Word)
                own.add(std::string_view(verse.text).substr(run.begin, run.end - run.begin));
        }
    }
    std::unordered_set<std::string> excluded;
    for (std::string_view word : tevorin::excludedWordList())
        excluded.insert(tevorin::foldKhmer(word));
    tevorin::WordFinder finder(own, excluded, false);
    for (Verse &verse : verses) {
        for (const tevorin::Run &run : tevorin::findRuns(verse.text)) {
            const std::string_view letters = std::string_view(verse.text).substr(run.begin, run.end - run.begin);
            if (tevorin::isKhmerDigit(tevorin::decodeAt(letters, 0).cp)) {
                verse.words.push_back({tevorin::foldKhmer(letters), run.begin, run.end});
                continue;
            }
            for (const auto &[begin, end] : finder.wordsOf(letters, apart[static_cast<std::size_t>(verse.book)]).words)
                verse.words.push_back(
                    {tevorin::foldKhmer(letters.substr(begin, end - begin)), run.begin + begin, run.begin + end});
        }
    }

    const tevorin::SearchScope scope =
        typed.size() % 2 == 0 ? tevorin::wholeBible() : tevorin::oneBook(kBooks[typed.size() % 3]);
    const tevorin::SearchResults found = index.search(query, scope);

    // Each verse of the scope that every term matches, with the places of
    // their matches as its hits, those that overlap made one.
    tevorin::SearchResults plain;
    for (const Verse &verse : verses) {
        if (query.empty() || verse.book < scope.firstBook || verse.book > scope.lastBook)
            continue;
        std::vector<tevorin::ByteRange> ranges;
        bool every = true;
        for (const tevorin::QueryTerm &term : query.terms) {
            bool matched = false;
            for (std::size_t start = 0; start < verse.words.size(); ++start) {
                if (const std::size_t end = plainMatchEnd(term, verse.words, start)) {
                    ranges.push_back({verse.words[start].begin, verse.words[end - 1].end});
                    matched = true;
                }
            }
            every = every && matched;
        }
        if (!every)
            continue;
        std::sort(ranges.begin(), ranges.end(),
                  [](const tevorin::ByteRange &a, const tevorin::ByteRange &b) { return a.begin < b.begin; });
        // The verse of line i is verse i / 3 + 1 of chapter 1.
        plain.verses.push_back({static_cast<std::uint32_t>(verse.line), verse.book,
                                static_cast<std::uint32_t>(plain.hits.size()), 1,
                                static_cast<std::uint8_t>(verse.line / 3 + 1)});
        for (const tevorin::ByteRange &range : ranges) {
            if (plain.hits.size() > plain.verses.back().firstHit && range.begin < plain.hits.back().end)
                plain.hits.back().end = std::max(plain.hits.back().end, range.end);
            else
                plain.hits.push_back(range);
        }
    }

    FUZZ_CHECK(found.verses.size() == plain.verses.size());
    for (std::size_t i = 0; i < plain.verses.size(); ++i) {
        FUZZ_CHECK(found.verses[i].line == plain.verses[i].line && found.verses[i].book == plain.verses[i].book);
        FUZZ_CHECK(found.verses[i].chapter == plain.verses[i].chapter
                   && found.verses[i].verse == plain.verses[i].verse);
        const auto [hit, last] = found.hitsOf(i);
        const auto [plainHit, plainLast] = plain.hitsOf(i);
        FUZZ_CHECK(last - hit == plainLast - plainHit && std::equal(hit, last, plainHit));
    }

    // Copied, a line a verse.
    std::vector<std::size_t> rows(found.verses.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = i;
    const std::string copied = tevorin::versesWithReferences(found, rows, verseTexts);
    FUZZ_CHECK(static_cast<std::size_t>(std::count(copied.begin(), copied.end(), '\n')) == rows.size());
    const tevorin::BookCounts counts = tevorin::countByBook(found);
    FUZZ_CHECK(counts.oldTestament + counts.newTestament == found.verses.size());
    return 0;
}
