// Search Verses at full size, on the pair and the verse texts built from the
// made-up Bible in USFM that usfm-bible-write puts into the build tree (66
// books, about 31,000 verses):
//
// 1. A keystroke, 20 ms at most on one core: the last character of a query
//    typed into the real Search Verses window until its list and its counts
//    are drawn again, for a one-word, a three-word and a phrase query and for
//    one that matches most verses; and the search alone, the query read and
//    matched against the index. Both again for "Every Kept Text", with the
//    same pair and verse texts kept twice more as other texts the reader
//    keeps: three full-size texts searched at once.
// 2. Indexing the verse texts, as the main window's worker does once it has
//    taken them over, and the memory the index takes.

#include "application.h"
#include "builder.h"
#include "concordancetexts.h"
#include "constants.h"
#include "excludedwords.h"
#include "kepttexts.h"
#include "khmertext.h"
#include "format.h"
#include "keptcopies.h"
#include "largestentries.h"
#include "main.h"
#include "searchindex.h"
#include "searchwindow.h"
#include "textlibrary.h"
#include "textruns.h"
#include "textsource.h"
#include "versewords.h"
#include "windowbench.h"
#include "windows.h"

#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Texts {
    tevorin::MemoryResourceStore store;
    // The texts as the program loads them, and their index.
    tevorin::ConcordanceTexts loaded;
    tevorin::SearchIndex index;
    // The queries, by what they are.
    std::vector<std::string> queries;
    std::vector<std::string> names;
};

const Texts &texts()
{
    static const Texts built = [] {
        Texts t;
        const tevorin::BuiltPair pair =
            tevorin::buildPair(tevorin::readScripture(tevorin::readBooks({TEVORIN_USFM_BIBLE})), {});
        t.store.add(tevorin::kTextType, tevorin::kListResource, pair.list);
        t.store.add(tevorin::kTextType, tevorin::kConcResource, pair.conc);
        t.store.add(tevorin::kTextType, tevorin::kVersesResource, pair.text);
        t.loaded = tevorin::loadConcordance(t.store);
        t.index = tevorin::indexVerseWords(t.loaded.verses);

        std::vector<std::string> largest;
        for (auto &[word, lines] : benchsupport::largestEntries(pair.conc, 3))
            largest.push_back(std::move(word));
        t.queries.push_back(largest[0]);
        t.names.push_back("one word");
        t.queries.push_back(largest[0] + " " + largest[1] + " " + largest[2]);
        t.names.push_back("three words");
        // Three words side by side in a verse half-way through.
        const std::string_view verse = t.loaded.verses.text(t.loaded.verses.lines().size() / 2);
        std::string phrase;
        const std::vector<tevorin::Run> runs = tevorin::findRuns(verse);
        for (std::size_t r = 0; r < 3 && r < runs.size(); ++r)
            phrase += (r ? " " : "") + std::string(verse.substr(runs[r].begin, runs[r].end - runs[r].begin));
        t.queries.push_back("\"" + phrase + "\"");
        t.names.push_back("phrase");
        // Of the excluded words and the consonants as prefixes, the one in
        // the most verses.
        std::vector<std::string> candidates;
        for (std::string_view word : tevorin::excludedWordList())
            candidates.emplace_back(word);
        for (char32_t consonant = 0x1780; consonant <= 0x17A2; ++consonant) {
            std::string prefix;
            tevorin::appendUtf8(prefix, consonant);
            candidates.push_back(prefix + "*");
        }
        std::size_t most = 0;
        std::string common;
        for (const std::string &candidate : candidates) {
            const std::size_t found = t.index.search(tevorin::parseQuery(candidate)).verses.size();
            if (found > most) {
                most = found;
                common = candidate;
            }
        }
        t.queries.push_back(common);
        t.names.push_back("most verses");
        return t;
    }();
    return built;
}

std::string label(std::size_t query)
{
    const Texts &t = texts();
    const tevorin::SearchResults found = t.index.search(tevorin::parseQuery(t.queries[query]));
    return t.names[query] + " \"" + t.queries[query] + "\": " + std::to_string(found.verses.size()) + " of "
           + std::to_string(t.index.verseCount()) + " verses, " + std::to_string(found.hitCount()) + " hits";
}

// The program's windows, created by its start-up code, and the library of
// the texts kept beside the one shown, if any; main() destroys them before
// the application object goes.
std::unique_ptr<testsupport::Windows> g_windows;
std::unique_ptr<TextLibrary> g_library;
std::unique_ptr<QTemporaryDir> g_keptHome;
// Whether the windows show the text with the two kept beside it.
bool g_everyKeptText = false;

void releaseWindows()
{
    g_windows.reset();
    g_library.reset();
    g_keptHome.reset();
}

// The Search Verses window on the text alone, or with every kept text
// chosen and indexed.
SearchWindow &searchWindow(bool everyKeptText = false)
{
    static SearchWindow *window = nullptr;
    if (window && g_everyKeptText == everyKeptText)
        return *window;
    releaseWindows();
    g_everyKeptText = everyKeptText;
    if (everyKeptText) {
        g_keptHome = std::make_unique<QTemporaryDir>();
        g_library = benchsupport::libraryWithTwoMore(texts().store, *g_keptHome);
    }
    g_windows = std::make_unique<testsupport::Windows>(texts().store, g_library.get());
    Form1->show();
    if (!QTest::qWaitForWindowActive(Form1))
        qFatal("the main window was not shown");
    // The verse texts are indexed once the window has them.
    if (!QTest::qWaitFor([] { return Form1->SearchVersesAction->isEnabled(); }, 60000))
        qFatal("the verse texts were not indexed");
    QTest::keyClick(Form1, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    window = Form1->searchWindow();
    if (!window || !QTest::qWaitForWindowExposed(window))
        qFatal("the Search Verses window was not shown");
    if (everyKeptText) {
        // The scope after the Testaments; the other texts indexed.
        window->scopeBox->setCurrentIndex(3);
        window->queryBox->setText(QString::fromStdString(texts().queries[0]));
        if (!QTest::qWaitFor([] { return window->results().verses.size() > 0; }, 60000))
            qFatal("the kept texts were not indexed");
    }
    return *window;
}

using benchsupport::settle;
using benchsupport::Stopwatch;

// --- 1. a keystroke -----------------------------------------------------------

// One keystroke in the window, in the scope given.
void keystroke(benchmark::State &state, bool everyKeptText)
{
    SearchWindow &window = searchWindow(everyKeptText);
    const auto query = static_cast<std::size_t>(state.range(0));
    const QString typed = QString::fromStdString(texts().queries[query]);
    const QString last = typed.right(1);
    for (auto _ : state) {
        window.queryBox->setText(typed.chopped(1));
        window.queryBox->setFocus();
        settle();

        const Stopwatch watch;
        QTest::sendKeyEvent(QTest::Click, window.queryBox, Qt::Key(last.front().toUpper().unicode()), last,
                            Qt::NoModifier);
        const double typedIn = watch.wallSeconds();
        window.resultList->viewport()->repaint();
        window.bookTree->viewport()->repaint();
        state.counters["search_ms"] = typedIn * 1e3;
        state.counters["paint_ms"] = (watch.wallSeconds() - typedIn) * 1e3;
        state.SetIterationTime(watch.wallSeconds());
        state.counters["thread_cpu_ms"] = watch.cpuMs();
        if (window.queryBox->text() != typed || window.results().verses.empty())
            state.SkipWithError("the query found nothing");
        settle();
    }
    state.SetLabel(label(query));
}

void BM_Keystroke(benchmark::State &state)
{
    keystroke(state, false);
}

void BM_KeystrokeEveryKeptText(benchmark::State &state)
{
    keystroke(state, true);
}

void BM_Search(benchmark::State &state)
{
    const auto query = static_cast<std::size_t>(state.range(0));
    const std::string &typed = texts().queries[query];
    for (auto _ : state) {
        const tevorin::SearchResults found = texts().index.search(tevorin::parseQuery(typed));
        benchmark::DoNotOptimize(found.hits.data());
    }
    state.SetLabel(label(query));
}

// The same query in three copies of the text, merged.
void BM_SearchThreeTexts(benchmark::State &state)
{
    const auto query = static_cast<std::size_t>(state.range(0));
    const std::string &typed = texts().queries[query];
    const tevorin::SearchedText text{"", &texts().loaded.verses, &texts().index};
    const std::vector<tevorin::SearchedText> three{text, text, text};
    std::size_t verses = 0;
    for (auto _ : state) {
        const tevorin::SearchResults found = tevorin::searchTexts(three, tevorin::parseQuery(typed), {});
        verses = found.verses.size();
        benchmark::DoNotOptimize(found.hits.data());
    }
    state.counters["verses"] = static_cast<double>(verses);
    state.SetLabel(label(query));
}

// --- 2. the index -----------------------------------------------------------------

void BM_IndexTheVerseTexts(benchmark::State &state)
{
    const tevorin::VerseTexts &verses = texts().loaded.verses;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const tevorin::SearchIndex index = tevorin::indexVerseWords(verses);
        bytes = index.memoryBytes();
    }
    state.counters["index_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["verse_texts_MB"] = static_cast<double>(verses.lines().text().size()) / 1e6;
}

void keystrokeQueries(benchmark::internal::Benchmark *b)
{
    for (int query = 0; query < 4; ++query)
        b->Arg(query);
}

} // namespace

BENCHMARK(BM_Keystroke)
    ->Apply(keystrokeQueries)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(41)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Search)
    ->Apply(keystrokeQueries)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_KeystrokeEveryKeptText)
    ->Apply(keystrokeQueries)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(41)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchThreeTexts)
    ->Apply(keystrokeQueries)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_IndexTheVerseTexts)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    return benchsupport::runWindowBenchmarks(argc, argv, releaseWindows);
}
