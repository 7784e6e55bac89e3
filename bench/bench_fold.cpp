// Folding the spelling of every word of the embedded list, as start-up does
// once on its loading thread, and of a text typed into the search box; and
// the search box's words for a word typed in another spelling, a letter at a
// time (the data alone; bench_lookup times the window).

#include "filebytes.h"
#include "khmerfold.h"
#include "linelist.h"
#include "wordfilter.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace {

void BM_FoldEveryWordOfTheList(benchmark::State &state)
{
    const std::string bytes = tevorin::readFile(TEVORIN_LIST_FILE);
    tevorin::LineList words;
    words.loadFromBytes(bytes);
    for (auto _ : state) {
        std::size_t folded = 0;
        for (std::string_view w : words)
            folded += tevorin::foldKhmer(w).size();
        benchmark::DoNotOptimize(folded);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(words.size()));
}
BENCHMARK(BM_FoldEveryWordOfTheList)->Unit(benchmark::kMicrosecond);

void BM_FoldedWordsOfTheList(benchmark::State &state)
{
    const std::string bytes = tevorin::readFile(TEVORIN_LIST_FILE);
    tevorin::LineList words;
    words.loadFromBytes(bytes);
    for (auto _ : state) {
        const tevorin::FoldedWords folded(words);
        benchmark::DoNotOptimize(folded.size());
    }
}
BENCHMARK(BM_FoldedWordsOfTheList)->Unit(benchmark::kMicrosecond);

// "ស្រ្តី" for "ស្ត្រី" and so on: each letter a search, most of them of the
// folded words.
void BM_SearchWordsTypedOtherwise(benchmark::State &state)
{
    const std::string bytes = tevorin::readFile(TEVORIN_LIST_FILE);
    tevorin::LineList words;
    words.loadFromBytes(bytes);
    const tevorin::FoldedWords folded(words);
    const std::string_view typed = "ស្រ្តីខែ្មរ";
    std::size_t searches = 0;
    for (auto _ : state) {
        std::size_t listed = 0;
        for (std::size_t end = 3; end <= typed.size(); end += 3, ++searches)
            listed += tevorin::searchWords(words, folded, typed.substr(0, end)).words.size();
        benchmark::DoNotOptimize(listed);
    }
    state.SetItemsProcessed(static_cast<int64_t>(searches));
}
BENCHMARK(BM_SearchWordsTypedOtherwise)->Unit(benchmark::kMicrosecond);

void BM_FoldTypedText(benchmark::State &state)
{
    const std::string_view typed = "ស្រ្តី\u200Bខែ្មរ";
    for (auto _ : state)
        benchmark::DoNotOptimize(tevorin::foldKhmer(typed));
}
BENCHMARK(BM_FoldTypedText);

} // namespace

BENCHMARK_MAIN();
