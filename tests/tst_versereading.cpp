// The Verse window as a reader of the whole text: Go to a reference typed in
// any of its forms, the book and chapter choosers, paging across the ends of
// books, back and forward through the places read, the verse numbers set
// apart, the books' full names, and the entry's occurrences still stepped
// through.

#include "builder.h"
#include "format.h"
#include "main.h"
#include "memo.h"
#include "resourcestore.h"
#include "startup.h"
#include "support.h"
#include "versewindow.h"
#include "windows.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <memory>
#include <string>

// Tests the Verse window as a place to read a whole text, by typing references, using the
// choosers, paging and going back and forward. One small text is built in memory once, and each
// test gets new windows over it, so the place and the history start afresh. Most tests enter
// through Go to Verse, which opens the window or uses the one already open, so a second reference
// within a test adds to the same history. Stepping through an entry needs the other way in, from a
// line of the main window's pane. Results are read from the window title, the choosers and the
// paragraph the caret is in.
#define ZW "\u200B"

namespace {

// A made-up text that lacks books and chapters: Genesis 1 and 2, Exodus 1,
// Psalm 3 with its heading, John 3 with sixteen verses, and 1 John 1. Every
// verse holds "ពន្លឺ", whose entry the tests step through.
std::string book(const char *code, const std::vector<int> &chapters, int verses, const char *heading = nullptr)
{
    // Every chapter gets the same number of verses: GEN with chapters 1 and 2 and three verses
    // makes six, numbered 1 to 3 twice.
    std::string usfm = std::string("\\id ") + code + "\n";
    for (const int chapter : chapters) {
        usfm += "\\c " + std::to_string(chapter) + "\n";
        // The heading stands before the paragraph and verse 1, so the chapter opens with a place
        // of its own, shown as "ច." in the title.
        if (heading)
            usfm += std::string("\\d ") + heading + "\n";
        usfm += "\\p\n";
        for (int verse = 1; verse <= verses; ++verse)
            usfm += "\\v " + std::to_string(verse) + " ពន្លឺ" ZW "ភ្លឺ" ZW "ចែងចាំង " + std::to_string(verse) + "\n";
    }
    return usfm;
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// The windows are made anew for each data row as well, so no row sees the place or the tint that
// another left.
class TestVerseReading : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void goesToAReferenceInEveryForm_data();
    void goesToAReferenceInEveryForm();
    void saysWhyAReferenceCannotBeGoneTo_data();
    void saysWhyAReferenceCannotBeGoneTo();
    void choosesABookAndAChapter();
    void pagesAcrossTheEndsOfBooks();
    void goesBackAndForward();
    void setsTheVerseNumbersApart();
    void namesTheBookInFull();
    void stillStepsThroughTheEntry();

private:
    // Opens the Verse window from the pane on the entry's line `line`.
    VerseWindow *openFromThePane(int line);
    // Opens it with Go to Verse… and goes to `reference`.
    VerseWindow *goTo(const QString &reference);
    // The number of the verse in view: the caret's paragraph's number.
    static QString verseAtCaret(VerseWindow *window);

    // Filled once and used by every test; declared before the windows, it is destroyed after them.
    tevorin::MemoryResourceStore m_store;
    std::unique_ptr<testsupport::Windows> m_windows;
};

void TestVerseReading::initTestCase()
{
    // The gaps matter: Exodus stops after chapter 1, nothing lies between Psalm 3 and John 3, and
    // John is followed at once by 1 John. The tests for refused references and for paging across
    // books rest on them.
    const tevorin::BuiltPair pair =
        tevorin::buildPair(tevorin::readScripture({{"gen.usfm", book("GEN", {1, 2}, 3)},
                                                   {"exo.usfm", book("EXO", {1}, 3)},
                                                   {"psa.usfm", book("PSA", {3}, 2, "ចម្រៀង" ZW "ពន្លឺ" ZW "ភ្លឺ")},
                                                   {"jhn.usfm", book("JHN", {3}, 16)},
                                                   {"1jn.usfm", book("1JN", {1}, 3)}}),
                           {});
    m_store.add("TEXT", "LIST", pair.list);
    m_store.add("TEXT", "CONC", pair.conc);
    m_store.add("TEXT", "TEXT", pair.text);
}

void TestVerseReading::init()
{
    m_windows = std::make_unique<testsupport::Windows>(m_store);
    QVERIFY(testsupport::showMainWindow());
}

void TestVerseReading::cleanup()
{
    // Without this, init() would build the new windows while the old ones still stood, since
    // make_unique runs before the assignment destroys what was there.
    m_windows.reset();
}

// Sets the entry's current line, from which Next and the like go on. Null means that the word is
// not listed or the window did not show.
VerseWindow *TestVerseReading::openFromThePane(int line)
{
    if (!testsupport::clickListedWord("ពន្លឺ"))
        return nullptr;
    Form1->Memo1->setFocus();
    Form1->Memo1->moveCaretToLine(line);
    QTest::keyClick(Form1->Memo1, Qt::Key_Return);
    VerseWindow *window = Form1->verseWindow();
    return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

// The shortcut goes to the main window even when the Verse window is open, and the reference box
// must then have the focus. A returned window does not mean that the reference was found: callers
// compare the title to learn where it went.
VerseWindow *TestVerseReading::goTo(const QString &reference)
{
    QTest::keyClick(Form1, Qt::Key_G, Qt::ControlModifier);
    VerseWindow *window = Form1->verseWindow();
    if (!window || !QTest::qWaitForWindowExposed(window) || !window->referenceBox->hasFocus())
        return nullptr;
    testsupport::typeText(window->referenceBox, reference);
    QTest::keyClick(window->referenceBox, Qt::Key_Return);
    return window;
}

QString TestVerseReading::verseAtCaret(VerseWindow *window)
{
    // A verse's paragraph begins with its number and a space, so the part before the first space
    // is the number: "១៦ ពន្លឺ…" gives "១៦".
    return window->verseText->textCursor().block().text().section(QLatin1Char(' '), 0, 0);
}

void TestVerseReading::goesToAReferenceInEveryForm_data()
{
    QTest::addColumn<QString>("typed");
    // Khmer name with Khmer digits, Khmer name with ASCII digits, book code, English name: all
    // four must lead to the same verse. The typed form also names the row.
    for (const char *typed : {"យ៉ូហាន ៣:១៦", "យ៉ូហាន 3:16", "JHN 3:16", "John 3:16"})
        QTest::newRow(typed) << text(typed);
}

void TestVerseReading::goesToAReferenceInEveryForm()
{
    QFETCH(QString, typed);
    VerseWindow *window = goTo(typed);
    QVERIFY(window);
    // The title uses the short name "យ៉ូន", while the chooser below shows the full "យ៉ូហាន".
    QCOMPARE(testsupport::referenceInTitle(window), text("យ៉ូន ៣:១៦"));
    QCOMPARE(verseAtCaret(window), text("១៦"));
    QCOMPARE(window->bookChooser->currentText(), text("យ៉ូហាន"));
    QCOMPARE(window->chapterChooser->currentText(), text("៣"));
    // The reader reads on from the text.
    QVERIFY(window->verseText->hasFocus());
}

void TestVerseReading::saysWhyAReferenceCannotBeGoneTo_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("why");
    QTest::newRow("no such book") << text("Xyz 3:16") << text("No book goes by that name");
    // John has 21 chapters, so chapter 22 fails as a reference and gets the same answer as an
    // unknown name.
    QTest::newRow("beyond the book") << text("John 22:1") << text("No book goes by that name");
    // Exodus 2 and Romans 1 are real chapters, so these references are understood; it is this text
    // that does not hold them, and the message says so.
    QTest::newRow("a chapter the text lacks") << text("Exodus 2") << text("This text does not hold that chapter.");
    QTest::newRow("a book the text lacks") << text("Romans 1:1") << text("This text does not hold that chapter.");
}

void TestVerseReading::saysWhyAReferenceCannotBeGoneTo()
{
    QFETCH(QString, typed);
    QFETCH(QString, why);
    // A known place first, so that an unchanged title afterwards proves that the refused reference
    // moved nothing.
    VerseWindow *window = goTo(text("លោកុប្បត្តិ ២:២"));
    QVERIFY(window);
    const QString before = window->windowTitle();
    // Taken before the mistake, both to see the tint appear and to see the same colour return.
    const QColor base = window->referenceBox->palette().color(QPalette::Base);
    window->FocusReferenceBox();
    testsupport::typeText(window->referenceBox, typed);
    QTest::keyClick(window->referenceBox, Qt::Key_Return);
    QCOMPARE(window->windowTitle(), before);
    QVERIFY2(window->referenceBox->toolTip().startsWith(why), qPrintable(window->referenceBox->toolTip()));
    // The reason must reach screen readers too, not only a pointer resting on the box.
    QCOMPARE(window->referenceBox->accessibleDescription(), window->referenceBox->toolTip());
    QVERIFY(window->referenceBox->palette().color(QPalette::Base) != base);
    // Typing again takes the tint away.
    testsupport::typeText(window->referenceBox, text("1"));
    QCOMPARE(window->referenceBox->palette().color(QPalette::Base), base);
}

void TestVerseReading::choosesABookAndAChapter()
{
    VerseWindow *window = goTo(text("GEN 1:1"));
    QVERIFY(window);
    // The books and chapters the text holds, by their full names.
    QStringList books;
    for (int i = 0; i < window->bookChooser->count(); ++i)
        books.push_back(window->bookChooser->itemText(i));
    // Only the five books held are listed, in the order of the text.
    QCOMPARE(books, (QStringList{text("លោកុប្បត្តិ"), text("និក្ខមនំ"), text("ទំនុកតម្កើង"), text("យ៉ូហាន"), text("១ យ៉ូហាន")}));
    QCOMPARE(window->chapterChooser->count(), 2);

    window->bookChooser->setFocus();
    // Each Down on the closed chooser picks a book at once: Exodus, then Psalms, which opens at
    // the heading of its only chapter, 3.
    QTest::keyClick(window->bookChooser, Qt::Key_Down);
    QTest::keyClick(window->bookChooser, Qt::Key_Down);
    QCOMPARE(testsupport::referenceInTitle(window), text("ទំនុក ៣:ច."));
    QCOMPARE(window->chapterChooser->currentText(), text("៣"));
    window->bookChooser->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // signal is sent by hand to stand for one.
    emit window->bookChooser->activated(0);
    window->chapterChooser->setFocus();
    // Genesis opens at chapter 1, so one Down leads to chapter 2, at its first verse.
    QTest::keyClick(window->chapterChooser, Qt::Key_Down);
    QCOMPARE(testsupport::referenceInTitle(window), text("លោក ២:១"));
}

void TestVerseReading::pagesAcrossTheEndsOfBooks()
{
    VerseWindow *window = goTo(text("GEN 2:3"));
    QVERIFY(window);
    const auto keys = [window](Qt::Key key) { QTest::keyClick(window, key, Qt::ControlModifier); };
    keys(Qt::Key_PageDown);
    // Paging lands at the start of the next chapter, not at the verse number it came from: 2:3
    // leads to 1:1.
    QCOMPARE(testsupport::referenceInTitle(window), text("និក្ខ ១:១"));
    keys(Qt::Key_PageDown);
    QCOMPARE(testsupport::referenceInTitle(window), text("ទំនុក ៣:ច."));
    keys(Qt::Key_PageUp);
    keys(Qt::Key_PageUp);
    // Two pages up from Psalm 3 pass Exodus 1 and reach Genesis 2 at verse 1, although the reader
    // had left it at verse 3.
    QCOMPARE(testsupport::referenceInTitle(window), text("លោក ២:១"));
    keys(Qt::Key_PageUp);
    QCOMPARE(testsupport::referenceInTitle(window), text("លោក ១:១"));
    QVERIFY(!window->previousChapterButton->isEnabled());
    // Nothing before the first chapter.
    keys(Qt::Key_PageUp);
    QCOMPARE(testsupport::referenceInTitle(window), text("លោក ១:១"));

    // The main window keeps one Verse window, so "window" still points to it after this call.
    QVERIFY(goTo(text("1JN 1:2")));
    QVERIFY(!window->nextChapterButton->isEnabled());
    keys(Qt::Key_PageDown);
    // With no chapter ahead the key does nothing at all; the verse stays 2 and does not fall back
    // to the chapter's first.
    QCOMPARE(testsupport::referenceInTitle(window), text("១យ៉ូន ១:២"));
    // The buttons page too.
    QTest::mouseClick(window->previousChapterButton, Qt::LeftButton);
    QCOMPARE(testsupport::referenceInTitle(window), text("យ៉ូន ៣:១"));
}

void TestVerseReading::goesBackAndForward()
{
    VerseWindow *window = goTo(text("JHN 3:16"));
    QVERIFY(window);
    QVERIFY(goTo(text("GEN 1:2")));
    // Paging counts as a place too. The history is now Genesis 1:1, John 3:16, Genesis 1:2 and
    // Genesis 2:1.
    QTest::keyClick(window, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(testsupport::referenceInTitle(window), text("លោក ២:១"));
    // Sends the platform's own keys for Back, which differ between systems.
    const auto back = [window] { QTest::keySequence(window, QKeySequence(QKeySequence::Back)); };
    const auto forward = [window] { QTest::keySequence(window, QKeySequence(QKeySequence::Forward)); };
    back();
    QCOMPARE(testsupport::referenceInTitle(window), text("លោក ១:២"));
    back();
    QCOMPARE(testsupport::referenceInTitle(window), text("យ៉ូន ៣:១៦"));
    // The caret returns to the verse as well, not only the title.
    QCOMPARE(verseAtCaret(window), text("១៦"));
    // Where Go to Verse… opened it first: the text's beginning.
    back();
    QCOMPARE(testsupport::referenceInTitle(window), text("លោក ១:១"));
    QVERIFY(!window->backButton->isEnabled());
    forward();
    forward();
    // Two steps from Genesis 1:1 pass John 3:16 and stop at Genesis 1:2, with Genesis 2:1 still
    // ahead for the next reference to drop.
    QCOMPARE(testsupport::referenceInTitle(window), text("លោក ១:២"));
    // A place gone to from here forgets those ahead.
    QVERIFY(goTo(text("EXO 1:3")));
    QVERIFY(!window->forwardButton->isEnabled());
    QTest::mouseClick(window->backButton, Qt::LeftButton);
    QCOMPARE(testsupport::referenceInTitle(window), text("លោក ១:២"));
}

void TestVerseReading::setsTheVerseNumbersApart()
{
    VerseWindow *window = goTo(text("JHN 3:1"));
    QVERIFY(window);
    const QTextBlock first = window->verseText->document()->firstBlock();
    QCOMPARE(first.text(), text("១ ពន្លឺ" ZW "ភ្លឺ" ZW "ចែងចាំង 1"));
    QTextCursor number(first);
    // charFormat() describes the character before the cursor, so one step in it gives the format
    // of the number "១".
    number.movePosition(QTextCursor::NextCharacter);
    QTextCursor verse(first);
    // Position 3 lies just after the first letter of the verse: "១" is character 0, the space 1
    // and "ព" 2.
    verse.setPosition(first.position() + 3);
    QCOMPARE(number.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    QVERIFY(number.charFormat().foreground().color() != verse.charFormat().foreground().color());
    QCOMPARE(verse.charFormat().verticalAlignment(), QTextCharFormat::AlignNormal);
    // Every verse's number, "១៦" as "១".
    const QTextBlock last = window->verseText->document()->lastBlock();
    QTextCursor lastNumber(last);
    // Two characters in, the format is that of the second digit of "១៦", so the whole number is
    // raised and not just its first digit.
    lastNumber.setPosition(last.position() + 2);
    QCOMPARE(lastNumber.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
}

void TestVerseReading::namesTheBookInFull()
{
    VerseWindow *window = goTo(text("១ យ៉ូហាន ១:៣"));
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), text("១យ៉ូន ១:៣ \u2014 ១ យ៉ូហាន"));
    const int shown = window->bookChooser->currentIndex();
    // The tooltip adds the short name and the English one to the full name in the list.
    QCOMPARE(window->bookChooser->itemData(shown, Qt::ToolTipRole).toString(), text("១ យ៉ូហាន (១យ៉ូន) \u2014 1 John"));
    // The text's own names, where it gives them.
    window->setBookTitles({{62, "សំបុត្រ" ZW "យ៉ូហាន"}});
    QCOMPARE(window->windowTitle(), text("១យ៉ូន ១:៣ \u2014 សំបុត្រ" ZW "យ៉ូហាន"));
    QCOMPARE(window->bookChooser->currentText(), text("សំបុត្រ" ZW "យ៉ូហាន"));
}

void TestVerseReading::stillStepsThroughTheEntry()
{
    // The entry of "ពន្លឺ": a line for every verse; line 1 is Genesis 1:1.
    VerseWindow *window = openFromThePane(1);
    QVERIFY(window);
    QCOMPARE(testsupport::referenceInTitle(window), text("លោក ១:១"));
    QTest::keyClick(window, Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(testsupport::referenceInTitle(window), text("និក្ខ ១:១"));
    // Next goes on from the entry's line, not from where the reader paged.
    QTest::mouseClick(window->nextButton, Qt::LeftButton);
    QCOMPARE(testsupport::referenceInTitle(window), text("លោក ១:២"));
    // The pane's caret moves along with the step.
    QCOMPARE(Form1->Memo1->caretLine(), 2);
}

TEVORIN_TEST_MAIN(TestVerseReading)
#include "tst_versereading.moc"
