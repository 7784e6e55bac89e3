// The real main window on text resources that break what the shipped pair
// guarantees: it loads, lists, filters and looks up exactly as the plain
// references say, and it never crashes.

#include "about.h"
#include "application.h"
#include "bytelists.h"
#include "constants.h"
#include "help.h"
#include "linelist.h"
#include "listbox.h"
#include "literalscan.h"
#include "main.h"
#include "memo.h"
#include "resourcestore.h"
#include "support.h"
#include "windows.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>

#include <memory>
#include <string>
#include <vector>

using testsupport::byteArrays;
using testsupport::bytesOf;
using testsupport::headerLine;
using testsupport::listedWords;
using tevorin::MemoryResourceStore;

namespace {

const QByteArray kBom = "\xEF\xBB\xBF";

// The bytes of a literal that holds NUL bytes, without its terminating NUL.
template <std::size_t N>
QByteArray raw(const char (&bytes)[N])
{
    return QByteArray(bytes, N - 1);
}

QByteArray joined(const QByteArrayList &lines, const QByteArray &lineBreak = "\r\n")
{
    return lines.join(lineBreak);
}

// A small pair that keeps every rule: four words, one entry each.
const QByteArrayList kWords = {"១", "ក", "កូន", "កូនេលាស"};
const QByteArrayList kConcLines = {
    headerLine("១", "២"),
    "លោក\t១\t:\t១\tព្រះ ១.",
    "\t\t\t២\t១. ថ្ងៃ",
    headerLine("ក"),
    "ទំនុក\t២៣\t:\tច.\tក.",
    headerLine("កូន"),
    "លោក\t៤\t:\t១\tក.\xC2\xA0ប្រុស",
    headerLine("កូនេលាស"),
    "កិច្ច\t១០\t:\t១\tក. មេ",
};
const QByteArray kList = joined(kWords);
const QByteArray kConc = joined(kConcLines);

QByteArrayList withoutHash(QByteArrayList lines)
{
    lines.first().remove(0, 1);
    return lines;
}

// What the pane holds, as bytes: each paragraph end as the CR LF it stands for.
QByteArray paneBytes()
{
    return Form1->Memo1->document()->toRawText().toUtf8().replace("\xE2\x80\xA9", "\r\n");
}

// The pane text for `lines` once it has been through the pane's UTF-8
// decoding: bytes that are not UTF-8 show as U+FFFD.
QByteArray shownAs(const std::string &bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toUtf8();
}

// Puts `text` into the search box the way a user pastes over its whole text.
void pasteIntoSearchBox(const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(Form1->Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Form1->Edit1, Qt::Key_V, Qt::ControlModifier);
}

void clearSearchBox()
{
    QTest::keyClick(Form1->Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Form1->Edit1, Qt::Key_Backspace);
}

void clickRow(int row)
{
    platform::ListBox *list = Form1->ListBox1;
    const QModelIndex index = list->items().index(row);
    list->scrollTo(index);
    const QRect rect = list->visualRect(index);
    // Near the left edge: an item far wider than the view is still hit.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 3, rect.center().y()));
}

} // namespace

class TestBadResources : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void loadsListsFiltersAndLooksUpByTheRules_data();
    void loadsListsFiltersAndLooksUpByTheRules();

private:
    MemoryResourceStore m_store;
    std::unique_ptr<testsupport::Windows> m_windows;
};

void TestBadResources::cleanup()
{
    m_windows.reset();
    m_store = MemoryResourceStore();
}

void TestBadResources::loadsListsFiltersAndLooksUpByTheRules_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("conc");
    QTest::addColumn<QString>("missing");            // the resource left out of the store, if any
    QTest::addColumn<QStringList>("typed");          // texts pasted into the search box
    QTest::addColumn<QByteArrayList>("firstListed"); // the words listed for the first of them
    // What the rules say for this row in particular: the words listed at
    // start, and the pane lines (header without "#", then the body) shown for
    // `probe`. The table checks everything else against the references.
    QTest::addColumn<QByteArrayList>("words");
    QTest::addColumn<QByteArray>("probe");
    QTest::addColumn<QByteArrayList>("probeShown");

    // "ក" first: the words of kWords that begin with it are kKa.
    const QStringList someTexts = {QStringLiteral("ក"), QStringLiteral("កូន"), QStringLiteral("១"), QStringLiteral("x")};
    const QByteArrayList kKa = {"ក", "កូន", "កូនេលាស"};
    const QByteArrayList konEntry = withoutHash(kConcLines.mid(5, 2));

    QTest::newRow("byte-order mark at the start of Conc: the first entry cannot be found")
        << kList << kBom + kConc << "" << someTexts << kKa << kWords << QByteArray("១") << QByteArrayList{};
    // It is invisible, so "១" lists that word as another spelling of it.
    QTest::newRow("byte-order mark at the start of List: the first word keeps it")
        << kBom + kList << kConc << "" << QStringList{QStringLiteral("១"), QString::fromUtf8(kBom + "១")}
        << QByteArrayList{kBom + "១"} << QByteArrayList{kBom + "១", "ក", "កូន", "កូនេលាស"} << kBom + "១"
        << QByteArrayList{};

    QTest::newRow("lone CR between lines") << joined(kWords, "\r") << joined(kConcLines, "\r") + "\r"
                                           << "" << someTexts << kKa << kWords << QByteArray("កូន") << konEntry;
    QTest::newRow("LF CR: two breaks, an empty line between")
        << joined(kWords, "\n\r") << joined(kConcLines, "\n\r") << "" << someTexts << kKa
        << QByteArrayList{"១", "", "ក", "", "កូន", "", "កូនេលាស"} << QByteArray("កូន")
        << QByteArrayList{konEntry[0], "", konEntry[1], ""};

    const QByteArray nulWord = raw("ក\0ក");
    const QByteArray nulBody = raw("\t\t\t១\tក.\0\0");
    QTest::newRow("NUL bytes inside lines")
        << kList + "\r\n" + nulWord + "\r\n" + raw("\0") << kConc + "\r\n" + headerLine(nulWord) + "\r\n" + nulBody
        << "" << someTexts << kKa + QByteArrayList{nulWord} << kWords + QByteArrayList{nulWord, raw("\0")} << nulWord
        << withoutHash({headerLine(nulWord), nulBody});

    // FF FE, a cut-off character, a stray continuation byte and an encoded
    // surrogate, which the list box shows as U+FFFD, and U+FFFD itself. A
    // word is found by its own bytes, and U+FFFD typed in the box is its
    // three bytes EF BF BD.
    const QByteArray replacement = "\xEF\xBF\xBD";
    const QByteArrayList badWords = {"\xFF\xFE", "ក\xE1\x9E", "\x80", "\xED\xA0\x80", replacement};
    QByteArrayList badConc = kConcLines;
    for (const QByteArray &word : badWords)
        badConc << headerLine(word) << "\t\t\t១\t" + word + " \xC3";
    const QByteArray badList = joined(kWords + badWords);
    QTest::newRow("invalid UTF-8 in words")
        << badList << joined(badConc) << ""
        << QStringList{QString(QChar::ReplacementCharacter), QStringLiteral("ក"), QStringLiteral("ក\uFFFD")}
        << QByteArrayList{replacement} << kWords + badWords << QByteArray("\xFF\xFE")
        << withoutHash({headerLine("\xFF\xFE"), "\t\t\t១\t\xFF\xFE \xC3"});
    // A lone surrogate has no UTF-8 form: the box's text reaches the filter
    // with "?" in its place, never as the bytes of an encoded surrogate.
    QByteArrayList questionConc = badConc;
    questionConc << headerLine("?") << "\t\t\t១\t?";
    QTest::newRow("invalid UTF-8 in typed text")
        << joined(kWords + badWords + QByteArrayList{"?"}) << joined(questionConc) << ""
        << QStringList{QString(QChar(0xD800)), QStringLiteral("ក") + QChar(0xDC00), QString(QChar(0xDBFF))}
        << QByteArrayList{"?"} << kWords + badWords + QByteArrayList{"?"} << QByteArray("?")
        << withoutHash({headerLine("?"), "\t\t\t១\t?"});

    // A word list that is one word of 10 MB, and a concordance that is one
    // line: the 10 MB header line of that word. The word has spaces in it, as
    // text does, so that the pane can wrap it.
    const QByteArray hugeWord = QByteArray("ក ").repeated(10 * 1024 * 1024 / 4) + "ក";
    const QByteArray hugeHeader = headerLine(hugeWord);
    QTest::newRow("a single 10 MB line") << hugeWord << hugeHeader << ""
                                         << QStringList{QStringLiteral("ក ក"), QStringLiteral("កក"),
                                                        QStringLiteral("x")}
                                         << QByteArrayList{hugeWord} << QByteArrayList{hugeWord} << hugeWord
                                         << QByteArrayList{hugeHeader.mid(1)};

    QByteArrayList headerless = kConcLines;
    for (QByteArray &line : headerless)
        line.replace('#', "");
    QTest::newRow("no header line at all")
        << kList << joined(headerless) << "" << someTexts << kKa << kWords << QByteArray("ក") << QByteArrayList{};

    QByteArrayList hashInside = kConcLines;
    hashInside.insert(6, "#line inside the entry");
    hashInside.insert(7, "\t\t\t២\tក. after it");
    QTest::newRow("# in the middle of an entry ends it") << kList << joined(hashInside) << "" << someTexts << kKa
                                                         << kWords << QByteArray("កូន") << QByteArrayList{konEntry[0]};

    const QByteArrayList secondKon = {headerLine("កូន", "៣"), "យូ\t១\t:\t៣\tក. ទៀត"};
    QTest::newRow("two header lines for one word") << kList << joined(kConcLines + secondKon) << "" << someTexts << kKa
                                                   << kWords << QByteArray("កូន") << konEntry + withoutHash(secondKon);

    QTest::newRow("empty List") << QByteArray() << kConc << "" << someTexts << QByteArrayList{} << QByteArrayList{}
                                << QByteArray() << QByteArrayList{};
    QTest::newRow("empty Conc") << kList << QByteArray() << "" << someTexts << kKa << kWords << QByteArray("ក")
                                << QByteArrayList{};
    QTest::newRow("a List word without an entry")
        << joined(kWords + QByteArrayList{"គ្មាន"}) << kConc << "" << someTexts << kKa << kWords + QByteArrayList{"គ្មាន"}
        << QByteArray("គ្មាន") << QByteArrayList{};

    // Start-up goes on after OK: nothing is listed and the pane keeps its
    // placeholder until a lookup runs; without "Conc" the words are there
    // for the filter.
    QTest::newRow("missing List") << kList << kConc << QString(tevorin::kListResource) << someTexts << QByteArrayList{}
                                  << QByteArrayList{} << QByteArray() << QByteArrayList{};
    QTest::newRow("missing Conc") << kList << kConc << QString(tevorin::kConcResource) << someTexts << kKa
                                  << QByteArrayList{} << QByteArray("កូន") << QByteArrayList{};
}

void TestBadResources::loadsListsFiltersAndLooksUpByTheRules()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, conc);
    QFETCH(QString, missing);
    QFETCH(QStringList, typed);
    QFETCH(QByteArrayList, firstListed);
    QFETCH(QByteArrayList, words);
    QFETCH(QByteArray, probe);
    QFETCH(QByteArrayList, probeShown);

    m_store.add(tevorin::kTextType, tevorin::kListResource, list.toStdString());
    m_store.add(tevorin::kTextType, tevorin::kConcResource, conc.toStdString());
    if (!missing.isEmpty())
        m_store.remove(tevorin::kTextType, missing.toStdString());

    // A box answers OK, so start-up goes on, with as much loaded as the
    // creation handler got to.
    std::shared_ptr<testsupport::ErrorBoxSeen> box;
    if (!missing.isEmpty())
        box = testsupport::answerNextErrorBox(QMessageBox::Ok);
    m_windows = std::make_unique<testsupport::Windows>(m_store);
    if (box) {
        QVERIFY(box->shown);
        QVERIFY(box->text.startsWith(QStringLiteral("Resource \"%1\" not found.\n").arg(missing)));
    }

    // Loads: the lines of each text by the splitting rule, nothing of a text
    // that is missing or that comes after one.
    const bool listLoaded = missing != QLatin1String(tevorin::kListResource);
    const bool concLoaded = missing.isEmpty();
    const std::vector<std::string> wordLines =
        listLoaded ? testsupport::literalSplit(bytesOf(list)) : std::vector<std::string>{};
    QCOMPARE(byteArrays(Form1->words()), byteArrays(wordLines));
    tevorin::LineList concLines;
    if (concLoaded)
        concLines.loadFromBytes(bytesOf(conc));
    QCOMPARE(byteArrays(Form1->concordance()),
             byteArrays(concLoaded ? testsupport::literalSplit(bytesOf(conc)) : std::vector<std::string>{}));

    // Lists: every word, in order, none selected; the pane is empty, or keeps
    // its placeholder when the creation handler did not get that far.
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(listedWords(), words);
    QCOMPARE(listedWords(), concLoaded ? byteArrays(wordLines) : QByteArrayList{});
    QCOMPARE(Form1->ListBox1->itemIndex(), -1);
    QCOMPARE(Form1->Memo1->toPlainText(), concLoaded ? QString() : QStringLiteral("Memo1"));

    // Filters: the words that begin with the bytes of the box's text, or
    // else with them in another spelling (a byte-order mark or invalid bytes
    // in a word are such).
    for (const QString &text : typed) {
        pasteIntoSearchBox(text);
        QCOMPARE(Form1->Edit1->text(), text);
        const QByteArray bytes = Form1->Edit1->text().toUtf8();
        QCOMPARE(listedWords(), byteArrays(testsupport::literalSearch(Form1->words(), bytesOf(bytes))));
        QCOMPARE(Form1->ListBox1->itemIndex(), -1);
        if (&text == &typed.first())
            QCOMPARE(listedWords(), firstListed);
    }
    clearSearchBox();
    QCOMPARE(listedWords(), byteArrays(wordLines));

    // Looks up: a click on a word shows what the literal scan collects.
    bool probed = false;
    const int rows = static_cast<int>(Form1->ListBox1->items().count());
    for (int row = 0; row < rows; ++row) {
        const std::string word = Form1->ListBox1->items().at(static_cast<std::size_t>(row));
        clickRow(row);
        QCOMPARE(Form1->ListBox1->itemIndex(), row);
        const std::vector<std::string> expected = testsupport::literalEntryScan(concLines, word);
        QCOMPARE(paneBytes(), shownAs(testsupport::literalPaneText(expected)));
        if (word == probe.toStdString()) {
            QCOMPARE(byteArrays(expected), probeShown);
            probed = true;
        }
    }
    QCOMPARE(probed, !probe.isNull() && rows > 0);
}

TEVORIN_TEST_MAIN(TestBadResources)
#include "tst_badresources.moc"
