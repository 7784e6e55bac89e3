// Loading the word list and the concordance into line lists, against one
// memchr pass that only counts the line feeds of the same bytes: the floor
// any splitter has to read through. Warm, the bytes are those the process
// has read before, split where they lie. Cold, they are a fresh mapping of
// the executable's pages that hold them, never touched by the process, as at
// start-up: loaded as the program loads them, through a reader that copies
// them from the executable file, and for comparison split where they lie.

#include "constants.h"
#include "embeddedresources.h"
#include "linelist.h"
#include "mappedfile.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

std::string_view resource(const char *name)
{
    return platform::embeddedResources().open(name, tevorin::kTextType).bytes();
}

void BM_LoadBothLineLists(benchmark::State &state)
{
    const std::string_view list = resource(tevorin::kListResource);
    const std::string_view conc = resource(tevorin::kConcResource);
    for (auto _ : state) {
        tevorin::LineList words, text;
        words.loadFromBytes(list);
        text.loadFromBytes(conc);
        benchmark::DoNotOptimize(words.size() + text.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(list.size() + conc.size()));
}

// The executable's pages that hold `bytes`, mapped afresh.
class FreshMapping {
public:
    explicit FreshMapping(std::string_view bytes)
    {
        const std::optional<platform::FilePlace> place = platform::mappedFilePlace(bytes);
        if (!place)
            throw std::runtime_error("the resource does not lie in a mapped file");
        m_fd = open(place->path.c_str(), O_RDONLY | O_CLOEXEC);
        const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
        const std::uint64_t start = place->offset / page * page;
        m_length = bytes.size() + (place->offset - start);
        m_map = mmap(nullptr, m_length, PROT_READ, MAP_PRIVATE, m_fd, static_cast<off_t>(start));
        if (m_fd < 0 || m_map == MAP_FAILED)
            throw std::runtime_error("cannot map the executable");
        m_bytes = {static_cast<const char *>(m_map) + (place->offset - start), bytes.size()};
    }
    ~FreshMapping()
    {
        munmap(m_map, m_length);
        close(m_fd);
    }
    FreshMapping(const FreshMapping &) = delete;
    FreshMapping &operator=(const FreshMapping &) = delete;

    std::string_view bytes() const { return m_bytes; }

private:
    int m_fd = -1;
    void *m_map = MAP_FAILED;
    std::size_t m_length = 0;
    std::string_view m_bytes;
};

// range(0): 1 loads through the executable file as the program does, 0
// splits the mapped bytes where they lie.
void BM_LoadBothLineListsCold(benchmark::State &state)
{
    const bool throughFile = state.range(0) == 1;
    auto stream = [throughFile](std::string_view bytes) {
        return tevorin::ResourceStream(bytes, throughFile ? platform::mappedFileReader(bytes) : tevorin::ByteReader());
    };
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<FreshMapping> list, conc;
        list.emplace(resource(tevorin::kListResource));
        conc.emplace(resource(tevorin::kConcResource));
        state.ResumeTiming();
        {
            tevorin::LineList words, text;
            words.load(stream(list->bytes()));
            text.load(stream(conc->bytes()));
            benchmark::DoNotOptimize(words.size() + text.size());
        }
        state.PauseTiming();
        list.reset();
        conc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations())
        * static_cast<int64_t>(resource(tevorin::kListResource).size() + resource(tevorin::kConcResource).size()));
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
    const std::string_view list = resource(tevorin::kListResource);
    const std::string_view conc = resource(tevorin::kConcResource);
    for (auto _ : state)
        benchmark::DoNotOptimize(countLineFeeds(list) + countLineFeeds(conc));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(list.size() + conc.size()));
}

} // namespace

BENCHMARK(BM_LoadBothLineLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBothLineListsCold)->ArgName("through_file")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemchrPass)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
