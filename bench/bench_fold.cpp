// Folding the spelling of every word of the embedded list, as the search
// will once at start-up, and of a text typed into the search box.

#include "filebytes.h"
#include "khmerfold.h"
#include "linelist.h"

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

void BM_FoldTypedText(benchmark::State &state)
{
    const std::string_view typed = "ស្រ្តី\u200Bខែ្មរ";
    for (auto _ : state)
        benchmark::DoNotOptimize(tevorin::foldKhmer(typed));
}
BENCHMARK(BM_FoldTypedText);

} // namespace

BENCHMARK_MAIN();
