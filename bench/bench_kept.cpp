// Switching between two kept texts at full size, in the real main window on
// the offscreen platform: the pair and the verse texts built from the
// made-up Bible in USFM that usfm-bible-write puts into the build tree (66
// books, about 31,000 verses), kept twice, as two texts opened from two
// places. Each run chooses the text not shown from the File menu and is timed
// until the word list holds the text's words and is drawn: the kept text's
// pair mapped, checked and loaded on the worker, and taken over by the
// window. The target compares it with the start-up on a kept text, as
// bench/startup.sh measures it: with TEVORIN_KEPT_HOME set to a folder the
// texts are kept there (in data/ and config/, as XDG_DATA_HOME and
// XDG_CONFIG_HOME), for the harness to start the program on.

#include "builder.h"
#include "constants.h"
#include "format.h"
#include "kepttexts.h"
#include "main.h"
#include "textlibrary.h"
#include "textsource.h"
#include "windowbench.h"
#include "windows.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// The names the two texts are kept by; --text takes them.
const char *const kNames[] = {"ក", "ខ"};

struct Kept {
    std::optional<QTemporaryDir> scratch;
    QString home;
    std::unique_ptr<KeptTexts> texts;
    tevorin::MemoryResourceStore builtIn;
    std::size_t words = 0;
};

Kept &kept()
{
    static Kept made = [] {
        Kept k;
        k.home = qEnvironmentVariable("TEVORIN_KEPT_HOME");
        if (k.home.isEmpty()) {
            k.scratch.emplace();
            k.home = k.scratch->path();
        }
        k.texts = std::make_unique<KeptTexts>(QDir(k.home).filePath(QStringLiteral("data/Tevorin")),
                                              QDir(k.home).filePath(QStringLiteral("config/Tevorin/Tevorin.ini")));
        // Kept afresh, as they would be opened.
        QDir(k.texts->folder()).removeRecursively();
        const tevorin::BuiltPair pair =
            tevorin::buildPair(tevorin::readScripture(tevorin::readBooks({TEVORIN_USFM_BIBLE})), {});
        QString first;
        for (const char *name : kNames) {
            const QString id = k.texts
                                   ->keep(pair.list, pair.conc, pair.text,
                                          {QString::fromUtf8(name),
                                           QStringLiteral(TEVORIN_USFM_BIBLE "/") + name,
                                           QStringLiteral("made up"),
                                           {}})
                                   .text.id;
            if (first.isEmpty())
                first = id;
        }
        k.texts->setShown(first);
        tevorin::LineList words;
        words.loadFromBytes(pair.list);
        k.words = words.size();
        // A built-in concordance of a few lines: it is never shown here.
        k.builtIn.add(tevorin::kTextType, tevorin::kListResource, "ក");
        k.builtIn.add(tevorin::kTextType, tevorin::kConcResource, "#ក\u00A0\u00A0\u2014\u00A0\u00A0០");
        return k;
    }();
    return made;
}

std::unique_ptr<TextLibrary> g_library;
std::unique_ptr<testsupport::Windows> g_windows;

TForm1 &mainWindow()
{
    static TForm1 *form = [] {
        g_library = std::make_unique<TextLibrary>(kept().builtIn, *kept().texts);
        g_windows = std::make_unique<testsupport::Windows>(*g_library);
        Form1->show();
        if (!QTest::qWaitForWindowExposed(Form1) || Form1->ListBox1->items().count() != kept().words)
            qFatal("the main window did not show the kept text");
        return Form1;
    }();
    return *form;
}

// The File menu's item of the kept text not shown.
QAction *otherText(TForm1 &form)
{
    for (const KeptTexts::Text &text : g_library->keptTexts()) {
        if (text.id == g_library->shownId())
            continue;
        for (QAction *action : form.FileMenu->actions()) {
            if (action->text() == text.label)
                return action;
        }
    }
    qFatal("no other kept text in the File menu");
}

using benchsupport::settle;
using benchsupport::Stopwatch;

void BM_SwitchBetweenTwoKeptTexts(benchmark::State &state)
{
    TForm1 &form = mainWindow();
    for (auto _ : state) {
        QAction *item = otherText(form);
        const QString shown = g_library->shownId();
        settle();

        const Stopwatch watch;
        item->trigger();
        while (g_library->opening())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        form.ListBox1->viewport()->repaint();
        state.SetIterationTime(watch.wallSeconds());
        state.counters["thread_cpu_ms"] = watch.cpuMs();
        if (g_library->shownId() == shown || form.ListBox1->items().count() != kept().words)
            state.SkipWithError("the other text was not shown");
        settle();
    }
    state.SetLabel(std::to_string(kept().words) + " words");
}

} // namespace

BENCHMARK(BM_SwitchBetweenTwoKeptTexts)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    return benchsupport::runWindowBenchmarks(argc, argv, [] {
        g_windows.reset();
        g_library.reset();
    });
}
