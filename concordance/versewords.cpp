#include "versewords.h"

#include "concordanceformat.h"
#include "excludedwords.h"
#include "khmerfold.h"
#include "khmertext.h"
#include "textruns.h"
#include "wordsplit.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tevorin {

SearchIndex indexVerseWords(const VerseTexts &verses)
{
    // The verses in canonical order, with their runs, found once for both
    // passes over them.
    struct Verse {
        std::size_t line;
        int book;
        std::string_view text;
        std::size_t firstRun;
    };
    std::vector<Verse> order;
    std::vector<Run> runs;
    std::vector<bool> separated(kBookCount + 1, false);
    for (int b = 1; b <= kBookCount; ++b) {
        for (int c = 1; c <= book(b).chapters; ++c) {
            const VerseTexts::Chapter chapter = verses.chapter(b, c);
            for (const VerseTexts::Indexed *i = chapter.first; i != chapter.last; ++i) {
                const std::string_view text = verses.text(i->line);
                order.push_back({i->line, b, text, runs.size()});
                const std::vector<Run> found = findRuns(text);
                runs.insert(runs.end(), found.begin(), found.end());
                if (text.find(kZeroWidthSpace) != std::string_view::npos)
                    separated[static_cast<std::size_t>(b)] = true;
            }
        }
    }
    const auto runsOf = [&](std::size_t v) {
        const std::size_t end = v + 1 < order.size() ? order[v + 1].firstRun : runs.size();
        return std::make_pair(runs.data() + order[v].firstRun, runs.data() + end);
    };

    OwnWords own;
    for (std::size_t v = 0; v < order.size(); ++v) {
        if (!separated[static_cast<std::size_t>(order[v].book)])
            continue;
        for (auto [run, last] = runsOf(v); run != last; ++run) {
            if (run->kind == RunKind::Word)
                own.add(order[v].text.substr(run->begin, run->end - run->begin));
        }
    }
    std::unordered_set<std::string> excluded;
    for (std::string_view word : excludedWordList())
        excluded.insert(foldKhmer(word));
    WordFinder finder(own, excluded, false);

    SearchIndex::Builder index;
    std::vector<SearchIndex::Builder::Word> words;
    for (std::size_t v = 0; v < order.size(); ++v) {
        const Verse &verse = order[v];
        words.clear();
        for (auto [run, last] = runsOf(v); run != last; ++run) {
            const std::string_view runText = verse.text.substr(run->begin, run->end - run->begin);
            if (isKhmerDigit(decodeAt(runText, 0).cp)) {
                words.emplace_back(run->begin, run->end);
                continue;
            }
            for (const auto &[begin, end] :
                 finder.wordsOf(runText, separated[static_cast<std::size_t>(verse.book)]).words)
                words.emplace_back(run->begin + begin, run->begin + end);
        }
        index.addVerse(verse.line, verse.book, verse.text, words);
    }
    return index.finish();
}

} // namespace tevorin
