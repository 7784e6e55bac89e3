#include "versewords.h"

#include "concordanceformat.h"
#include "excludedwords.h"
#include "khmerfold.h"
#include "khmertext.h"
#include "textruns.h"
#include "wordsplit.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tevorin {

SearchIndex indexVerseWords(const VerseTexts &verses)
{
    using Place = SearchIndex::Builder::Place;
    // The verses in canonical order; a book with U+200B in its verse text
    // writes its words apart.
    struct Verse {
        std::size_t line;
        VerseReference at;
        std::string_view text;
    };
    std::vector<Verse> order;
    std::vector<bool> apart(kBookCount + 1, false);
    for (int b = 1; b <= kBookCount; ++b) {
        for (int c = 1; c <= book(b).chapters; ++c) {
            const VerseTexts::Chapter chapter = verses.chapter(b, c);
            for (const VerseTexts::Indexed *i = chapter.first; i != chapter.last; ++i) {
                order.push_back({i->line, {b, c, i->verse}, verses.text(i->line)});
                if (order.back().text.find(kZeroWidthSpace) != std::string_view::npos)
                    apart[static_cast<std::size_t>(b)] = true;
            }
        }
    }

    // Each distinct run once, by whether its book writes its words apart,
    // whose runs of letters are the text's own words; and for each run of
    // the verses, which it is and where it begins.
    struct Distinct {
        std::string_view run;
        bool apart;
        std::vector<Place> words; // in the run
    };
    std::vector<Distinct> distinct;
    std::array<std::unordered_map<std::string_view, std::uint32_t>, 2> ids;
    SearchIndex::Array runIds;
    SearchIndex::Array runBegins;
    std::vector<std::size_t> firstRun;
    // About one run for every fourteen bytes of Khmer text written apart.
    const std::size_t expectedRuns = verses.lines().text().size() / 14;
    runIds.reserve(expectedRuns);
    runBegins.reserve(expectedRuns);
    firstRun.reserve(order.size() + 1);
    OwnWords own;
    for (const Verse &verse : order) {
        firstRun.push_back(runIds.size());
        const bool written = apart[static_cast<std::size_t>(verse.at.book)];
        for (const Run &r : findRuns(verse.text)) {
            const std::string_view run = verse.text.substr(r.begin, r.end - r.begin);
            const auto [id, added] = ids[written ? 1 : 0].try_emplace(run, static_cast<std::uint32_t>(distinct.size()));
            if (added) {
                distinct.push_back({run, written, {}});
                if (written && r.kind == RunKind::Word)
                    own.add(run);
            }
            runIds.push_back(id->second);
            runBegins.push_back(static_cast<std::uint32_t>(r.begin));
        }
    }
    firstRun.push_back(runIds.size());

    // The words of each distinct run, as the builder finds them.
    std::unordered_set<std::string> excluded;
    for (std::string_view word : excludedWordList())
        excluded.insert(foldKhmer(word));
    WordFinder finder(own, excluded, false);
    SearchIndex::Builder index;
    for (Distinct &d : distinct) {
        // A number is no letters to cut.
        if (isKhmerDigit(decodeAt(d.run, 0).cp)) {
            d.words.push_back({index.word(d.run), 0, static_cast<std::uint32_t>(d.run.size())});
            continue;
        }
        for (const auto &[begin, end] : finder.wordsOf(d.run, d.apart).words)
            d.words.push_back({index.word(d.run.substr(begin, end - begin)), static_cast<std::uint32_t>(begin),
                               static_cast<std::uint32_t>(end)});
    }

    std::size_t placeCount = 0;
    for (const std::uint32_t id : runIds)
        placeCount += distinct[id].words.size();
    index.reserve(placeCount, order.size());
    std::vector<Place> places;
    for (std::size_t v = 0; v < order.size(); ++v) {
        places.clear();
        for (std::size_t r = firstRun[v]; r < firstRun[v + 1]; ++r) {
            for (const Place &word : distinct[runIds[r]].words)
                places.push_back({word.word, runBegins[r] + word.begin, runBegins[r] + word.end});
        }
        index.addVerse(order[v].line, order[v].at, places);
    }
    return index.finish();
}

} // namespace tevorin
