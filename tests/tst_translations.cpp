// A verse in every translation kept: the Verse window of the real main
// window with three kept texts, one of which lacks a verse, driven with mouse
// and keyboard events; Copy Verse and the Other Translations item; and what
// Copy Verse writes.

#include "builder.h"
#include "format.h"
#include "kepttexts.h"
#include "main.h"
#include "memo.h"
#include "support.h"
#include "textlibrary.h"
#include "translations.h"
#include "versewindow.h"
#include "windows.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <memory>
#include <string>
#include <vector>

// Tests the Verse window with the same chapter kept in several translations, driven through the
// real main window. One set of texts is built and kept once in a temporary directory; before each
// test the setting for the other translations is turned on and the library and windows are built
// anew over that directory. A test can build them anew itself to act out a restart, since what was
// kept lies in files and not in the windows. From there a test goes from the word list to the
// entry pane, opens the Verse window at one line, and compares its panes, its context menu and the
// clipboard. The wording that Copy Verse writes is also checked by a direct call, row by row.
#define ZW "\u200B"

namespace {

// Genesis 1 in three made-up translations; the third lacks verse 2. Each
// verse has "ពន្លឺ".
const char *const kFirst[] = {"ពន្លឺ" ZW "ភ្លឺ" ZW "ចែងចាំង", "ពន្លឺ" ZW "ថ្ងៃ ពន្លឺ" ZW "ខែ", "ពន្លឺ" ZW "ភ្លើង"};
const char *const kSecond[] = {"ពន្លឺ" ZW "ភ្លឺ" ZW "ស្វាង", "ពន្លឺ" ZW "នៃ" ZW "ថ្ងៃ", "ពន្លឺ" ZW "ភ្លើង" ZW "ឆេះ"};
const char *const kThird[] = {"ពន្លឺ" ZW "ចាំង", nullptr, "ពន្លឺ" ZW "ក្តៅ"};

// Takes the array by reference to exactly three verses, so a shorter or longer one does not
// compile and the loop's bounds always fit. The verse number is the index plus one, and a missing
// verse leaves a gap instead of renumbering: kThird gives "\v 1" and "\v 3".
tevorin::BuiltPair pairOf(const char *const (&verses)[3])
{
    std::string usfm = "\\id GEN\n\\c 1\n\\p\n";
    for (int v = 1; v <= 3; ++v) {
        // A null verse must be skipped here, as adding a null char pointer to a std::string is
        // undefined.
        if (verses[v - 1])
            usfm += "\\v " + std::to_string(v) + " " + verses[v - 1] + "\n";
    }
    return tevorin::buildPair(tevorin::readScripture({{"gen.usfm", usfm}}), {});
}

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// Raw text keeps every character as the document holds it, where plain text would turn no-break
// spaces into ordinary ones. Only the paragraph separators become newlines, so that expected
// strings can be written with "\n".
QString rawText(const QTextDocument *document)
{
    return document->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

} // namespace

// QTest calls init and cleanup around each data row too, so the rows of copiedVerse also get
// windows, though that test uses none.
class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copiedVerse_data();
    void copiedVerse();
    void theVerseInEveryTranslation();
    void copyVerseCopiesEveryTranslationShown();
    void otherTranslationsTurnOffAndStaySo();

private:
    KeptTexts kept() const;
    void start();
    // The Verse window of the entry of "ពន្លឺ" at its body line `line`.
    VerseWindow *showVerse(int line);
    QMenu *openContextMenu(platform::Memo *text);
    QAction *menuCommand(QMenu *menu, const QString &text);

    // Lives as long as the test object, so texts and settings outlast the windows of each test.
    QTemporaryDir m_dir;
    tevorin::MemoryResourceStore m_builtIn;
    std::unique_ptr<TextLibrary> m_library;
    // Declared after the library it is built from, so it is destroyed before it.
    std::unique_ptr<testsupport::Windows> m_windows;
};

void TestTranslations::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_builtIn = testsupport::devPairStore();
    // The fourth text has the words of the second but is kept without its verse texts. It must
    // therefore never appear among the translations: the expected strings below name only "ខ" and
    // "គ" beside the text shown.
    const struct {
        const char *name;
        const char *const (&verses)[3];
        bool withVerses;
    } texts[] = {{"ក", kFirst, true}, {"ខ", kSecond, true}, {"គ", kThird, true}, {"ឃ", kSecond, false}};
    QString first;
    for (const auto &t : texts) {
        const tevorin::BuiltPair pair = pairOf(t.verses);
        const QString name = QString::fromUtf8(t.name);
        // The view points into pair.text, which lives until the end of this round of the loop and
        // so outlasts the call.
        const QString id =
            kept()
                .keep(pair.list, pair.conc, t.withVerses ? std::string_view(pair.text) : std::string_view(),
                      {name, m_dir.filePath(QStringLiteral("from/") + name), {}, {}})
                .text.id;
        if (first.isEmpty())
            first = id;
    }
    // "ក" is the text being read; the others are shown beside it. The window title checked in
    // start() depends on this choice.
    kept().setShown(first);
}

void TestTranslations::init()
{
    // The setting is kept on disk, and a test that turns it off may fail before turning it on
    // again, so each test sets it for itself.
    kept().setShowsOtherTranslations(true);
    start();
}

void TestTranslations::cleanup()
{
    m_windows.reset();
    m_library.reset();
}

// A new object over the same two paths at each call, so a check made through it sees what was
// stored and not what a window remembers.
KeptTexts TestTranslations::kept() const
{
    return KeptTexts(m_dir.filePath(QStringLiteral("data")), m_dir.filePath(QStringLiteral("Tevorin.ini")));
}

void TestTranslations::start()
{
    // The old windows go before the library is replaced, because they were built from it.
    // Assigning the new library first would destroy the old one under windows still open.
    m_windows.reset();
    m_library = std::make_unique<TextLibrary>(m_builtIn, kept());
    m_windows = std::make_unique<testsupport::Windows>(*m_library);
    QVERIFY(m_library->takeNotice().isEmpty());
    // The clipboard outlives the windows; emptied, it cannot satisfy a comparison with text copied
    // by an earlier test.
    QApplication::clipboard()->clear();
    QVERIFY(testsupport::showMainWindow());
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Tevorin of the Bible \u2014 ក"));
}

// Returns null when the word is not listed or the window does not show, so callers check the
// result before using it. The pointer holds only until the next start().
VerseWindow *TestTranslations::showVerse(int line)
{
    if (!testsupport::clickListedWord("ពន្លឺ"))
        return nullptr;
    Form1->Memo1->setFocus();
    Form1->Memo1->moveCaretToLine(line);
    QTest::keyClick(Form1->Memo1, Qt::Key_Return);
    VerseWindow *verse = Form1->verseWindow();
    if (!verse || !QTest::qWaitForWindowExposed(verse))
        return nullptr;
    return verse;
}

// Sends the event to the viewport, with the point given both in its own coordinates and on the
// screen. The point is the middle of the cursor's rectangle at the start of the first paragraph.
QMenu *TestTranslations::openContextMenu(platform::Memo *text)
{
    QWidget *viewport = text->viewport();
    const QPoint at = text->cursorRect(QTextCursor(text->document()->firstBlock())).center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &request);
    QMenu *menu = nullptr;
    // QTRY_VERIFY leaves its function with a plain return when it fails, which a function
    // returning a pointer does not allow. Inside the lambda it leaves only the lambda, and the
    // menu stays null for the caller to see.
    [&] { QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))); }();
    return menu;
}

QAction *TestTranslations::menuCommand(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// In each row names and texts run in parallel: the name at an index belongs to the text at the
// same index.
void TestTranslations::copiedVerse_data()
{
    QTest::addColumn<int>("book");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("verse");
    QTest::addColumn<QString>("bookName");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("copied");
    // A single translation goes without its name unless "named" asks for it. The reference is
    // written in Khmer digits, 3:16 as "៣:១៦".
    QTest::newRow("one translation") << 43 << 3 << 16 << text("យ៉ូហាន") << QStringList{"ក"}
                                     << QStringList{"ព្រះ" ZW "ស្រឡាញ់ ។"} << false << text("យ៉ូហាន ៣:១៦ ព្រះ" ZW "ស្រឡាញ់ ។");
    // With two, each gets its own line with the full reference and its name in brackets. A name
    // with brackets of its own and a double space within a verse come through unchanged.
    QTest::newRow("two translations") << 1 << 1 << 1 << text("លោកុប្បត្តិ") << QStringList{"ក", "ខ (2)"}
                                      << QStringList{"ពន្លឺ", "ភ្លឺ  ចែង"} << false
                                      << text("លោកុប្បត្តិ ១:១ (ក) ពន្លឺ\nលោកុប្បត្តិ ១:១ (ខ (2)) ភ្លឺ  ចែង");
    // Verse 0 is the heading, written "ច." in place of a number.
    QTest::newRow("a psalm's heading") << 19 << 3 << 0 << text("ទំនុកតម្កើង") << QStringList{"ក"} << QStringList{"ចម្រៀង"}
                                       << false << text("ទំនុកតម្កើង ៣:ច. ចម្រៀង");
    QTest::newRow("none") << 1 << 1 << 1 << text("លោកុប្បត្តិ") << QStringList{} << QStringList{} << false << QString();
    // The text read lacks the verse: the other's says whose it is.
    QTest::newRow("another translation alone")
        << 1 << 2 << 1 << text("លោកុប្បត្តិ") << QStringList{"ខ"} << QStringList{"ថ្ងៃ" ZW "ថ្មី"} << true
        << text("លោកុប្បត្តិ ២:១ (ខ) ថ្ងៃ" ZW "ថ្មី");
}

void TestTranslations::copiedVerse()
{
    QFETCH(int, book);
    QFETCH(int, chapter);
    QFETCH(int, verse);
    QFETCH(QString, bookName);
    QFETCH(QStringList, names);
    QFETCH(QStringList, texts);
    QFETCH(bool, named);
    QFETCH(QString, copied);
    // Filled completely before the second loop reads it: a push_back that grows the vector can
    // move its strings, and a view taken earlier would be left dangling. Two translations give
    // name, text, name, text, which the second loop takes at 0 and 2.
    std::vector<std::string> bytes;
    for (int i = 0; i < names.size(); ++i) {
        bytes.push_back(names[i].toStdString());
        bytes.push_back(texts[i].toStdString());
    }
    std::vector<tevorin::NamedVerse> verses;
    for (std::size_t i = 0; i < bytes.size(); i += 2)
        verses.push_back({bytes[i], bytes[i + 1]});
    QCOMPARE(text(tevorin::copiedVerse({book, chapter, verse}, verses, bookName.toStdString(), named)), copied);
}

void TestTranslations::theVerseInEveryTranslation()
{
    // Line 2: the verse with "ពន្លឺ" twice, its first; the third lacks it.
    VerseWindow *verse = showVerse(2);
    QVERIFY(verse);
    QCOMPARE(verse->windowTitle(), text("លោក ១:២ \u2014 លោកុប្បត្តិ"));
    platform::Memo *others = verse->translationsText;
    QVERIFY(others->isVisible());
    // The translations with verse texts, in the order they were kept.
    QCOMPARE(rawText(others->document()), text("ខ\n" + std::string(kSecond[1]) + "\nគ\nNot in this translation."));
    // Each labelled with its name, which stands out.
    const QTextDocument *document = others->document();
    // Paragraphs 0 and 2 are the names, 1 and 3 the verse or the notice that it is lacking. At the
    // start of a paragraph charFormat() gives the format of the first character.
    const QTextCharFormat name = QTextCursor(document->findBlockByNumber(0)).charFormat();
    QTextCursor inVerse(document->findBlockByNumber(1));
    // One step in, charFormat() gives the format of the character just passed, again the
    // paragraph's first.
    inVerse.movePosition(QTextCursor::NextCharacter);
    QVERIFY(name.fontWeight() > inVerse.charFormat().fontWeight());
    QTextCursor lacking(document->findBlockByNumber(3));
    lacking.movePosition(QTextCursor::NextCharacter);
    QVERIFY(lacking.charFormat().fontItalic());
    // In the pane's face and size, following it.
    QCOMPARE(others->font().family(), QStringLiteral("Hanuman"));
    QCOMPARE(others->font().pixelSize(), Form1->Memo1->font().pixelSize());
    Form1->activateWindow();
    // Equal sizes at opening could come from a copy made once; only a change in the pane shows
    // that the window follows it.
    QTest::keyClick(Form1, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(others->font().pixelSize(), Form1->Memo1->font().pixelSize());
    QCOMPARE(verse->verseText->font().pixelSize(), Form1->Memo1->font().pixelSize());

    // They follow the window to the next verse.
    QTest::mouseClick(verse->nextButton, Qt::LeftButton);
    QTest::mouseClick(verse->nextButton, Qt::LeftButton);
    QCOMPARE(verse->windowTitle(), text("លោក ១:៣ \u2014 លោកុប្បត្តិ"));
    QCOMPARE(rawText(others->document()), text("ខ\n" + std::string(kSecond[2]) + "\nគ\n" + std::string(kThird[2])));
    // Drawn beside the chapter.
    QVERIFY(verse->verseText->isVisible());
    QVERIFY(others->geometry().top() >= verse->verseText->geometry().bottom());
}

void TestTranslations::copyVerseCopiesEveryTranslationShown()
{
    VerseWindow *verse = showVerse(1);
    QVERIFY(verse);
    // The text being read comes first, then the others in the order of their pane. With others
    // shown it carries its own name as well.
    const QString all = text(std::string("លោកុប្បត្តិ ១:១ (ក) ") + kFirst[0] + "\nលោកុប្បត្តិ ១:១ (ខ) " + kSecond[0]
                             + "\nលោកុប្បត្តិ ១:១ (គ) " + kThird[0]);
    // From the context menu of either text.
    for (platform::Memo *shown : {verse->verseText, verse->translationsText}) {
        // Emptied in each round, or the second menu would pass on what the first one copied.
        QApplication::clipboard()->clear();
        QMenu *menu = openContextMenu(shown);
        QVERIFY(menu);
        QAction *copy = menuCommand(menu, QStringLiteral("Copy Verse"));
        QVERIFY(copy && copy->isEnabled());
        QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
        QAction *others = menuCommand(menu, QStringLiteral("Other Translations"));
        QVERIFY(others && others->isCheckable() && others->isChecked());
        // A click where the item is drawn also closes the menu, so the next round finds a new
        // popup.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(copy).center());
        QCOMPARE(QApplication::clipboard()->text(), all);
    }

    // Ctrl+C with nothing selected, wherever the focus is.
    QApplication::clipboard()->clear();
    // The key goes to a button, which has no text to copy, so the window itself must answer it.
    QTest::keyClick(verse->nextButton, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), all);
    QApplication::clipboard()->clear();
    verse->verseText->setFocus();
    // Moving without keeping the anchor drops any selection, which would otherwise be copied
    // instead.
    verse->verseText->moveCursor(QTextCursor::Start);
    QTest::keyClick(verse->verseText, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), all);
    // With a selection, the selection as it stands.
    QTextCursor selected = verse->verseText->textCursor();
    // Three characters from the start are the verse number "១", the space after it and the letter
    // "ព". They are copied without reference or name.
    selected.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 3);
    verse->verseText->setTextCursor(selected);
    QTest::keyClick(verse->verseText, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), text("១ ព"));
}

void TestTranslations::otherTranslationsTurnOffAndStaySo()
{
    VerseWindow *verse = showVerse(1);
    QVERIFY(verse);
    QMenu *menu = openContextMenu(verse->verseText);
    QAction *others = menuCommand(menu, QStringLiteral("Other Translations"));
    QVERIFY(others);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(others).center());
    QVERIFY(!verse->translationsText->isVisible());
    // Read back while the window is still open, so the choice must be stored when it is made and
    // not on closing.
    QVERIFY(!kept().showsOtherTranslations());
    // Copy Verse copies the text shown alone, without its name.
    QTest::keyClick(verse->nextButton, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), text(std::string("លោកុប្បត្តិ ១:១ ") + kFirst[0]));

    // So it stays at the next start, until turned on again.
    start();
    // start() destroyed the earlier window, so the window, the menu and its item are all fetched
    // again.
    verse = showVerse(1);
    QVERIFY(verse);
    QVERIFY(!verse->translationsText->isVisible());
    menu = openContextMenu(verse->verseText);
    others = menuCommand(menu, QStringLiteral("Other Translations"));
    QVERIFY(others && !others->isChecked());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(others).center());
    QVERIFY(verse->translationsText->isVisible());
    QVERIFY(kept().showsOtherTranslations());
    // The pane is filled when it comes back, though it was hidden when this window opened.
    QCOMPARE(verse->translationsText->document()->firstBlock().text(), QStringLiteral("ខ"));
}

TEVORIN_TEST_MAIN(TestTranslations)

#include "tst_translations.moc"
