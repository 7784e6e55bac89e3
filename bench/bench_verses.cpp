// The commands beside the verse pane at full size, on the pair and the verse
// texts built from the made-up Bible in USFM that usfm-bible-write puts into
// the build tree (66 books, about 31,000 verses):
//
// 1. Enter on a body line of the largest entry in the real main window, to
//    the Verse window's text painted (its chapter laid in, the occurrence
//    marked), and Next there, to both the Verse window's text and the pane
//    painted: one frame, 16 ms, at most. Both again with three translations:
//    the same verse texts kept twice more, as other texts the reader keeps,
//    shown under the chapter.
// 2. The counts by book of the largest entry: the pane's lines with their
//    references and the counts (5 ms at most), and the counts window filled
//    and painted.
// 3. Reading the verse texts, as start-up does when the executable carries
//    them; and mapping a kept text's, as the Verse window does once for each
//    other translation.

#include "application.h"
#include "bookcountswindow.h"
#include "builder.h"
#include "format.h"
#include "constants.h"
#include "kepttexts.h"
#include "textsource.h"
#include "keptcopies.h"
#include "largestentries.h"
#include "main.h"
#include "memo.h"
#include "paneentry.h"
#include "resourcestore.h"
#include "startup.h"
#include "textlibrary.h"
#include "versetexts.h"
#include "versewindow.h"
#include "windowbench.h"
#include "windows.h"

#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>
#include <tuple>
#include <string>

namespace {

struct Texts {
    tevorin::MemoryResourceStore store;
    std::string largest; // the word with the most body lines
    std::size_t largestLines = 0;
};

const Texts &texts()
{
    static const Texts built = [] {
        Texts t;
        const tevorin::BuiltPair pair =
            tevorin::buildPair(tevorin::readScripture(tevorin::readBooks({TEVORIN_USFM_BIBLE})), {});
        std::tie(t.largest, t.largestLines) = benchsupport::largestEntries(pair.conc, 1).at(0);
        t.store.add(tevorin::kTextType, tevorin::kListResource, pair.list);
        t.store.add(tevorin::kTextType, tevorin::kConcResource, pair.conc);
        t.store.add(tevorin::kTextType, tevorin::kVersesResource, pair.text);
        return t;
    }();
    return built;
}

std::string label()
{
    return "\"" + texts().largest + "\", " + std::to_string(texts().largestLines) + " lines";
}

// The program's windows, created by its start-up code, and the library of
// the texts kept beside the one shown; main() destroys them before the
// application object goes.
std::unique_ptr<testsupport::Windows> g_windows;
std::unique_ptr<TextLibrary> g_library;
QTemporaryDir *g_keptHome = nullptr;

TForm1 &mainWindow()
{
    static TForm1 *form = [] {
        g_keptHome = new QTemporaryDir;
        g_library = benchsupport::libraryWithTwoMore(texts().store, *g_keptHome);
        g_windows = std::make_unique<testsupport::Windows>(texts().store, g_library.get());
        Form1->show();
        if (!QTest::qWaitForWindowExposed(Form1))
            qFatal("the main window was not shown");
        testsupport::clickListedWord(texts().largest);
        if (Form1->shownEntry().occurrenceLines().size() != texts().largestLines)
            qFatal("the largest entry was not shown");
        return Form1;
    }();
    return *form;
}

using benchsupport::settle;
using benchsupport::Stopwatch;

// A body line spread over the entry: the k-th of 41.
int lineOfTheLargest(std::size_t k)
{
    const auto &lines = mainWindow().shownEntry().occurrenceLines();
    return static_cast<int>(lines[(k * 997) % lines.size()]);
}

// --- 1. the Verse window ------------------------------------------------------

// Puts the pane's caret on line `line` with the focus in the pane, the main
// window active and the Verse window hidden.
void caretOnLine(TForm1 &form, int line)
{
    if (form.verseWindow())
        form.verseWindow()->hide();
    form.activateWindow();
    form.Memo1->setFocus();
    form.Memo1->moveCaretToLine(line);
    settle();
}

VerseWindow &verseWindow(TForm1 &form)
{
    if (!form.verseWindow() || !form.verseWindow()->isVisible())
        qFatal("the Verse window was not shown");
    return *form.verseWindow();
}

// The other translations on or off, as the Verse window's item turns them,
// their verse texts mapped when first turned on.
void showOtherTranslations(TForm1 &form, bool shown)
{
    g_library->setShowsOtherTranslations(shown);
    if (VerseWindow *verse = form.verseWindow()) {
        verse->setShowsOtherTranslations(shown);
        emit verse->otherTranslationsToggled(shown);
    }
    settle();
}

// The translations the Verse window shows under its chapter.
std::size_t translationsShown(VerseWindow &verse)
{
    return verse.translationsText->isVisible() ? static_cast<std::size_t>(verse.translationsText->blockCount()) / 2 : 0;
}

// Enter on a line, to the Verse window drawn, with the other translations
// or without.
void enterOpensTheVerseWindow(benchmark::State &state, bool others)
{
    TForm1 &form = mainWindow();
    showOtherTranslations(form, others);
    std::size_t k = 0;
    for (auto _ : state) {
        caretOnLine(form, lineOfTheLargest(k++));

        const Stopwatch watch;
        QTest::keyClick(form.Memo1, Qt::Key_Return);
        // Drawn whole, as its first frame shows it.
        const QPixmap drawn = verseWindow(form).grab();
        state.SetIterationTime(watch.wallSeconds());
        state.counters["thread_cpu_ms"] = watch.cpuMs();
        if (drawn.isNull() || verseWindow(form).verseText->extraSelections().size() != 1)
            state.SkipWithError("the occurrence was not shown");
        if (translationsShown(verseWindow(form)) != (others ? 2 : 0))
            state.SkipWithError("the other translations were not as asked");
        settle();
    }
    state.SetLabel(label());
}

void BM_EnterOpensTheVerseWindow(benchmark::State &state)
{
    enterOpensTheVerseWindow(state, false);
}

void BM_EnterWithThreeTranslations(benchmark::State &state)
{
    enterOpensTheVerseWindow(state, true);
}

// Next in the Verse window, to its text and the pane drawn, with the other
// translations or without.
void nextOccurrence(benchmark::State &state, bool others)
{
    TForm1 &form = mainWindow();
    showOtherTranslations(form, others);
    caretOnLine(form, lineOfTheLargest(0));
    QTest::keyClick(form.Memo1, Qt::Key_Return);
    VerseWindow &verse = verseWindow(form);
    if (!QTest::qWaitForWindowExposed(&verse))
        qFatal("the Verse window was not shown");
    settle();
    for (auto _ : state) {
        const std::size_t before = verse.line();
        const Stopwatch watch;
        QTest::mouseClick(verse.nextButton, Qt::LeftButton);
        const double stepped = watch.wallSeconds();
        verse.verseText->viewport()->repaint();
        const double verseDrawn = watch.wallSeconds();
        form.Memo1->viewport()->repaint();
        // Where the time goes: the click with the step it makes, drawing the
        // Verse window's text, drawing the pane.
        state.counters["click_ms"] = stepped * 1e3;
        state.counters["verse_paint_ms"] = (verseDrawn - stepped) * 1e3;
        state.counters["pane_paint_ms"] = (watch.wallSeconds() - verseDrawn) * 1e3;
        state.SetIterationTime(watch.wallSeconds());
        state.counters["thread_cpu_ms"] = watch.cpuMs();
        if (verse.line() == before || translationsShown(verse) != (others ? 2 : 0))
            state.SkipWithError("no next occurrence");
        settle();
    }
    state.SetLabel(label());
}

void BM_NextOccurrence(benchmark::State &state)
{
    nextOccurrence(state, false);
}

void BM_NextWithThreeTranslations(benchmark::State &state)
{
    nextOccurrence(state, true);
}

// --- 2. the counts by book ----------------------------------------------------

void BM_CountsByBookOfTheLargestEntry(benchmark::State &state)
{
    const tevorin::PaneEntry &shown = mainWindow().shownEntry();
    for (auto _ : state) {
        const tevorin::PaneEntry entry(shown.word(), shown.lines());
        const tevorin::BookCounts counts = tevorin::countByBook(entry);
        benchmark::DoNotOptimize(counts.oldTestament);
    }
    state.SetLabel(label());
}

void BM_CountsWindowOfTheLargestEntry(benchmark::State &state)
{
    TForm1 &form = mainWindow();
    for (auto _ : state) {
        if (form.bookCountsWindow())
            form.bookCountsWindow()->hide();
        form.activateWindow();
        settle();

        const Stopwatch watch;
        QTest::keyClick(form.Memo1, Qt::Key_B, Qt::ControlModifier);
        form.bookCountsWindow()->bookTree->viewport()->repaint();
        state.SetIterationTime(watch.wallSeconds());
        state.counters["thread_cpu_ms"] = watch.cpuMs();
        settle();
    }
    state.SetLabel(label());
}

// --- 3. reading the verse texts ---------------------------------------------------

void BM_ReadTheVerseTexts(benchmark::State &state)
{
    const tevorin::ResourceStream stream = texts().store.open(tevorin::kVersesResource, tevorin::kTextType);
    for (auto _ : state) {
        tevorin::VerseTexts verses;
        verses.load(stream);
        benchmark::DoNotOptimize(verses.lines().size());
    }
    state.counters["MB"] = static_cast<double>(stream.size()) / 1e6;
}

// What the first Verse window with other translations adds, once for each:
// a kept text's verse texts mapped, checked and indexed.
void BM_MapAKeptTextsVerseTexts(benchmark::State &state)
{
    mainWindow();
    const KeptTexts kept(g_keptHome->filePath(QStringLiteral("data")),
                         g_keptHome->filePath(QStringLiteral("Tevorin.ini")));
    const KeptPair pair = kept.pair(g_library->keptTexts().front().id);
    for (auto _ : state) {
        const std::shared_ptr<const tevorin::VerseTexts> verses = pair.openVerses();
        benchmark::DoNotOptimize(verses->lines().size());
    }
}

} // namespace

BENCHMARK(BM_EnterOpensTheVerseWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(41)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_NextOccurrence)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(41)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EnterWithThreeTranslations)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(41)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_NextWithThreeTranslations)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(41)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CountsByBookOfTheLargestEntry)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_CountsWindowOfTheLargestEntry)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(41)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadTheVerseTexts)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MapAKeptTextsVerseTexts)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    return benchsupport::runWindowBenchmarks(argc, argv, [] {
        g_windows.reset();
        g_library.reset();
        delete g_keptHome;
    });
}
