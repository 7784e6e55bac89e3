// Opening the made-up full-size Bible as a reader opens a text (openText:
// what the folder holds, reading its files, their verses, the pair built and
// checked), in USFM, in USX and in OSIS; and the readers alone, on the books
// already in memory. Each nine times; the medians, and each format's against
// USFM's, measured in this one run.

#include "format.h"
#include "opentext.h"
#include "textsource.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const std::map<std::string, std::string> kBibles = {
    {"USFM", TEVORIN_USFM_BIBLE},
    {"USX", TEVORIN_USX_BIBLE},
    {"OSIS", TEVORIN_OSIS_BIBLE},
};

void BM_OpenText(benchmark::State &state, const std::string &format)
{
    for (auto _ : state) {
        const tevorin::OpenedText text = tevorin::openText({kBibles.at(format)});
        benchmark::DoNotOptimize(text.conc.size());
    }
}

void BM_ReadScripture(benchmark::State &state, const std::string &format)
{
    const std::vector<tevorin::SourceFile> books = tevorin::readBooks({kBibles.at(format)});
    std::size_t verses = 0;
    for (auto _ : state) {
        const tevorin::Scripture scripture = tevorin::readScripture(books);
        verses = scripture.verses.size();
        benchmark::DoNotOptimize(verses);
    }
    state.counters["verses"] = static_cast<double>(verses);
}

// Keeps the medians it reports, to set the formats against USFM at the end.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char **argv)
{
    for (const char *format : {"USFM", "USX", "OSIS"}) {
        const std::string name(format);
        benchmark::RegisterBenchmark(("BM_OpenText/" + name).c_str(), BM_OpenText, name)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("BM_ReadScripture/" + name).c_str(), BM_ReadScripture, name)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const char *step : {"BM_OpenText", "BM_ReadScripture"}) {
        const auto usfm = reporter.medians.find(std::string(step) + "/USFM");
        for (const char *format : {"USX", "OSIS"}) {
            const auto other = reporter.medians.find(std::string(step) + "/" + format);
            if (usfm != reporter.medians.end() && other != reporter.medians.end())
                std::printf("%s: %s median %.1f ms, USFM %.1f ms, %.2f times\n", step, format, other->second,
                            usfm->second, other->second / usfm->second);
        }
    }
    return 0;
}
