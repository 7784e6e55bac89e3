// Entry lookup and word filter at full scale.
//
// 1. The data path of a lookup of the largest entry (find its lines, build
//    the pane text): over the noted header lines, against the literal scan
//    that copies every line into a string of its own and searches it.
// 2. Selecting the largest entry with a mouse click in the real main window,
//    through to the verse pane painted.
// 3. Typing "ក" into the search box and deleting it again, each through to
//    the word list painted.
// 4. Typing a word of the list in another spelling, one letter at a time,
//    each through to the word list painted: once no word begins with the
//    typed text, the list holds the words that begin with it when folded.
//
// The pair is the executable's own when it is the full-scale one; otherwise
// a pair of the same shape is made here (6,789 words, 403,249 lines, the
// largest entry "យេហូវ៉ា" with 6,741 body lines). The label says which.

#include "application.h"
#include "concordanceformat.h"
#include "constants.h"
#include "embeddedresources.h"
#include "linelist.h"
#include "listbox.h"
#include "literalscan.h"
#include "lookup.h"
#include "main.h"
#include "memo.h"
#include "resourcestore.h"
#include "startup.h"
#include "windowbench.h"
#include "windows.h"

#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kLargest = "យេហូវ៉ា";
constexpr std::size_t kFullScaleLines = 403249;

// --- the pair ---------------------------------------------------------------

// 223 numerals, then Khmer words grouped by their first consonant, 527 of
// them beginning with "ក" as in the shipped list; the largest entry's word
// stands among the "យ" words.
std::vector<std::string> syntheticWords()
{
    static const char *const consonants[] = {"ក", "ខ", "គ", "ឃ", "ង", "ច", "ឆ", "ជ", "ឈ", "ញ", "ដ",
                                             "ឌ", "ណ", "ត", "ថ", "ទ", "ធ", "ន", "ប", "ផ", "ព", "ភ",
                                             "ម", "យ", "រ", "ល", "វ", "ស", "ហ", "ឡ", "អ", "ឥ", "ឧ"};
    static const char *const vowels[] = {"ា", "ិ", "ី", "ឹ", "ឺ", "ុ", "ូ", "ួ", "ើ", "ឿ", "ៀ", "េ", "ែ", "ៃ", "ោ", "ៅ"};
    std::vector<std::string> words;
    for (std::size_t n = 1; n <= 223; ++n)
        words.push_back(tevorin::khmerNumber(n));
    const std::size_t khmerWords = 6566;
    std::size_t made = 0;
    for (std::size_t group = 0; group < 33; ++group) {
        const std::size_t count =
            group == 0 ? 527 : (khmerWords - 527) / 32 + (group <= (khmerWords - 527) % 32 ? 1 : 0);
        for (std::size_t j = 0; j < count; ++j, ++made) {
            std::string word = consonants[group];
            if (j > 0) {
                word += std::string("\xE1\x9F\x92") + consonants[(j - 1) % 33];
                if ((j - 1) / 33 > 0)
                    word += vowels[(j - 1) / 33 - 1];
            }
            if (group == 23 && j == 100)
                word = kLargest;
            words.push_back(word);
        }
    }
    return words;
}

std::string syntheticConc(const std::vector<std::string> &words)
{
    // About 124 bytes a body line, as in the shipped text.
    const std::string context =
        "ព្រះ\xE2\x80\x8Bយេហូវ៉ា\xE2\x80\x8Bមាន\xE2\x80\x8Bបន្ទូល ក.\xC2\xA0ថា\xE2\x80\x8Bមាន\xE2\x80\x8Bពន្លឺ\xC2\xA0។";
    const std::size_t others = words.size() - 1;
    const std::size_t rest = 396460 - 6741;
    std::string text;
    text.reserve(51u << 20);
    for (std::size_t w = 0; w < words.size(); ++w) {
        const std::size_t body = words[w] == kLargest ? 6741 : rest / others + (w < rest % others ? 1 : 0);
        tevorin::appendHeaderLine(text, words[w], static_cast<unsigned>(body));
        text += tevorin::kCrLf;
        for (std::size_t i = 0; i < body; ++i) {
            text += i % 9 == 0 ? "លោក\t" + tevorin::khmerNumber(i / 9 % 50 + 1) + "\t:\t" : std::string("\t\t\t");
            text += tevorin::khmerNumber(i % 31 + 1) + "\t" + context + "\r\n";
        }
    }
    text.resize(text.size() - 2);
    return text;
}

struct Pair {
    const tevorin::ResourceStore *store = nullptr;
    std::string_view list;
    std::string_view conc;
    std::string label;
};

const Pair &pair()
{
    static tevorin::MemoryResourceStore synthetic;
    static const Pair chosen = [] {
        Pair p;
        const tevorin::ResourceStore &embedded = platform::embeddedResources();
        p.list = embedded.open(tevorin::kListResource, tevorin::kTextType).bytes();
        p.conc = embedded.open(tevorin::kConcResource, tevorin::kTextType).bytes();
        tevorin::LineList lines;
        lines.loadFromBytes(p.conc);
        if (lines.size() >= kFullScaleLines) {
            p.store = &embedded;
            p.label = "embedded pair";
            return p;
        }
        std::string list;
        const std::vector<std::string> words = syntheticWords();
        for (const std::string &word : words)
            list += word + "\r\n";
        list.resize(list.size() - 2);
        synthetic.add(tevorin::kTextType, tevorin::kListResource, list);
        synthetic.add(tevorin::kTextType, tevorin::kConcResource, syntheticConc(words));
        p.store = &synthetic;
        p.list = synthetic.open(tevorin::kListResource, tevorin::kTextType).bytes();
        p.conc = synthetic.open(tevorin::kConcResource, tevorin::kTextType).bytes();
        p.label = "synthetic pair";
        return p;
    }();
    return chosen;
}

// --- 1. the data path -------------------------------------------------------

void BM_LargestEntryLiteralScan(benchmark::State &state)
{
    tevorin::LineList text;
    text.loadFromBytes(pair().conc);
    for (auto _ : state) {
        const std::string pane = testsupport::literalPaneText(testsupport::literalEntryScan(text, kLargest));
        benchmark::DoNotOptimize(pane.data());
    }
    state.SetLabel(pair().label);
}

void BM_LargestEntryIndexed(benchmark::State &state)
{
    tevorin::LineList text;
    text.loadFromBytes(pair().conc);
    tevorin::EntryLookup lookup;
    lookup.index(text);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string pane = tevorin::paneText(lookup.collect(kLargest));
        benchmark::DoNotOptimize(pane.data());
        bytes = pane.size();
    }
    state.counters["pane_bytes"] = static_cast<double>(bytes);
    state.SetLabel(pair().label);
}

// What noting the header lines adds to start-up.
void BM_IndexHeaderLines(benchmark::State &state)
{
    tevorin::LineList text;
    text.loadFromBytes(pair().conc);
    for (auto _ : state) {
        tevorin::EntryLookup lookup;
        lookup.index(text);
        benchmark::DoNotOptimize(lookup.headerCount());
    }
    state.SetLabel(pair().label);
}

// --- 2 and 3. the real window -----------------------------------------------

// The program's windows, created by its start-up code; main() destroys them
// before the application object goes.
std::unique_ptr<testsupport::Windows> g_windows;

TForm1 &mainWindow()
{
    static TForm1 *form = [] {
        g_windows = std::make_unique<testsupport::Windows>(*pair().store);
        Form1->show();
        if (!QTest::qWaitForWindowExposed(Form1))
            qFatal("the main window was not shown");
        return Form1;
    }();
    return *form;
}

int rowOf(const platform::ListBox &list, const std::string &word)
{
    for (std::size_t row = 0; row < list.items().count(); ++row)
        if (list.items().at(row) == word)
            return static_cast<int>(row);
    qFatal("word not listed");
}

void click(platform::ListBox &list, int row)
{
    const QModelIndex index = list.items().index(row);
    list.scrollTo(index);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualRect(index).center());
}

using benchsupport::settle;
using benchsupport::Stopwatch;

void BM_SelectLargestEntryToPanePainted(benchmark::State &state)
{
    TForm1 &form = mainWindow();
    platform::ListBox &list = *form.ListBox1;
    const int largest = rowOf(list, kLargest);
    // A neighbour with a small entry, so that every click changes the word.
    const int other = largest + 1;
    for (auto _ : state) {
        click(list, other);
        form.Memo1->viewport()->repaint();
        settle();

        const Stopwatch watch;
        click(list, largest);
        form.Memo1->viewport()->repaint();
        state.SetIterationTime(watch.wallSeconds());
        state.counters["thread_cpu_ms"] = watch.cpuMs();

        if (form.Memo1->document()->blockCount() < 6743)
            state.SkipWithError("the largest entry was not shown");
        settle();
    }
    state.SetLabel(pair().label);
}

// range(0): 0 times typing "ក", 1 times deleting it again.
void BM_TypeAndDeleteKaToListPainted(benchmark::State &state)
{
    TForm1 &form = mainWindow();
    QLineEdit &edit = *form.Edit1;
    platform::ListBox &list = *form.ListBox1;
    edit.setFocus();
    const bool timeDeleting = state.range(0) == 1;
    for (auto _ : state) {
        Stopwatch watch;
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key(0x1780), QStringLiteral("ក"), Qt::NoModifier);
        list.viewport()->repaint();
        const double typingWall = watch.wallSeconds();
        const double typingCpu = watch.cpuMs();
        const std::size_t filtered = list.items().count();
        settle();

        watch.restart();
        QTest::keyClick(&edit, Qt::Key_Backspace);
        list.viewport()->repaint();
        const double deletingWall = watch.wallSeconds();
        const double deletingCpu = watch.cpuMs();
        const std::size_t all = list.items().count();
        settle();

        state.SetIterationTime(timeDeleting ? deletingWall : typingWall);
        state.counters["thread_cpu_ms"] = timeDeleting ? deletingCpu : typingCpu;
        state.counters["words"] = static_cast<double>(timeDeleting ? all : filtered);
    }
    state.SetLabel(pair().label);
}

// A word of the list as a reader might type it: the vowel of its first
// syllable before that syllable's subscript ("ខែ្មរ" for "ខ្មែរ"). The longest
// such word: most of its letters are typed when no word begins with the text.
QString otherSpellingToType()
{
    tevorin::LineList words;
    words.loadFromBytes(pair().list);
    QList<uint> longest;
    for (std::string_view w : words) {
        const QList<uint> chars = QString::fromUtf8(w.data(), static_cast<qsizetype>(w.size())).toUcs4();
        if (chars.size() > longest.size() && chars.size() >= 4 && chars[1] == 0x17D2 && chars[3] >= 0x17B6
            && chars[3] <= 0x17C5)
            longest = chars;
    }
    if (longest.isEmpty())
        qFatal("no word with a subscript and a vowel");
    longest.move(3, 1);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(longest.constData()), longest.size());
}

void BM_TypeOtherSpellingLetterToListPainted(benchmark::State &state)
{
    TForm1 &form = mainWindow();
    QLineEdit &edit = *form.Edit1;
    platform::ListBox &list = *form.ListBox1;
    edit.setFocus();
    static const QString word = otherSpellingToType();
    static qsizetype next = 0;
    for (auto _ : state) {
        if (next == word.size()) {
            QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&edit, Qt::Key_Backspace);
            settle();
            next = 0;
        }
        const QChar letter = word[next++];
        const Stopwatch watch;
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key(letter.unicode()), QString(letter), Qt::NoModifier);
        list.viewport()->repaint();
        state.SetIterationTime(watch.wallSeconds());
        state.counters["thread_cpu_ms"] = watch.cpuMs();
        state.counters["words"] = static_cast<double>(list.items().count());
        settle();
    }
    state.SetLabel(pair().label + ", typing " + word.toStdString());
}

} // namespace

BENCHMARK(BM_LargestEntryLiteralScan)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LargestEntryIndexed)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_IndexHeaderLines)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectLargestEntryToPanePainted)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(41)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TypeAndDeleteKaToListPainted)
    ->ArgName("deleting")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(41)
    ->ReportAggregatesOnly(true);
// Each repetition one letter, the word typed again and again.
BENCHMARK(BM_TypeOtherSpellingLetterToListPainted)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(81)
    ->ComputeStatistics("max", [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    return benchsupport::runWindowBenchmarks(argc, argv, [] { g_windows.reset(); });
}
