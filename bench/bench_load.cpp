// Loading the word list and the concordance into line lists, against one
// memchr pass that only counts the line feeds of the same bytes: the floor
// any splitter has to read through.

#include "embeddedresources.h"
#include "linelist.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string_view>

namespace {

std::string_view resource(const char *name)
{
    return platform::embeddedResources().open(name, "TEXT").bytes();
}

void BM_LoadBothLineLists(benchmark::State &state)
{
    const std::string_view list = resource("List");
    const std::string_view conc = resource("Conc");
    for (auto _ : state) {
        tevorin::LineList words, text;
        words.loadFromBytes(list);
        text.loadFromBytes(conc);
        benchmark::DoNotOptimize(words.size() + text.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(list.size() + conc.size()));
}

std::size_t countLineFeeds(std::string_view bytes)
{
    std::size_t count = 0;
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (const void *hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++count;
        p = static_cast<const char *>(hit) + 1;
    }
    return count;
}

void BM_MemchrPass(benchmark::State &state)
{
    const std::string_view list = resource("List");
    const std::string_view conc = resource("Conc");
    for (auto _ : state)
        benchmark::DoNotOptimize(countLineFeeds(list) + countLineFeeds(conc));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(list.size() + conc.size()));
}

} // namespace

BENCHMARK(BM_LoadBothLineLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemchrPass)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
