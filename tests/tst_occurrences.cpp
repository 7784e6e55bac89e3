// The commands beside the verse pane in the real windows, driven with mouse
// and keyboard events: the Verse window, Copy with References and the counts
// by book, on a concordance built with its verse texts from a small made-up
// Bible, and on one without verse texts.

#include "bookcountswindow.h"
#include "builder.h"
#include "format.h"
#include "bytelists.h"
#include "concordanceformat.h"
#include "listbox.h"
#include "main.h"
#include "memo.h"
#include "support.h"
#include "versewindow.h"
#include "windows.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <memory>
#include <string>
#include <vector>

using tevorin::MemoryResourceStore;

namespace {

// "\v 1 text" … "\v count text" lines.
std::string verses(int count, const std::string &text)
{
    std::string usfm;
    for (int v = 1; v <= count; ++v)
        usfm += "\\v " + std::to_string(v) + " " + text + "\n";
    return usfm;
}

const std::string kGrass = "ស្មៅ" ZW "ខៀវ" ZW "ខ្ចី";

// "ពន្លឺ" once in a verse, twice in another, in another book and in a
// psalm's heading and verse 1; "ទឹក" as in the example entry, twice in one
// verse and once in another book; "ស្មៅ", the largest entry, in verses of
// two books of each Testament.
std::vector<tevorin::SourceFile> fixtureBible()
{
    return {
        {"gen.usfm", "\\id GEN\n\\c 1\n\\p\n\\v 1 ពន្លឺ" ZW "ភ្លឺ" ZW "ចែងចាំង\n\\v 2 ងងឹត" ZW "គ្រប" ZW "សមុទ្រ\n"
                     "\\c 2\n\\p\n\\v 3 ពន្លឺ" ZW "ថ្ងៃ ពន្លឺ" ZW "ខែ\n\\v 4 ដី" ZW "ថ្មី" ZW "ទឹក" ZW "ត្រជាក់ ផ្កា ឈើ ទឹក\n"},
        {"exo.usfm", "\\id EXO\n\\c 1\n\\p\n\\v 7 ទឹក ហូរ" ZW "ស្រោច\n\\v 8 ពន្លឺ" ZW "ភ្លើង\n"},
        {"lev.usfm", "\\id LEV\n\\c 1\n\\p\n" + verses(25, kGrass) + "\\c 2\n\\p\n" + verses(25, kGrass)},
        {"num.usfm", "\\id NUM\n\\c 1\n\\p\n" + verses(30, kGrass)},
        {"psa.usfm", "\\id PSA\n\\c 3\n\\d ចម្រៀង" ZW "ពន្លឺ\n\\q1\n\\v 1 ពន្លឺ" ZW "នៃ" ZW "សុខសាន្ត\n"},
        {"mat.usfm", "\\id MAT\n\\c 1\n\\p\n" + verses(20, kGrass)},
        {"rev.usfm", "\\id REV\n\\c 1\n\\p\n" + verses(10, kGrass)},
    };
}

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// A document's text with its paragraphs parted by LF and every character
// as held.
QString rawText(const QTextDocument *document)
{
    return document->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

const char kNoVerseTextsHint[] = "This concordance holds no verse texts: it was not built from a Bible text\r\n"
                                 "សន្ទស្សន៍\u200Bនេះ\u200Bគ្មាន\u200Bអត្ថបទ\u200Bខ\u200Bគម្ពីរ\u200Bទេ";

} // namespace

class TestOccurrences : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void theVerseWindowMarksTheOccurrence_data();
    void theVerseWindowMarksTheOccurrence();
    void enterAndTheMenuOpenTheVerseAndKeepThePane();
    void steppingCrossesChaptersAndBooksWithThePaneCaret();
    void withoutVerseTextsTheCommandIsDisabled();
    void copyWithReferencesWritesTheReferencesOut();
    void copyWithReferencesTakesTheLinesTheSelectionTouches();
    void countsByBookAreTheEntrysLinesPerBook_data();
    void countsByBookAreTheEntrysLinesPerBook();
    void aBookScrollsThePaneToItsFirstLine();

private:
    void useStore(const MemoryResourceStore &store);
    void clickListedWord(const std::string &word);
    QPoint pointOfLine(int line);
    QMenu *openContextMenu(int line);
    void chooseFromMenu(QMenu *menu, const QString &text);

    MemoryResourceStore m_store;
    std::unique_ptr<testsupport::Windows> m_windows;
};

void TestOccurrences::init()
{
    const tevorin::BuiltPair built = tevorin::buildPair(tevorin::readScripture(fixtureBible()), {});
    m_store = MemoryResourceStore();
    m_store.add("TEXT", "LIST", built.list);
    m_store.add("TEXT", "CONC", built.conc);
    m_store.add("TEXT", "TEXT", built.text);
    useStore(m_store);
}

void TestOccurrences::useStore(const MemoryResourceStore &store)
{
    m_windows.reset();
    m_windows = std::make_unique<testsupport::Windows>(store);
    QApplication::clipboard()->clear();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestOccurrences::cleanup()
{
    m_windows.reset();
}

void TestOccurrences::clickListedWord(const std::string &word)
{
    if (!testsupport::clickListedWord(word))
        QFAIL(("not listed: " + word).c_str());
}

// A point inside `line` of the pane, scrolled into view.
QPoint TestOccurrences::pointOfLine(int line)
{
    platform::Memo *pane = Form1->Memo1;
    const QTextBlock block = pane->document()->findBlockByNumber(line);
    const QRect rect = pane->cursorRect(QTextCursor(block));
    if (!pane->viewport()->rect().contains(rect)) {
        pane->verticalScrollBar()->setValue(block.firstLineNumber());
        return pointOfLine(line);
    }
    return {rect.left() + 4, rect.center().y()};
}

QMenu *TestOccurrences::openContextMenu(int line)
{
    QWidget *viewport = Form1->Memo1->viewport();
    const QPoint at = pointOfLine(line);
    // Qt Test hands mouse events straight to the widget, past the window
    // system's translation of a right press into a context menu event, which
    // is therefore sent as the window system sends it.
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &request);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, at);
    QMenu *menu = nullptr;
    [&] { QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))); }();
    return menu;
}

void TestOccurrences::chooseFromMenu(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            return;
        }
    }
    QFAIL(qPrintable("no menu command " + text));
}

void TestOccurrences::theVerseWindowMarksTheOccurrence_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("chapter");
    // The occurrence marked: the how-manieth "ពន្លឺ" of the chapter's text.
    QTest::addColumn<int>("nth");

    QTest::newRow("a verse with the word once")
        << 1 << text("លោក ១:១") << text("១ ពន្លឺ" ZW "ភ្លឺ" ZW "ចែងចាំង\n២ ងងឹត" ZW "គ្រប" ZW "សមុទ្រ") << 1;
    const QString genesis2 = text("៣ ពន្លឺ" ZW "ថ្ងៃ ពន្លឺ" ZW "ខែ\n៤ ដី" ZW "ថ្មី" ZW "ទឹក" ZW "ត្រជាក់ ផ្កា ឈើ ទឹក");
    QTest::newRow("the first of two lines for a verse") << 2 << text("លោក ២:៣") << genesis2 << 1;
    QTest::newRow("the second of two lines for a verse") << 3 << text("លោក ២:៣") << genesis2 << 2;
    const QString psalm3 = text("ច. ចម្រៀង" ZW "ពន្លឺ\n១ ពន្លឺ" ZW "នៃ" ZW "សុខសាន្ត");
    QTest::newRow("a psalm's heading") << 5 << text("ទំនុក ៣:ច.") << psalm3 << 1;
    QTest::newRow("the psalm's verse 1") << 6 << text("ទំនុក ៣:១") << psalm3 << 2;
}

void TestOccurrences::theVerseWindowMarksTheOccurrence()
{
    QFETCH(int, line);
    QFETCH(QString, title);
    QFETCH(QString, chapter);
    QFETCH(int, nth);
    clickListedWord("ពន្លឺ");
    QCOMPARE(Form1->Memo1->document()->blockCount(), 8);

    QTest::mouseDClick(Form1->Memo1->viewport(), Qt::LeftButton, Qt::NoModifier, pointOfLine(line));
    VerseWindow *verse = Form1->verseWindow();
    QVERIFY(verse);
    QVERIFY(QTest::qWaitForWindowExposed(verse));
    QVERIFY(testsupport::isModelessWithCloseBoxOnly(verse));
    QCOMPARE(testsupport::referenceInTitle(verse), title);
    QCOMPARE(rawText(verse->verseText->document()), chapter);

    const QString word = text("ពន្លឺ");
    int at = -1;
    for (int i = 0; i < nth; ++i)
        at = chapter.indexOf(word, at + 1);
    const QList<QTextEdit::ExtraSelection> marks = verse->verseText->extraSelections();
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.front().cursor.selectionStart(), at);
    QCOMPARE(marks.front().cursor.selectedText(), word);
    QVERIFY(marks.front().format.background() != verse->verseText->palette().base());
    // In view, in the pane's face at the pane's size.
    const QRect markRect = verse->verseText->cursorRect(marks.front().cursor);
    QVERIFY(verse->verseText->viewport()->rect().contains(markRect.center()));
    QCOMPARE(verse->verseText->font().family(), QStringLiteral("Hanuman"));
    QCOMPARE(verse->verseText->font().pixelSize(), Form1->Memo1->font().pixelSize());

    // One window, whichever line opens it next.
    QTest::mouseDClick(Form1->Memo1->viewport(), Qt::LeftButton, Qt::NoModifier, pointOfLine(1));
    QCOMPARE(Form1->verseWindow(), verse);
    QCOMPARE(Form1->findChildren<VerseWindow *>().size(), qsizetype(1));
    QCOMPARE(testsupport::referenceInTitle(verse), text("លោក ១:១"));

    // The text follows the pane's text size.
    QTest::keyClick(Form1, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(verse->verseText->font().pixelSize(), Form1->Memo1->font().pixelSize());
}

void TestOccurrences::enterAndTheMenuOpenTheVerseAndKeepThePane()
{
    clickListedWord("ពន្លឺ");
    platform::Memo *pane = Form1->Memo1;
    // Enter on the header line shows nothing; on a body line, its verse.
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, pointOfLine(0));
    QTest::keyClick(pane, Qt::Key_Return);
    QVERIFY(!Form1->verseWindow());
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, pointOfLine(4));
    QTest::keyClick(pane, Qt::Key_Return);
    QVERIFY(Form1->verseWindow());
    QCOMPARE(testsupport::referenceInTitle(Form1->verseWindow()), text("និក្ខ ១:៨"));
    // Enter inserted nothing.
    QCOMPARE(pane->document()->blockCount(), 8);

    // The menu, with lines selected: the verse of the line clicked, the
    // selection as it was.
    Form1->verseWindow()->close();
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    pane->setFocus();
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, pointOfLine(1));
    QTest::keyClick(pane, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(pane, Qt::Key_Down, Qt::ShiftModifier);
    const QTextCursor selected = pane->textCursor();
    QVERIFY(selected.hasSelection());
    QMenu *menu = openContextMenu(5);
    QVERIFY(menu);
    QStringList commands;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            commands << action->text().split('\t').front();
    }
    QVERIFY2(commands.mid(commands.size() - 3)
                 == QStringList({"Show Verse", "Copy with References", "Occurrences by Book"}),
             qPrintable(commands.join(", ")));
    for (QAction *action : menu->actions()) {
        if (action->text() == "Copy with References")
            QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        if (action->text() == "Occurrences by Book")
            QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
        if (action->text() == "Show Verse")
            QVERIFY(action->isEnabled());
    }
    chooseFromMenu(menu, "Show Verse");
    VerseWindow *verse = Form1->verseWindow();
    QTRY_VERIFY(verse->isVisible());
    QCOMPARE(testsupport::referenceInTitle(verse), text("ទំនុក ៣:ច."));
    QCOMPARE(pane->textCursor().selectionStart(), selected.selectionStart());
    QCOMPARE(pane->textCursor().selectionEnd(), selected.selectionEnd());

    // On the header line the command is there but disabled.
    menu = openContextMenu(0);
    for (QAction *action : menu->actions()) {
        if (action->text() == "Show Verse")
            QVERIFY(!action->isEnabled());
    }
    menu->close();
}

void TestOccurrences::steppingCrossesChaptersAndBooksWithThePaneCaret()
{
    clickListedWord("ពន្លឺ");
    QTest::mouseDClick(Form1->Memo1->viewport(), Qt::LeftButton, Qt::NoModifier, pointOfLine(1));
    VerseWindow *verse = Form1->verseWindow();
    // The window comes to the front, for the keys.
    QTRY_COMPARE(QApplication::activeWindow(), verse);
    QVERIFY(!verse->previousButton->isEnabled());

    struct Step {
        const char *what;
        int line;
        const char *title;
        const char *position;
    };
    const auto act = [&](const char *what) {
        const QString step = QString::fromLatin1(what);
        if (step == "Next")
            QTest::mouseClick(verse->nextButton, Qt::LeftButton);
        else if (step == "Previous")
            QTest::mouseClick(verse->previousButton, Qt::LeftButton);
        else if (step == "Down")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        else if (step == "Up")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        else if (step == "Page Down")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    };
    const Step steps[] = {
        {"Next", 2, "លោក ២:៣", "២ / ៦"},       // into the next chapter
        {"Down", 3, "លោក ២:៣", "៣ / ៦"},       // the verse's second occurrence
        {"Next", 4, "និក្ខ ១:៨", "៤ / ៦"},       // into the next book
        {"Up", 3, "លោក ២:៣", "៣ / ៦"},         // back across the book
        {"Previous", 2, "លោក ២:៣", "២ / ៦"},   //
        {"Previous", 1, "លោក ១:១", "១ / ៦"},   // back across the chapter
        {"Page Down", 2, "លោក ២:៣", "២ / ៦"},  // the next chapter's first
        {"Page Down", 4, "និក្ខ ១:៨", "៤ / ៦"},  //
        {"Page Down", 5, "ទំនុក ៣:ច.", "៥ / ៦"}, //
        {"Down", 6, "ទំនុក ៣:១", "៦ / ៦"},       // the last
        {"Down", 6, "ទំនុក ៣:១", "៦ / ៦"},       // stays
        {"Page Up", 4, "និក្ខ ១:៨", "៤ / ៦"},    // the chapter before's first
        {"Page Up", 2, "លោក ២:៣", "២ / ៦"},    //
    };
    for (const Step &step : steps) {
        act(step.what);
        QCOMPARE(testsupport::referenceInTitle(verse), text(step.title));
        QCOMPARE(verse->occurrenceLabel->text(), text(step.position));
        QCOMPARE(Form1->Memo1->textCursor().blockNumber(), step.line);
        QCOMPARE(Form1->Memo1->textCursor().positionInBlock(), 0);
        QCOMPARE(verse->line(), std::size_t(step.line));
    }
    QVERIFY(verse->previousButton->isEnabled());
    QVERIFY(verse->nextButton->isEnabled());
    // The keys step with the focus in the text too, which they do not move.
    QTest::mouseClick(verse->verseText->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(QApplication::focusWidget(), verse->verseText);
    QTest::keyClick(verse->verseText, Qt::Key_Down);
    QCOMPARE(testsupport::referenceInTitle(verse), text("លោក ២:៣"));
    QCOMPARE(verse->occurrenceLabel->text(), text("៣ / ៦"));
    QCOMPARE(Form1->Memo1->textCursor().blockNumber(), 3);

    // Another word, chosen while the window is open: its first occurrence.
    clickListedWord("ទឹក");
    QCOMPARE(testsupport::referenceInTitle(verse), text("លោក ២:៤"));
    QCOMPARE(verse->occurrenceLabel->text(), text("១ / ៣"));
}

void TestOccurrences::withoutVerseTextsTheCommandIsDisabled()
{
    MemoryResourceStore withoutText = m_store;
    withoutText.remove("TEXT", "TEXT");
    useStore(withoutText);
    clickListedWord("ពន្លឺ");
    QTest::mouseDClick(Form1->Memo1->viewport(), Qt::LeftButton, Qt::NoModifier, pointOfLine(1));
    QTest::keyClick(Form1->Memo1, Qt::Key_Return);
    QVERIFY(!Form1->verseWindow());

    QMenu *menu = openContextMenu(1);
    QVERIFY(menu);
    QVERIFY(menu->toolTipsVisible());
    bool seen = false;
    for (QAction *action : menu->actions()) {
        if (action->text() != "Show Verse")
            continue;
        seen = true;
        QVERIFY(!action->isEnabled());
        QCOMPARE(action->toolTip(), QString::fromUtf8(kNoVerseTextsHint));
    }
    QVERIFY(seen);
    menu->close();
}

void TestOccurrences::copyWithReferencesWritesTheReferencesOut()
{
    clickListedWord("ទឹក");
    platform::Memo *pane = Form1->Memo1;
    // The entry has the example's shape: three lines, the second for the
    // first's verse with book and chapter left out; the marker inside, at
    // the end and at the start.
    QByteArrayList shown;
    for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next())
        shown.append(block.text().toUtf8());
    QCOMPARE(shown, (QByteArrayList{"ទឹក" SEP "៣", "លោក\t២\t:\t៤\tដី" ZW "ថ្មី" ZW " ទ. " ZW "ត្រជាក់ ផ្កា ឈើ ទឹក",
                                    "\t\t\t៤\tដី" ZW "ថ្មី" ZW "ទឹក" ZW "ត្រជាក់ ផ្កា ឈើ" NB "ទ.",
                                    "និក្ខ\t១\t:\t៧\tទ." NB "ហូរ" ZW "ស្រោច", ""}));

    // Nothing selected: the whole entry, from wherever the caret is.
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, pointOfLine(2));
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QByteArray header = "ទឹក" SEP "៣\n";
    // The excerpts' words as the verses write them, without the spaces
    // beside the marker.
    const QByteArray first = "លោក ២:៤\tដី" ZW "ថ្មី" ZW "ទឹក" ZW "ត្រជាក់ ផ្កា ឈើ ទឹក\n";
    const QByteArray second = first;
    const QByteArray third = "និក្ខ ១:៧\tទឹក ហូរ" ZW "ស្រោច\n";
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), header + first + second + third);

    // From the menu, and with the focus in the word list.
    QApplication::clipboard()->clear();
    chooseFromMenu(openContextMenu(3), "Copy with References");
    QTRY_COMPARE(QApplication::clipboard()->text().toUtf8(), header + first + second + third);
    QApplication::clipboard()->clear();
    Form1->ListBox1->setFocus();
    QTest::keyClick(Form1->ListBox1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), header + first + second + third);
}

void TestOccurrences::copyWithReferencesTakesTheLinesTheSelectionTouches()
{
    clickListedWord("ទឹក");
    platform::Memo *pane = Form1->Memo1;
    const QByteArray first = "លោក ២:៤\tដី" ZW "ថ្មី" ZW "ទឹក" ZW "ត្រជាក់ ផ្កា ឈើ ទឹក\n";
    const QByteArray second = first;

    // From inside the second body line to inside the first: both.
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, pointOfLine(2) + QPoint(40, 0));
    QTest::keyClick(pane, Qt::Key_Up, Qt::ShiftModifier);
    QVERIFY(pane->textCursor().hasSelection());
    QString selected = pane->textCursor().selectedText();
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), first + second);
    // Ctrl+C still copies the pane's own text.
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n')));

    // Whole lines, from the header to the start of the third body line:
    // the third is not touched.
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, pointOfLine(0));
    QTest::keyClick(pane, Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(pane, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(pane, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), "ទឹក" SEP "៣\n" + first + second);

    // Everything, the empty line after the last included: the whole entry.
    QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text().toUtf8(),
             "ទឹក" SEP "៣\n" + first + second + "និក្ខ ១:៧\tទឹក ហូរ" ZW "ស្រោច\n");
}

void TestOccurrences::countsByBookAreTheEntrysLinesPerBook_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QStringList>("rows");
    const QString old = text("Old Testament | គម្ពីរ" ZW "សញ្ញា" ZW "ចាស់ ");
    const QString fresh = text("New Testament | គម្ពីរ" ZW "សញ្ញា" ZW "ថ្មី ");
    QTest::newRow("three books of the Old Testament")
        << QByteArray("ពន្លឺ")
        << QStringList{old + text("៦"), text("  លោក ៣"), text("  និក្ខ ១"), text("  ទំនុក ២"), fresh + text("០")};
    QTest::newRow("the example") << QByteArray("ទឹក")
                                 << QStringList{old + text("៣"), text("  លោក ២"), text("  និក្ខ ១"), fresh + text("០")};
    QTest::newRow("the largest, in both Testaments")
        << QByteArray("ស្មៅ") << QStringList{old + text("៨០"),   text("  លេវី ៥០"), text("  ជន ៣០"),
                                            fresh + text("៣០"), text("  ម៉ាថ ២០"), text("  វិវរ ១០")};
}

void TestOccurrences::countsByBookAreTheEntrysLinesPerBook()
{
    QFETCH(QByteArray, word);
    QFETCH(QStringList, rows);
    clickListedWord("ពន្លឺ");
    QTest::keyClick(Form1->ListBox1, Qt::Key_B, Qt::ControlModifier);
    BookCountsWindow *counts = Form1->bookCountsWindow();
    QVERIFY(counts);
    QVERIFY(QTest::qWaitForWindowExposed(counts));
    QVERIFY(testsupport::isModelessWithCloseBoxOnly(counts));
    QCOMPARE(counts->windowTitle(), QStringLiteral("Occurrences by Book"));

    // It follows the word chosen while it is open.
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    clickListedWord(word.toStdString());
    QCOMPARE(testsupport::bookTreeRows(Form1->bookCountsWindow()->bookTree), rows);
    QCOMPARE(counts->entryLabel->text(), Form1->Memo1->document()->firstBlock().text());

    // Each book's bar is as long as its share of the largest book's lines.
    QTreeWidget *tree = counts->bookTree;
    // As drawn once the columns have taken their widths.
    QCoreApplication::processEvents();
    const QImage drawn = tree->viewport()->grab().toImage();
    const QColor bar = tree->palette().color(QPalette::Inactive, QPalette::Highlight);
    const int left = tree->header()->sectionViewportPosition(2);
    const int width = tree->header()->sectionSize(2);
    std::vector<std::pair<int, int>> bars; // lines, pixels
    for (int t = 0; t < tree->topLevelItemCount(); ++t) {
        for (int b = 0; b < tree->topLevelItem(t)->childCount(); ++b) {
            QTreeWidgetItem *row = tree->topLevelItem(t)->child(b);
            const int y = tree->visualItemRect(row).center().y();
            int pixels = 0;
            for (int x = left; x < left + width && x < drawn.width(); ++x)
                pixels += drawn.pixelColor(x, y) == bar;
            const QString count = row->text(1);
            int lines = 0;
            for (QChar digit : count)
                lines = lines * 10 + (digit.unicode() - 0x17E0);
            bars.emplace_back(lines, pixels);
        }
    }
    int largest = 0;
    int longest = 0;
    for (const auto &[lines, pixels] : bars) {
        largest = std::max(largest, lines);
        longest = std::max(longest, pixels);
    }
    // The largest book's bar fills its cell, but for a margin of 2 pixels on
    // either side; the cell lies within the window.
    QCOMPARE(longest, width - 4);
    QVERIFY(left + width <= tree->viewport()->width());
    QVERIFY(longest > 40);
    for (const auto &[lines, pixels] : bars)
        QVERIFY2(std::abs(pixels - longest * lines / largest) <= 2,
                 qPrintable(QString("%1 lines, %2 pixels of %3").arg(lines).arg(pixels).arg(longest)));
}

void TestOccurrences::aBookScrollsThePaneToItsFirstLine()
{
    clickListedWord("ស្មៅ");
    QTest::keyClick(Form1->ListBox1, Qt::Key_B, Qt::ControlModifier);
    BookCountsWindow *counts = Form1->bookCountsWindow();
    QVERIFY(QTest::qWaitForWindowExposed(counts));
    QTreeWidget *tree = counts->bookTree;
    platform::Memo *pane = Form1->Memo1;
    QVERIFY(pane->verticalScrollBar()->maximum() > 0);

    // The header line, then Leviticus with 50 lines, Numbers with 30 and
    // Matthew with 20.
    struct Row {
        int testament;
        int book;
        int firstLine;
    };
    for (const Row &r : {Row{1, 0, 81}, Row{0, 1, 51}, Row{0, 0, 1}, Row{1, 0, 81}}) {
        QTreeWidgetItem *row = tree->topLevelItem(r.testament)->child(r.book);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(row).center());
        QCOMPARE(pane->cursorForPosition(QPoint(1, 1)).blockNumber(), r.firstLine);
        QCOMPARE(pane->textCursor().blockNumber(), r.firstLine);
        QCOMPARE(pane->textCursor().positionInBlock(), 0);
    }
}

TEVORIN_TEST_MAIN(TestOccurrences)
#include "tst_occurrences.moc"
