// Two builds of the concordance builder on the same Bible text, in one run:
// each builds the pair and the verse texts from the inputs, the two taking
// turns, and the wall time from start to exit and the peak resident memory
// of each run are kept. Prints every run, the medians with their extremes
// and the ratios of the medians, and whether the two wrote the same word
// list and verse texts. bench/compare-build.sh builds an earlier commit's
// builder and runs this, pinned to two cores.
//
// Usage: bench_buildcompare [--runs N] BASELINE BUILDER INPUT...

#include "summary.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Run {
    double ms;
    double peakMb;
};

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "bench_buildcompare: %s\n", message.c_str());
    std::exit(1);
}

// Runs `tool` on the inputs into `out`, its output thrown away.
Run build(const std::string &tool, const fs::path &out, const std::vector<std::string> &inputs)
{
    std::vector<std::string> args = {tool, "--text", (out / "Text.txt").string(), (out / "List.txt").string(),
                                     (out / "Conc.txt").string()};
    args.insert(args.end(), inputs.begin(), inputs.end());
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // What this process has yet to print must not go to the child too.
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        fail("cannot start " + tool);
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, STDOUT_FILENO) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(tool + " failed");
    return {took.count(), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

std::string contents(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<double> column(const std::vector<Run> &runs, double Run::*field)
{
    std::vector<double> values;
    for (const Run &r : runs)
        values.push_back(r.*field);
    return values;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 9;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::atoi(argv[2]);
        first = 3;
    }
    if (argc - first < 3 || runs < 1) {
        std::fprintf(stderr, "usage: bench_buildcompare [--runs N] BASELINE BUILDER INPUT...\n");
        return 2;
    }
    const std::string baseline = argv[first], builder = argv[first + 1];
    const std::vector<std::string> inputs(argv + first + 2, argv + argc);
    std::string scratch = (fs::temp_directory_path() / "bench_buildcompare-XXXXXX").string();
    if (!mkdtemp(scratch.data()))
        fail("cannot make a temporary folder");
    const fs::path before = fs::path(scratch) / "baseline", after = fs::path(scratch) / "builder";
    fs::create_directory(before);
    fs::create_directory(after);

    // One unmeasured run of each, so that both find the inputs and their own
    // files in the page cache.
    build(baseline, before, inputs);
    build(builder, after, inputs);
    std::vector<Run> old, now;
    std::printf("run  baseline ms   builder ms  baseline MB   builder MB\n");
    for (int i = 0; i < runs; ++i) {
        old.push_back(build(baseline, before, inputs));
        now.push_back(build(builder, after, inputs));
        std::printf("%3d  %11.1f  %11.1f  %11.1f  %11.1f\n", i + 1, old.back().ms, now.back().ms, old.back().peakMb,
                    now.back().peakMb);
    }

    const bench::Summary oldMs = bench::summarise(column(old, &Run::ms));
    const bench::Summary nowMs = bench::summarise(column(now, &Run::ms));
    const bench::Summary oldMb = bench::summarise(column(old, &Run::peakMb));
    const bench::Summary nowMb = bench::summarise(column(now, &Run::peakMb));
    std::printf("\nwall time, %d runs:\n", runs);
    bench::print("baseline", oldMs, "ms");
    bench::print("builder", nowMs, "ms");
    std::printf("  ratio of the medians: %.3f\n", nowMs.median / oldMs.median);
    std::printf("peak resident memory:\n");
    bench::print("baseline", oldMb, "MB");
    bench::print("builder", nowMb, "MB");
    std::printf("  ratio of the medians: %.3f\n", nowMb.median / oldMb.median);
    for (const char *file : {"List.txt", "Text.txt", "Conc.txt"})
        std::printf("%s: %s\n", file, contents(before / file) == contents(after / file) ? "the same" : "differs");
    fs::remove_all(scratch);
    return 0;
}
