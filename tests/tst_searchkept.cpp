// Search Verses in every kept text, in the real windows driven with mouse and
// keyboard events: with the text shown, another with verse texts and a third
// that is damaged or has none, the scope "Every Kept Text", the indexing of
// the other texts while the window answers, the hits labelled by their
// texts, the counts and Copy with References over them all, and a hit of
// another text opened in the Verse window among the other translations.

#include "builder.h"
#include "bytelists.h"
#include "filebytes.h"
#include "format.h"
#include "kepttexts.h"
#include "main.h"
#include "memo.h"
#include "resultlist.h"
#include "searchwindow.h"
#include "support.h"
#include "textlibrary.h"
#include "versewindow.h"
#include "windows.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <memory>
#include <string>
#include <vector>

using testsupport::typeText;

namespace {

// Genesis in three made-up translations. The second has a chapter that the
// first lacks.
const char kFirst[] = "\\id GEN\n\\c 1\n\\p\n"
                      "\\v 1 ពន្លឺ" ZW "ភ្លឺ" ZW "ចែងចាំង\n"
                      "\\v 2 ពន្លឺ" ZW "ថ្ងៃ ពន្លឺ" ZW "ខែ\n"
                      "\\v 3 ពន្លឺ" ZW "ភ្លើង\n";
const char kSecond[] = "\\id GEN\n\\c 1\n\\p\n"
                       "\\v 1 ពន្លឺ" ZW "ភ្លឺ" ZW "ស្វាង\n"
                       "\\v 2 ពន្លឺ" ZW "នៃ" ZW "ថ្ងៃ\n"
                       "\\v 3 ពន្លឺ" ZW "ភ្លើង" ZW "ឆេះ\n"
                       "\\c 2\n\\p\n"
                       "\\v 1 ថ្ងៃ" ZW "ពន្លឺ" ZW "ថ្មី\n";
const char kThird[] = "\\id GEN\n\\c 1\n\\p\n\\v 1 ពន្លឺ" ZW "ចាំង\n\\v 2 ថ្ងៃ" ZW "ក្តៅ\n";

const char kEveryKeptText[] = "Every Kept Text | អត្ថបទ\u200Bទាំង\u200Bអស់";
const char kIndexing[] = "Indexing the other kept texts for the search… | "
                         "កំពុង\u200Bរៀបចំ\u200Bអត្ថបទ\u200Bខ\u200Bគម្ពីរ\u200Bសម្រាប់\u200Bការ\u200Bស្វែង\u200Bរក";

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// What the third text is.
enum class Third { Damaged, WithoutVerses, None };

QStringList scopes(const SearchWindow *window)
{
    QStringList items;
    for (int i = 0; i < window->scopeBox->count(); ++i)
        items << window->scopeBox->itemText(i);
    return items;
}

QStringList marked(const platform::Memo *memo)
{
    QStringList marks;
    for (const QTextEdit::ExtraSelection &mark : memo->extraSelections())
        marks << mark.cursor.selectedText();
    return marks;
}

QString rawText(const QTextDocument *document)
{
    return document->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

} // namespace

Q_DECLARE_METATYPE(Third)

class TestSearchKept : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void theScopeNeedsAnotherTextWithVerseTexts_data();
    void theScopeNeedsAnotherTextWithVerseTexts();
    void everyKeptTextIsSearchedAndLabelled_data();
    void everyKeptTextIsSearchedAndLabelled();
    void anotherTextsHitOpensTheVerseWindowAtItsReference();

private:
    // Keeps the texts, the first shown (and the second unless not
    // `second`), and starts the windows on the first.
    void start(Third third, bool otherTranslations = true, bool second = true);
    KeptTexts kept() const;
    // Chooses the scope "Every Kept Text", or the whole Bible, with the
    // keyboard.
    void chooseEveryKeptText(SearchWindow *window, bool every = true);
    // Down to the results, to row `row`, and Enter.
    void openRow(SearchWindow *window, int row);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_damaged;
    tevorin::MemoryResourceStore m_builtIn;
    std::unique_ptr<TextLibrary> m_library;
    std::unique_ptr<testsupport::Windows> m_windows;
};

void TestSearchKept::cleanup()
{
    m_windows.reset();
    m_library.reset();
    m_dir.reset();
}

KeptTexts TestSearchKept::kept() const
{
    return KeptTexts(m_dir->filePath(QStringLiteral("data")), m_dir->filePath(QStringLiteral("Tevorin.ini")));
}

void TestSearchKept::start(Third third, bool otherTranslations, bool second)
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_builtIn = testsupport::devPairStore();
    struct Kept {
        const char *name;
        const char *usfm;
        bool withVerses;
    };
    std::vector<Kept> texts{{"ក", kFirst, true}};
    if (second)
        texts.push_back({"ខ", kSecond, true});
    if (third != Third::None)
        texts.push_back({"គ", kThird, third == Third::Damaged});
    QStringList ids;
    for (const Kept &t : texts) {
        const tevorin::BuiltPair pair = tevorin::buildPair(tevorin::readScripture({{"gen.usfm", t.usfm}}), {});
        const QString name = QString::fromUtf8(t.name);
        ids << kept()
                   .keep(pair.list, pair.conc, t.withVerses ? std::string_view(pair.text) : std::string_view(),
                         {name, m_dir->filePath(QStringLiteral("from/") + name), {}, {}})
                   .text.id;
    }
    kept().setShown(ids.front());
    kept().setShowsOtherTranslations(otherTranslations);
    if (third == Third::Damaged) {
        // A byte of its verse texts changed: found when they are mapped.
        m_damaged = QDir(kept().pair(ids.back()).folder()).filePath(QStringLiteral("Text.txt"));
        std::string bytes = tevorin::readFile(m_damaged.toStdString());
        bytes[bytes.size() / 2] ^= 0x01;
        testsupport::writeFile(m_damaged, bytes);
        m_damaged = QDir::toNativeSeparators(m_damaged);
    }

    m_library = std::make_unique<TextLibrary>(m_builtIn, kept());
    m_windows = std::make_unique<testsupport::Windows>(*m_library);
    QVERIFY(m_library->takeNotice().isEmpty());
    QApplication::clipboard()->clear();
    QVERIFY(testsupport::showMainWindow());
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Tevorin of the Bible \u2014 ក"));
}

void TestSearchKept::chooseEveryKeptText(SearchWindow *window, bool every)
{
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
    window->scopeBox->setFocus();
    QTest::keyClick(window->scopeBox, Qt::Key_Home);
    if (every) {
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window->scopeBox, Qt::Key_Down);
    }
    QCOMPARE(window->scopeBox->currentText(),
             every ? text(kEveryKeptText) : text("Whole Bible | គម្ពីរ\u200Bទាំង\u200Bមូល"));
}

void TestSearchKept::openRow(SearchWindow *window, int row)
{
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
    window->queryBox->setFocus();
    QTest::keyClick(window->queryBox, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), window->resultList);
    QTest::keyClick(window->resultList, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(window->resultList, Qt::Key_Down);
    QCOMPARE(window->resultList->currentIndex().row(), row);
    QTest::keyClick(window->resultList, Qt::Key_Return);
}

void TestSearchKept::theScopeNeedsAnotherTextWithVerseTexts_data()
{
    QTest::addColumn<bool>("second");
    QTest::addColumn<Third>("third");
    QTest::addColumn<bool>("offered");
    QTest::newRow("another with verse texts") << true << Third::None << true;
    QTest::newRow("another with verse texts and one without") << true << Third::WithoutVerses << true;
    QTest::newRow("another without verse texts") << false << Third::WithoutVerses << false;
}

void TestSearchKept::theScopeNeedsAnotherTextWithVerseTexts()
{
    QFETCH(bool, second);
    QFETCH(Third, third);
    QFETCH(bool, offered);
    start(third, true, second);
    SearchWindow *window = testsupport::openSearchVerses();
    QVERIFY(window);
    QStringList expected{text("Whole Bible | គម្ពីរ\u200Bទាំង\u200Bមូល"), text("Old Testament | គម្ពីរ\u200Bសញ្ញា\u200Bចាស់"),
                         text("New Testament | គម្ពីរ\u200Bសញ្ញា\u200Bថ្មី")};
    if (offered)
        expected << text(kEveryKeptText);
    expected << QString() << text("លោក");
    QCOMPARE(scopes(window), expected);
}

void TestSearchKept::everyKeptTextIsSearchedAndLabelled_data()
{
    QTest::addColumn<Third>("third");
    QTest::newRow("the third damaged") << Third::Damaged;
    QTest::newRow("the third without verse texts") << Third::WithoutVerses;
}

void TestSearchKept::everyKeptTextIsSearchedAndLabelled()
{
    QFETCH(Third, third);
    start(third);
    SearchWindow *window = testsupport::openSearchVerses();
    QVERIFY(window);
    typeText(window->queryBox, text("ថ្ងៃ"));
    // The text shown: its hits unlabelled.
    QCOMPARE(testsupport::searchResultRows(window), QStringList{text("លោក ១:២ ពន្លឺ" ZW "ថ្ងៃ ពន្លឺ" ZW "ខែ")});

    // Chosen: the other texts are mapped and indexed, and the window says
    // so meanwhile, taking what is typed.
    const auto box = third == Third::Damaged ? testsupport::answerNextErrorBox(QMessageBox::Ok) : nullptr;
    chooseEveryKeptText(window);
    QCOMPARE(window->summaryLabel->text(), text(kIndexing));
    QCOMPARE(testsupport::searchResultRows(window), QStringList{});
    window->queryBox->setFocus();
    QTest::keyClick(window->queryBox, Qt::Key_End);
    typeText(window->queryBox, text(" ពន្លឺ"));
    QCOMPARE(window->queryBox->text(), text("ថ្ងៃ ពន្លឺ"));
    QCOMPARE(window->summaryLabel->text(), text(kIndexing));

    // The damaged text is told once, named, and left out.
    if (box) {
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->text.count(m_damaged), 1);
    }
    const QStringList found{text("លោក ១:២ (ក) ពន្លឺ" ZW "ថ្ងៃ ពន្លឺ" ZW "ខែ"), text("លោក ១:២ (ខ) ពន្លឺ" ZW "នៃ" ZW "ថ្ងៃ"),
                            text("លោក ២:១ (ខ) ថ្ងៃ" ZW "ពន្លឺ" ZW "ថ្មី")};
    QTRY_COMPARE(testsupport::searchResultRows(window), found);
    QCOMPARE(window->summaryLabel->text(), text("Verses: ៣, hits: ៧"));
    QCOMPARE(testsupport::bookTreeRows(window->bookTree),
             (QStringList{text("Old Testament | គម្ពីរ\u200Bសញ្ញា\u200Bចាស់ ៣"), text("  លោក ៣"),
                          text("New Testament | គម្ពីរ\u200Bសញ្ញា\u200Bថ្មី ០")}));
    // Each row's name stands apart from its reference and its hits.
    const QModelIndex second = window->resultList->model()->index(1, 0);
    QCOMPARE(second.data(ResultList::kTextNameRole).toString(), text("ខ"));
    QCOMPARE(second.data(ResultList::kReferenceRole).toString(), text("លោក ១:២"));
    const int day = static_cast<int>(text("ពន្លឺ" ZW "នៃ" ZW).size());
    QCOMPARE(second.data(ResultList::kHitsRole).value<QList<QPoint>>(),
             (QList<QPoint>{QPoint(0, static_cast<int>(text("ពន្លឺ").size())),
                            QPoint(day, day + static_cast<int>(text("ថ្ងៃ").size()))}));

    // Copy with References: every result, each with its text's name.
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
    window->resultList->setFocus();
    window->resultList->clearSelection();
    QTest::keyClick(window->resultList, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             text("លោក ១:២ (ក)\tពន្លឺ" ZW "ថ្ងៃ ពន្លឺ" ZW "ខែ\nលោក ១:២ (ខ)\tពន្លឺ" ZW "នៃ" ZW "ថ្ងៃ\n"
                  "លោក ២:១ (ខ)\tថ្ងៃ" ZW "ពន្លឺ" ZW "ថ្មី\n"));

    // Back to the text shown, and to every text again: indexed once, the
    // results come at once.
    chooseEveryKeptText(window, false);
    QCOMPARE(testsupport::searchResultRows(window), QStringList{text("លោក ១:២ ពន្លឺ" ZW "ថ្ងៃ ពន្លឺ" ZW "ខែ")});
    chooseEveryKeptText(window);
    QCOMPARE(testsupport::searchResultRows(window), found);

    // The File menu lists the texts that opened.
    QStringList items;
    for (const KeptTexts::Text &kept : m_library->keptTexts())
        items << kept.label;
    QCOMPARE(items, (third == Third::Damaged ? QStringList{"ក", "ខ"} : QStringList{"ក", "ខ", "គ"}));
}

void TestSearchKept::anotherTextsHitOpensTheVerseWindowAtItsReference()
{
    // The other translations turned off: such a hit shows them anyway.
    start(Third::WithoutVerses, false);
    SearchWindow *window = testsupport::openSearchVerses();
    QVERIFY(window);
    chooseEveryKeptText(window);
    window->queryBox->setFocus();
    typeText(window->queryBox, text("ថ្ងៃ"));
    QTRY_COMPARE(testsupport::searchResultRows(window).size(), 3);

    // The second text's verse of a chapter the text shown has.
    openRow(window, 1);
    VerseWindow *verse = Form1->verseWindow();
    QVERIFY(verse);
    QVERIFY(QTest::qWaitForWindowExposed(verse));
    QCOMPARE(verse->windowTitle(), text("លោក ១:២ \u2014 លោកុប្បត្តិ"));
    QCOMPARE(verse->verseText->textCursor().block().text(), text("២ ពន្លឺ" ZW "ថ្ងៃ ពន្លឺ" ZW "ខែ"));
    QCOMPARE(marked(verse->verseText), QStringList{});
    QVERIFY(verse->translationsText->isVisible());
    QCOMPARE(rawText(verse->translationsText->document()), text("ខ\nពន្លឺ" ZW "នៃ" ZW "ថ្ងៃ"));
    QCOMPARE(marked(verse->translationsText), QStringList{text("ថ្ងៃ")});
    // The choice kept stays.
    QVERIFY(!kept().showsOtherTranslations());

    // Of a chapter the text shown lacks: the window says so.
    openRow(window, 2);
    QTRY_COMPARE(verse->windowTitle(), text("លោក ២:១ \u2014 លោកុប្បត្តិ"));
    QCOMPARE(verse->verseText->toPlainText(), QStringLiteral("This text does not hold that chapter."));
    QCOMPARE(rawText(verse->translationsText->document()), text("ខ\nថ្ងៃ" ZW "ពន្លឺ" ZW "ថ្មី"));
    QCOMPARE(marked(verse->translationsText), QStringList{text("ថ្ងៃ")});
    // Copy Verse copies the verse where it is.
    verse->CopyVerse();
    QCOMPARE(QApplication::clipboard()->text(), text("លោកុប្បត្តិ ២:១ (ខ) ថ្ងៃ" ZW "ពន្លឺ" ZW "ថ្មី"));
    // Paging goes to the chapters the text shown has.
    QVERIFY(verse->previousChapterButton->isEnabled());
    QTest::mouseClick(verse->previousChapterButton, Qt::LeftButton);
    QCOMPARE(verse->windowTitle(), text("លោក ១:១ \u2014 លោកុប្បត្តិ"));
    QCOMPARE(marked(verse->translationsText), QStringList{});

    // The text shown's own hit: marked in its chapter, not below.
    openRow(window, 0);
    QTRY_COMPARE(verse->windowTitle(), text("លោក ១:២ \u2014 លោកុប្បត្តិ"));
    QCOMPARE(marked(verse->verseText), QStringList{text("ថ្ងៃ")});
    QCOMPARE(marked(verse->translationsText), QStringList{});
}

TEVORIN_TEST_MAIN(TestSearchKept)

#include "tst_searchkept.moc"
