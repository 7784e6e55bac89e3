// Building the pair from a full-size Bible in USFM (the made-up one that
// usfm-bible-write puts into the build tree: 66 books, about 31,000 verses,
// 6 MB): in this process through the builder's library, and as the
// concordance-build command with the peak memory it takes.

#include "buildfiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// A folder of its own for the pair, removed at the end.
class OutputFolder {
public:
    OutputFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "bench_build-XXXXXX").string();
        if (!mkdtemp(name.data()))
            std::abort();
        m_path = name;
    }
    ~OutputFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string file(const char *name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

void BM_BuildPairInProcess(benchmark::State &state)
{
    const OutputFolder out;
    for (auto _ : state) {
        const tevorin::BuildSummary summary =
            tevorin::buildFiles(out.file("List.txt"), out.file("Conc.txt"), {TEVORIN_USFM_BIBLE});
        benchmark::DoNotOptimize(summary.bodyLines);
    }
}

// The command as the build runs it, timed from start to exit; its peak
// resident memory from the kernel's account of the child.
void BM_BuildPairCommand(benchmark::State &state)
{
    const OutputFolder out;
    std::string list = out.file("List.txt"), conc = out.file("Conc.txt");
    std::string tool = CONCORDANCE_BUILD, folder = TEVORIN_USFM_BIBLE;
    char *argv[] = {tool.data(), list.data(), conc.data(), folder.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    long peakKb = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t child;
        if (posix_spawn(&child, tool.c_str(), &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start concordance-build");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("concordance-build failed");
            break;
        }
        state.SetIterationTime(took.count());
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}

} // namespace

BENCHMARK(BM_BuildPairInProcess)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildPairCommand)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
