// Search Verses in the real windows, driven with mouse and keyboard events:
// the window opened from the Search menu and its key, the results as the
// reader types with their counts by book and the scopes, a result opened in
// the Verse window with its hits marked, Copy with References, the rows that
// come as the list scrolls; and the search box's hints when it lists no word
// and Enter in it. On concordances built with their verse texts from small
// made-up Bibles, and on one without verse texts.

#include "builder.h"
#include "concordancetexts.h"
#include "bytelists.h"
#include "format.h"
#include "listbox.h"
#include "main.h"
#include "memo.h"
#include "resultlist.h"
#include "searchbible.h"
#include "searchwindow.h"
#include "verseindexing.h"
#include "support.h"
#include "versewindow.h"
#include "windows.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <memory>
#include <string>
#include <vector>

using testsupport::listedWords;
using testsupport::typeText;
using tevorin::MemoryResourceStore;

namespace {

// The expected strings below hold Khmer, so they are decoded explicitly as UTF-8. Comparisons then
// run between QStrings, whose sizes count UTF-16 code units.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kSearchHint = text("Search Here\r\nស្វែង\u200Bរក\u200Bពាក្យ\u200Bនៅ\u200Bទី\u200Bនេះ");
const QString kNoVerseTextsHint = text("This concordance holds no verse texts: it was not built from a Bible text\r\n"
                                       "សន្ទស្សន៍\u200Bនេះ\u200Bគ្មាន\u200Bអត្ថបទ\u200Bខ\u200Bគម្ពីរ\u200Bទេ");
// Expected for the unit in both its spellings, unbroken and with a break inside. It names the
// excluded word and the listed one that follows it.
const QString kUnitHint = text("left out of the concordance: ព្រះ; the word after it: យេស៊ូវ\r\n"
                               "មិន\u200Bមាន\u200Bក្នុង\u200Bសន្ទស្សន៍: ព្រះ; ពាក្យ\u200Bបន្ទាប់: យេស៊ូវ");
const QString kExcludedHint =
    text("left out of the concordance: ព្រះ; Search | Search Verses… (Ctrl+Shift+F) finds it in the verses\r\n"
         "មិន\u200Bមាន\u200Bក្នុង\u200Bសន្ទស្សន៍: ព្រះ; ស្វែង\u200Bរក\u200Bក្នុង\u200Bខ\u200Bគម្ពីរ (Ctrl+Shift+F)");
// The same statement as kExcludedHint, but without the pointer to Search Verses, for a concordance
// that has no verses to search.
const QString kExcludedNoVersesHint = text("left out of the concordance: ព្រះ\r\n"
                                           "មិន\u200Bមាន\u200Bក្នុង\u200Bសន្ទស្សន៍: ព្រះ");
const QString kSearchVersesHint =
    text("No word of the list begins with this: Search | Search Verses… (Ctrl+Shift+F) finds it in the verses\r\n"
         "គ្មាន\u200Bពាក្យ\u200Bក្នុង\u200Bបញ្ជី\u200Bទេ: ស្វែង\u200Bរក\u200Bក្នុង\u200Bខ\u200Bគម្ពីរ (Ctrl+Shift+F)");

// "\v 1 text" … "\v count text" lines.
std::string verses(int count, const std::string &text)
{
    // verses(2, "x") gives "\v 1 x\n\v 2 x\n", and a count of 0 gives an empty string. Numbering
    // starts again at 1 in each call, so the caller writes the \id, \c and \p lines in front of
    // every chapter.
    std::string usfm;
    for (int v = 1; v <= count; ++v)
        usfm += "\\v " + std::to_string(v) + " " + text + "\n";
    return usfm;
}

MemoryResourceStore storeOf(const std::vector<tevorin::SourceFile> &bible)
{
    // Runs the real builder on the made-up Bible, so the tests search what a built concordance
    // holds. The three parts are stored under one type and told apart by name; removing "TEXT"
    // afterwards leaves a concordance that has its list and entries but no verses.
    const tevorin::BuiltPair built = tevorin::buildPair(tevorin::readScripture(bible), {});
    MemoryResourceStore store;
    store.add("TEXT", "LIST", built.list);
    store.add("TEXT", "CONC", built.conc);
    store.add("TEXT", "TEXT", built.text);
    return store;
}

void clear(QLineEdit *box)
{
    // Goes through key events, as a reader would: setText() would not emit textEdited(). On a box
    // that is already empty both keys do nothing.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

// A point on the name of a row of the counts.
QPoint nameOf(const QTreeWidget *tree, const QTreeWidgetItem *row)
{
    // visualRect() answers in the viewport's coordinates, so a click at this point has to be sent
    // to tree->viewport(), not to the tree itself.
    return tree->visualRect(tree->indexFromItem(row, 0)).center();
}

// The text a Verse window marks.
QStringList marked(const VerseWindow *window)
{
    // Keeps the order of the window's extra selections without sorting, so the tests that compare
    // this list also check the order in which hits are marked.
    QStringList marks;
    for (const QTextEdit::ExtraSelection &mark : window->verseText->extraSelections())
        marks << mark.cursor.selectedText();
    return marks;
}

} // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it. A slot
// ending in _data is not a test itself: it supplies the rows for the test of the same name.
class TestSearchWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void searchVersesIsOneWindowOpenedByItsMenuAndKeys();
    void withoutVerseTextsItIsDisabled();
    void anotherTextIsIndexedAnew();
    void indexingStoppedGivesNoIndex();
    void resultsComeAsTheReaderTypes();
    void theScopeNarrowsTheResults();
    void enterOrADoubleClickOpensTheVerseWithItsHitsMarked();
    void copyWithReferencesCopiesTheResultsSelected();
    void aBookOfTheCountsShowsItsFirstResult();
    void manyResultsComeAsTheListScrolls();
    void theResultsWearThePanesTextSize();
    void theSearchBoxSaysWhyItListsNothing_data();
    void theSearchBoxSaysWhyItListsNothing();
    void withoutVerseTextsTheSearchBoxPointsNowhere();
    void enterInTheSearchBoxShowsTheFirstWordsEntry();

private:
    void useStore(const MemoryResourceStore &store);
    void search(SearchWindow *window, const QString &query);

    // Declared before m_windows and so destroyed after it: the store the windows were made from
    // outlives them.
    MemoryResourceStore m_store;
    std::unique_ptr<testsupport::Windows> m_windows;
};

void TestSearchWindow::init()
{
    // Every test starts on new windows over the same small Bible, which has verse texts. A test
    // that needs another text calls useStore() again.
    useStore(storeOf(testsupport::searchBible()));
}

void TestSearchWindow::cleanup()
{
    // Closes the windows after a failed test too, so none stays open into the next one.
    m_windows.reset();
}

void TestSearchWindow::useStore(const MemoryResourceStore &store)
{
    // The old windows go before the store they were made from is overwritten. The new ones are
    // made from the member, not from the argument, which may be a temporary.
    m_windows.reset();
    m_store = store;
    m_windows = std::make_unique<testsupport::Windows>(m_store);
    // The clipboard belongs to the whole application and outlives the windows, so a copy made by
    // an earlier test is removed here.
    QApplication::clipboard()->clear();
    // A failing QVERIFY returns from this function only. Called from init(), the failure makes Qt
    // Test skip the test; called from within a test, it is recorded and the test goes on.
    QVERIFY(testsupport::showMainWindow());
}

void TestSearchWindow::search(SearchWindow *window, const QString &query)
{
    // typeText() adds to what the box already holds, so the old query is cleared first. The
    // comparison at the end makes sure that nothing of it remains.
    clear(window->queryBox);
    typeText(window->queryBox, query);
    QCOMPARE(window->queryBox->text(), query);
}

void TestSearchWindow::searchVersesIsOneWindowOpenedByItsMenuAndKeys()
{
    // The action becomes enabled only when the verses have been indexed, which ends some time
    // after the window is shown; hence the waiting form of the check.
    QTRY_VERIFY(Form1->SearchVersesAction->isEnabled());
    QCOMPARE(Form1->SearchVersesAction->text(), QString("Search Verses…"));
    // The window is created on its first opening, so until then searchWindow() is null.
    QVERIFY(!Form1->searchWindow());
    SearchWindow *window = testsupport::openSearchVerses();
    QVERIFY(window->isVisible());
    QVERIFY(testsupport::isModelessWithCloseBoxOnly(window));
    QCOMPARE(window->windowTitle(), QString("Search Verses"));
    QCOMPARE(QApplication::focusWidget(), window->queryBox);
    QVERIFY(!window->queryBox->toolTip().isEmpty());
    // The tip is repeated as the accessible description, so that a screen reader gives the same
    // help as the mouse does.
    QCOMPARE(window->queryBox->accessibleDescription(), window->queryBox->toolTip());

    // Escape closes it; the main window answers meanwhile, and the menu
    // brings the same window back.
    QTest::keyClick(window->queryBox, Qt::Key_Escape);
    // Hidden, not destroyed: the pointer is used again below and compared with the window that the
    // menu brings back.
    QVERIFY(!window->isVisible());
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // popup() returns at once, where exec() would block the test. The menu has to be on the screen
    // before the click, and actionGeometry() is in the menu's own coordinates.
    Form1->SearchMenu->popup(Form1->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(Form1->SearchMenu));
    QTest::mouseClick(Form1->SearchMenu, Qt::LeftButton, Qt::NoModifier,
                      Form1->SearchMenu->actionGeometry(Form1->SearchVersesAction).center());
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(Form1->searchWindow(), window);
}

void TestSearchWindow::withoutVerseTextsItIsDisabled()
{
    useStore(testsupport::devPairStore());
    QVERIFY(!Form1->SearchVersesAction->isEnabled());
    QCOMPARE(Form1->SearchVersesAction->toolTip(), kNoVerseTextsHint);
    // A QMenu shows no tool tips of its actions unless told to, and the tip is where the reader
    // learns why the command is disabled.
    QVERIFY(Form1->SearchMenu->toolTipsVisible());
    // The shortcut belongs to the disabled action and must be as dead as the menu item: no window
    // is created.
    QTest::keyClick(Form1, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!Form1->searchWindow());
}

void TestSearchWindow::anotherTextIsIndexedAnew()
{
    SearchWindow *window = testsupport::openSearchVerses();
    typeText(window->queryBox, text("ពន្លឺ"));
    QCOMPARE(window->results().verses.size(), std::size_t(4));

    // A text without verse texts: nothing to search, and the window goes
    // with the texts it searched.
    Form1->TextOpened(tevorin::loadConcordance(testsupport::devPairStore()));
    // The window is gone with its texts, so the local pointer may not be used again until it is
    // assigned anew below.
    QVERIFY(!Form1->searchWindow());
    QVERIFY(!Form1->SearchVersesAction->isEnabled());
    QCOMPARE(Form1->SearchVersesAction->toolTip(), kNoVerseTextsHint);
    QVERIFY(Form1->searchIndex().empty());

    // Another with them: disabled while its verses are indexed, then the
    // search finds its verses.
    MemoryResourceStore store = storeOf({{"mat.usfm", "\\id MAT\n\\c 1\n\\p\n\\v 1 ពន្លឺ" ZW "ភ្លឺ\n"}});
    Form1->TextOpened(tevorin::loadConcordance(store));
    // Checked straight after TextOpened(), before any events are processed, to catch the state in
    // which the verses exist but their index does not.
    QVERIFY(!Form1->SearchVersesAction->isEnabled());
    QCOMPARE(Form1->SearchVersesAction->toolTip(),
             text("The verse texts are being indexed for the search\r\n"
                  "កំពុង\u200Bរៀបចំ\u200Bអត្ថបទ\u200Bខ\u200Bគម្ពីរ\u200Bសម្រាប់\u200Bការ\u200Bស្វែង\u200Bរក"));
    window = testsupport::openSearchVerses();
    // Both reasons for being disabled contain the words "verse texts", so their absence shows that
    // neither is left on the enabled action.
    QVERIFY(!Form1->SearchVersesAction->toolTip().contains("verse texts"));
    typeText(window->queryBox, text("ពន្លឺ"));
    QCOMPARE(testsupport::searchResultRows(window), QStringList{text("ម៉ាថ ១:១ ពន្លឺ" ZW "ភ្លឺ")});
}

void TestSearchWindow::indexingStoppedGivesNoIndex()
{
    // Declared before the indexing object, so the verses outlive it and whatever it still does
    // with them.
    const tevorin::ConcordanceTexts texts = tevorin::loadConcordance(m_store);
    VerseIndexing indexing;
    QSignalSpy indexed(&indexing, &VerseIndexing::indexed);
    indexing.start(texts.verses);
    QVERIFY(indexing.running());
    indexing.stop();
    QVERIFY(!indexing.running() && indexing.index().empty());
    // Whenever the work ended, its index never comes.
    QCoreApplication::sendPostedEvents();
    // Gives an index that was finished and posted before stop() its chance to arrive. The signal
    // count of 0 then shows that it was dropped and not merely late.
    QCoreApplication::processEvents();
    QCOMPARE(indexed.count(), 0);
    QVERIFY(indexing.index().empty());

    // A stopped object can be started again. This run is left to finish, gives exactly one signal
    // and covers all ten verses of the small Bible.
    indexing.start(texts.verses);
    QTRY_COMPARE(indexed.count(), 1);
    QVERIFY(!indexing.running());
    QCOMPARE(indexing.index().verseCount(), std::size_t(10));
}

void TestSearchWindow::resultsComeAsTheReaderTypes()
{
    SearchWindow *window = testsupport::openSearchVerses();
    // Only the beginning of ពន្លឺ, which finds nothing. The next typing adds the rest to the same
    // box, and the results follow without Enter.
    typeText(window->queryBox, text("ពន្"));
    QCOMPARE(testsupport::searchResultRows(window), QStringList{});
    QCOMPARE(window->summaryLabel->text(), text("No verse found | រក\u200Bមិន\u200Bឃើញ"));
    typeText(window->queryBox, text("លឺ"));
    QCOMPARE(testsupport::searchResultRows(window),
             (QStringList{text("លោក ១:១ ពន្លឺ" ZW "ភ្លឺ" ZW "ចែងចាំង"), text("លោក ១:២ ផ្កា" ZW "ភ្លឺ ពន្លឺ" ZW "ថ្ងៃ"),
                          text("លោក ១:៣ ថ្ងៃ" ZW "ពន្លឺ" ZW "ផ្កាឈូក"), text("ម៉ាថ ១:៣ ពន្លឺ" ZW "ថ្ងៃ")}));
    // The counts are written in Khmer digits. Each of the four verses holds the word once; ភ្លឺ in
    // the first two is another word and is not counted.
    QCOMPARE(window->summaryLabel->text(), text("Verses: ៤, hits: ៤"));
    // The hits, where they begin and end in each verse's text.
    const QAbstractItemModel *model = window->resultList->model();
    // Each hit is a QPoint with x where it begins and y just past its end, in UTF-16 code units.
    // ពន្លឺ is five units long, so the hit at the start of the first verse is (0, 5).
    const int light = static_cast<int>(text("ពន្លឺ").size());
    const int flower = static_cast<int>(text("ផ្កា" ZW "ភ្លឺ ").size());
    QCOMPARE(model->index(0, 0).data(ResultList::kHitsRole).value<QList<QPoint>>(), (QList<QPoint>{QPoint(0, light)}));
    QCOMPARE(model->index(1, 0).data(ResultList::kHitsRole).value<QList<QPoint>>(),
             (QList<QPoint>{QPoint(flower, flower + light)}));
    // Books are indented under their testament, whose count is the sum of theirs. និក្ខ has no hit
    // and gets no row.
    QCOMPARE(testsupport::bookTreeRows(window->bookTree),
             (QStringList{text("Old Testament | គម្ពីរ\u200Bសញ្ញា\u200Bចាស់ ៣"), text("  លោក ៣"),
                          text("New Testament | គម្ពីរ\u200Bសញ្ញា\u200Bថ្មី ១"), text("  ម៉ាថ ១")}));

    // All words, then a phrase: fewer verses, more hits in them.
    typeText(window->queryBox, text(" ថ្ងៃ"));
    // Every word must be in the verse: លោក ១:១ lacks ថ្ងៃ and drops out. The other three hold each
    // word once, which makes 3 × 2 = 6 hits.
    QCOMPARE(window->summaryLabel->text(), text("Verses: ៣, hits: ៦"));
    // A quoted phrase needs its words next to each other in this order, so លោក ១:៣, where ថ្ងៃ
    // comes first, drops out. A phrase counts as one hit, so two verses give 2, not 4.
    search(window, text("\"ពន្លឺ ថ្ងៃ\""));
    QCOMPARE(testsupport::searchResultRows(window),
             (QStringList{text("លោក ១:២ ផ្កា" ZW "ភ្លឺ ពន្លឺ" ZW "ថ្ងៃ"), text("ម៉ាថ ១:៣ ពន្លឺ" ZW "ថ្ងៃ")}));
    QCOMPARE(window->summaryLabel->text(), text("Verses: ២, hits: ២"));

    // Emptied: nothing, and nothing counted.
    clear(window->queryBox);
    QCOMPARE(testsupport::searchResultRows(window), QStringList{});
    // An empty query leaves the summary empty, unlike a query that finds nothing, which says so.
    QCOMPARE(window->summaryLabel->text(), QString());
    QCOMPARE(window->bookTree->topLevelItemCount(), 0);
}

void TestSearchWindow::theScopeNarrowsTheResults()
{
    SearchWindow *window = testsupport::openSearchVerses();
    QStringList scopes;
    for (int i = 0; i < window->scopeBox->count(); ++i)
        scopes << window->scopeBox->itemText(i);
    // The empty entry at index 3 is the separator between the testaments and the books. Only books
    // the text contains are offered.
    QCOMPARE(scopes,
             (QStringList{text("Whole Bible | គម្ពីរ\u200Bទាំង\u200Bមូល"), text("Old Testament | គម្ពីរ\u200Bសញ្ញា\u200Bចាស់"),
                          text("New Testament | គម្ពីរ\u200Bសញ្ញា\u200Bថ្មី"), QString(), text("លោក"), text("និក្ខ"),
                          text("ម៉ាថ")}));

    typeText(window->queryBox, text("ទឹក"));
    QCOMPARE(testsupport::searchResultRows(window).size(), 2);
    // Chosen with the keyboard, as a reader does.
    window->scopeBox->setFocus();
    QTest::keyClick(window->scopeBox, Qt::Key_Down);
    QTest::keyClick(window->scopeBox, Qt::Key_Down);
    QCOMPARE(window->scopeBox->currentIndex(), 2);
    QCOMPARE(testsupport::searchResultRows(window), QStringList{text("ម៉ាថ ១:១ ទឹក" ZW "ភ្លៀង" ZW "ហូរ")});
    // Down from index 2 passes over the separator, which cannot be chosen, and lands on the first
    // book at index 4.
    QTest::keyClick(window->scopeBox, Qt::Key_Down);
    QCOMPARE(window->scopeBox->currentText(), text("លោក"));
    QCOMPARE(testsupport::searchResultRows(window), QStringList{});
    QCOMPARE(window->summaryLabel->text(), text("No verse found | រក\u200Bមិន\u200Bឃើញ"));
    QTest::keyClick(window->scopeBox, Qt::Key_Down);
    // The verse writes the word joined to the next ones without a break, and it is found all the
    // same.
    QCOMPARE(testsupport::searchResultRows(window), QStringList{text("និក្ខ ១:១ ទឹកភ្លៀងហូរ ទឹកដោះស")});
}

void TestSearchWindow::enterOrADoubleClickOpensTheVerseWithItsHitsMarked()
{
    SearchWindow *window = testsupport::openSearchVerses();
    // Typed in the opposite order to that of លោក ១:២. The marks are expected in the order of the
    // verse, not of the query.
    typeText(window->queryBox, text("ថ្ងៃ ពន្លឺ"));
    // Enter in the query box: the first result.
    QTest::keyClick(window->queryBox, Qt::Key_Return);
    // The pointer serves for the whole test: later results must open in this same window.
    VerseWindow *verse = Form1->verseWindow();
    QVERIFY(verse && verse->isVisible());
    QCOMPARE(testsupport::referenceInTitle(verse), text("លោក ១:២"));
    QCOMPARE(marked(verse), (QStringList{text("ពន្លឺ"), text("ថ្ងៃ")}));
    // Neither button is enabled, although more results follow this one in the list.
    QVERIFY(!verse->previousButton->isEnabled() && !verse->nextButton->isEnabled());

    // Down to the results and on to the next; Enter.
    window->activateWindow();
    // The Verse window may have taken the activation. Without waiting for it to come back, the
    // focus check below could fail.
    QTRY_COMPARE(QApplication::activeWindow(), window);
    // The first Down only moves the focus from the box to the list, at its first row. The second
    // one reaches row 1, which is លោក ១:៣.
    QTest::keyClick(window->queryBox, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), window->resultList);
    QTest::keyClick(window->resultList, Qt::Key_Down);
    QTest::keyClick(window->resultList, Qt::Key_Return);
    QTRY_COMPARE(testsupport::referenceInTitle(verse), text("លោក ១:៣"));
    QCOMPARE(marked(verse), (QStringList{text("ថ្ងៃ"), text("ពន្លឺ")}));

    // A double-click on the last.
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
    const QModelIndex last = window->resultList->model()->index(2, 0);
    const QPoint at = window->resultList->visualRect(last).center();
    // An item view accepts a double-click only on the row that was pressed just before, so a plain
    // click goes first.
    QTest::mouseClick(window->resultList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(window->resultList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE(testsupport::referenceInTitle(verse), text("ម៉ាថ ១:៣"));
    QCOMPARE(marked(verse), (QStringList{text("ពន្លឺ"), text("ថ្ងៃ")}));
    QCOMPARE(verse->verseText->textCursor().block().text(), text("៣ ពន្លឺ" ZW "ថ្ងៃ"));

    // A unit written as one, marked whole.
    search(window, text("ព្រះយេស៊ូវ"));
    QTest::keyClick(window->queryBox, Qt::Key_Enter);
    QTRY_COMPARE(testsupport::referenceInTitle(verse), text("លោក ២:១"));
    QCOMPARE(marked(verse), (QStringList{text("ព្រះ" ZW "យេស៊ូវ")}));
}

void TestSearchWindow::copyWithReferencesCopiesTheResultsSelected()
{
    SearchWindow *window = testsupport::openSearchVerses();
    typeText(window->queryBox, text("ពន្លឺ"));
    // A copied line is the reference, a tab, the text and a newline; in the list a space stands
    // where the tab is.
    const QByteArray first = "លោក ១:១\tពន្លឺ" ZW "ភ្លឺ" ZW "ចែងចាំង\n";
    const QByteArray second = "លោក ១:២\tផ្កា" ZW "ភ្លឺ ពន្លឺ" ZW "ថ្ងៃ\n";
    const QByteArray third = "លោក ១:៣\tថ្ងៃ" ZW "ពន្លឺ" ZW "ផ្កាឈូក\n";
    const QByteArray fourth = "ម៉ាថ ១:៣\tពន្លឺ" ZW "ថ្ងៃ\n";

    // Nothing selected: every result.
    QTest::keyClick(window->queryBox, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), first + second + third + fourth);

    // The first and the last, chosen with Ctrl, then copied from the menu.
    QListView *list = window->resultList;
    const auto click = [list](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualRect(list->model()->index(row, 0)).center());
    };
    // The last row is clicked before the first, yet the copy is expected in the order of the list,
    // not of the clicks.
    click(3, Qt::NoModifier);
    click(0, Qt::ControlModifier);
    QCOMPARE(list->actions().size(), 1);
    QAction *copy = list->actions().front();
    QCOMPARE(copy->text(), QString("Copy with References"));
    // Cleared before each copy, so that the comparison cannot pass on what the previous one left.
    QApplication::clipboard()->clear();
    copy->trigger();
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), first + fourth);
    QApplication::clipboard()->clear();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), first + fourth);
}

void TestSearchWindow::aBookOfTheCountsShowsItsFirstResult()
{
    SearchWindow *window = testsupport::openSearchVerses();
    typeText(window->queryBox, text("ពន្លឺ"));
    QTreeWidget *tree = window->bookTree;
    // The second testament in the tree is the New one, and its first child is its first book with
    // hits.
    const QTreeWidgetItem *matthew = tree->topLevelItem(1)->child(0);
    QCOMPARE(matthew->text(0), text("ម៉ាថ"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, nameOf(tree, matthew));
    // The three results of លោក take rows 0 to 2, so the first of ម៉ាថ is row 3.
    QCOMPARE(window->resultList->currentIndex().row(), 3);
}

void TestSearchWindow::manyResultsComeAsTheListScrolls()
{
    const std::string grass = "ស្មៅ" ZW "ខៀវ";
    // 60 + 40 verses in the first book and 20 in the second make 120 results, more than the list
    // loads at first.
    useStore(storeOf({{"gen.usfm", "\\id GEN\n\\c 1\n\\p\n" + verses(60, grass) + "\\c 2\n\\p\n" + verses(40, grass)},
                      {"rev.usfm", "\\id REV\n\\c 1\n\\p\n" + verses(20, grass)}}));
    SearchWindow *window = testsupport::openSearchVerses();
    typeText(window->queryBox, text("ស្មៅ"));
    QCOMPARE(window->results().verses.size(), std::size_t(120));
    QCOMPARE(window->summaryLabel->text(), text("Verses: ១២០, hits: ១២០"));
    // The first rows at once, more as the list is scrolled to its end.
    QAbstractItemModel *model = window->resultList->model();
    // The results are all found at once; only the rows of the list come in batches.
    QCOMPARE(model->rowCount(), int(ResultList::kBatch));
    QScrollBar *scroll = window->resultList->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    // The view asks for further rows while it handles events, so this check has to wait.
    QTRY_VERIFY(model->rowCount() > int(ResultList::kBatch));

    // A book of the counts whose first result is further on: the rows up to
    // it come.
    QTreeWidget *tree = window->bookTree;
    const QTreeWidgetItem *revelation = tree->topLevelItem(1)->child(0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, nameOf(tree, revelation));
    // The first book fills rows 0 to 99, so the second begins at row 100. The click has to load
    // every row before it to make it current.
    QCOMPARE(window->resultList->currentIndex().row(), 100);
    QCOMPARE(window->resultList->currentIndex().data().toString(), text("វិវរ ១:១ ស្មៅ" ZW "ខៀវ"));

    // Copying all copies every result, those not yet shown too.
    window->resultList->clearSelection();
    QTest::keyClick(window->resultList, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Each copied result ends in one newline, so counting newlines counts results.
    QCOMPARE(QApplication::clipboard()->text().count('\n'), 120);
}

void TestSearchWindow::theResultsWearThePanesTextSize()
{
    SearchWindow *window = testsupport::openSearchVerses();
    QCOMPARE(window->resultList->font(), Form1->Memo1->font());
    QCOMPARE(window->resultList->font().family(), QString("Hanuman"));
    // The test fixes no size: it asks only that after the click the results still have the same
    // font as Memo1.
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    QCOMPARE(window->resultList->font(), Form1->Memo1->font());
}

void TestSearchWindow::theSearchBoxSaysWhyItListsNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("tint");
    // The tint is expected only where the list shows a word other than the one typed: a unit whose
    // first word is excluded lists the word after it.
    QTest::newRow("a unit of an excluded word and a listed one")
        << text("ព្រះយេស៊ូវ") << QStringList{text("យេស៊ូវ")} << kUnitHint << true;
    QTest::newRow("the unit in another spelling")
        << text("ព្រះ" ZW "យេស៊ូវ") << QStringList{text("យេស៊ូវ")} << kUnitHint << true;
    QTest::newRow("an excluded word") << text("ព្រះ") << QStringList{} << kExcludedHint << false;
    // With an unlisted rest after the excluded word, the general hint is expected and not the one
    // that names the excluded word.
    QTest::newRow("an excluded word and no listed one") << text("ព្រះកោ") << QStringList{} << kSearchVersesHint << false;
    QTest::newRow("no word") << text("ឃ") << QStringList{} << kSearchVersesHint << false;
    QTest::newRow("a listed word") << text("យេស៊ូវ") << QStringList{text("យេស៊ូវ")} << kSearchHint << false;
}

void TestSearchWindow::theSearchBoxSaysWhyItListsNothing()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    QFETCH(QString, hint);
    QFETCH(bool, tint);
    // Several of the expected hints send the reader to Search Verses, so typing starts only when
    // that command is enabled.
    QTRY_VERIFY(Form1->SearchVersesAction->isEnabled());
    typeText(Form1->Edit1, typed);
    QStringList words;
    for (const QByteArray &word : listedWords())
        words << QString::fromUtf8(word);
    // The whole list is compared, so a word listed in excess fails as well as a missing one.
    QCOMPARE(words, listed);
    QCOMPARE(Form1->Edit1->toolTip(), hint);
    QCOMPARE(testsupport::searchBoxDescription(), hint);
    QCOMPARE(testsupport::searchBoxTinted(), tint);

    // Emptied, the box is as it was.
    clear(Form1->Edit1);
    QCOMPARE(Form1->Edit1->toolTip(), kSearchHint);
    QVERIFY(!testsupport::searchBoxTinted());
}

void TestSearchWindow::withoutVerseTextsTheSearchBoxPointsNowhere()
{
    // Nothing to search the verses of: an excluded word is named, and a text
    // that is none lists nothing, without a message.
    MemoryResourceStore store = storeOf(testsupport::searchBible());
    // Takes away only the verse texts. The list and the entries stay, so the excluded word is
    // still recognised and named.
    store.remove("TEXT", "TEXT");
    useStore(store);
    typeText(Form1->Edit1, text("ព្រះ"));
    QCOMPARE(Form1->Edit1->toolTip(), kExcludedNoVersesHint);
    clear(Form1->Edit1);
    typeText(Form1->Edit1, text("ឃ"));
    QCOMPARE(listedWords(), QByteArrayList{});
    // With verse texts the same typing gives kSearchVersesHint; here the ordinary hint stays,
    // since there is no search to point to.
    QCOMPARE(Form1->Edit1->toolTip(), kSearchHint);
    QVERIFY(!testsupport::searchBoxTinted());
}

void TestSearchWindow::enterInTheSearchBoxShowsTheFirstWordsEntry()
{
    QTest::mouseClick(Form1->Edit1, Qt::LeftButton);
    typeText(Form1->Edit1, text("ព្រះយេស៊ូវ"));
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);
    // Enter selects the listed word of the unit, not the text that was typed, and shows its entry
    // in Memo1.
    QCOMPARE(QByteArray::fromStdString(Form1->ListBox1->selectedText()), QByteArray("យេស៊ូវ"));
    QCOMPARE(Form1->Memo1->document()->firstBlock().text(), text("យេស៊ូវ" SEP "៣"));
    // The focus stays in the box, so the reader can go on typing after Enter.
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);

    // Nothing listed: nothing happens.
    clear(Form1->Edit1);
    typeText(Form1->Edit1, text("ឃ"));
    QTest::keyClick(Form1->Edit1, Qt::Key_Enter);
    // The entry shown before is still there: Enter with an empty list neither clears nor changes
    // it.
    QCOMPARE(Form1->Memo1->document()->firstBlock().text(), text("យេស៊ូវ" SEP "៣"));
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included here, after the class; without it the program does not link.
TEVORIN_TEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
