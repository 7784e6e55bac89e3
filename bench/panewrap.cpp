// How many body lines of the largest entries wrap in the verse pane of the
// real main window, at its default size and text size, on the offscreen
// platform: a measurement, not a timed benchmark. The pair is built from the
// Bible text named (books in USFM, as the builder takes them), or read from
// a concordance pair made already; the made-up full-size Bible of the build
// tree without one. For each of the largest entries the pane's lines as
// laid out are set against the entry's lines.
//
// Usage: bench_panewrap [--entries N] [PATH...]

#include "constants.h"
#include "largestentries.h"
#include "main.h"
#include "memo.h"
#include "opentext.h"
#include "resourcestore.h"
#include "offscreen.h"
#include "windows.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The pane's lines as laid out, and how many of its paragraphs take more
// than one, the header line left out.
std::pair<std::size_t, std::size_t> laidOutLines(QPlainTextEdit &pane)
{
    QTextDocument *document = pane.document();
    std::size_t lines = 0, wrapped = 0;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        // The pane lays out what it shows; asking a paragraph's size lays it
        // out too.
        document->documentLayout()->blockBoundingRect(block);
        const int count = block.layout() ? block.layout()->lineCount() : 1;
        lines += static_cast<std::size_t>(count);
        wrapped += block.blockNumber() > 0 && count > 1;
    }
    return {lines, wrapped};
}

// Shows the largest entries of the text at `paths` and prints their lines
// that wrap.
int measure(const std::vector<std::string> &paths, std::size_t entries)
{
    const tevorin::OpenedText text = tevorin::openText(paths);
    tevorin::MemoryResourceStore store;
    store.add(tevorin::kTextType, tevorin::kListResource, std::string(text.list.begin(), text.list.end()));
    store.add(tevorin::kTextType, tevorin::kConcResource, std::string(text.conc.begin(), text.conc.end()));
    testsupport::Windows windows(store);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        qFatal("the main window was not shown");

    std::printf("main window %dx%d, verse pane %d pixels wide\n", Form1->width(), Form1->height(),
                Form1->Memo1->viewport()->width());
    std::printf("%-24s %8s %10s %8s\n", "entry", "lines", "wrapped", "share");
    std::size_t allLines = 0, allWrapped = 0;
    for (const auto &[word, lines] : benchsupport::largestEntries(text.conc, entries)) {
        if (!testsupport::clickListedWord(word))
            qFatal("a word of the largest entries is not listed");
        QCoreApplication::processEvents();
        const auto [laidOut, wrapped] = laidOutLines(*Form1->Memo1);
        allLines += lines;
        allWrapped += wrapped;
        std::printf("%-24s %8zu %10zu %7.1f%%  (%zu lines laid out)\n", word.c_str(), lines, wrapped,
                    100.0 * static_cast<double>(wrapped) / static_cast<double>(lines), laidOut);
    }
    std::printf("\nbody lines that wrap: %zu of %zu, %.1f%%\n", allWrapped, allLines,
                100.0 * static_cast<double>(allWrapped) / static_cast<double>(std::max<std::size_t>(allLines, 1)));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::size_t entries = 20;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--entries") == 0 && i + 1 < argc)
            entries = static_cast<std::size_t>(std::atoi(argv[++i]));
        else
            paths.emplace_back(argv[i]);
    }
    if (paths.empty())
        paths.emplace_back(TEVORIN_USFM_BIBLE);
    return benchsupport::runOffscreen(argv, [&] { return measure(paths, entries); });
}