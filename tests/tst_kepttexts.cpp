// Several texts kept, in the real main window and on disk: adding two,
// switching between them, removing one and starting again; the pair an
// earlier version kept, taken over from files written as it wrote them; a
// damaged text among three; and --text NAME.

#include "builder.h"
#include "bytelists.h"
#include "checksum.h"
#include "constants.h"
#include "filebytes.h"
#include "format.h"
#include "kepttexts.h"
#include "listbox.h"
#include "main.h"
#include "memo.h"
#include "support.h"
#include "textlibrary.h"
#include "versewindow.h"
#include "windows.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// U+200B, the zero width space, parts the words inside a phrase. As a macro it joins neighbouring
// literals at compile time, so the verses stay plain char arrays while each break can still be
// seen in the source.
#define ZW "\u200B"

namespace {

// Made-up phrases, one text's Obadiah: a whole book, which opens without a
// warning of chapters missing.
const char *const kFirstVerses[] = {"ទឹក" ZW "ដី" ZW "ស្អាត", "ភ្នំ" ZW "ខ្ពស់" ZW "ណាស់", "ព្រៃ" ZW "ធំ" ZW "ស្ងាត់"};
// As many verses as kFirstVerses has, and mostly other words: the tests tell the two texts apart
// by their word lists, so the lists must differ.
const char *const kSecondVerses[] = {"ផ្កា" ZW "ក្រហម" ZW "រីក", "សត្វ" ZW "ស្លាប" ZW "ហើរ", "ទន្លេ" ZW "ធំ" ZW "ហូរ"};

// The names hold a zero width space too, so the title, menu and Kept.ini checks also show that it
// comes through unchanged.
const QString kFirstName = QStringLiteral("ព្រះគម្ពីរ\u200Bក");
const QString kSecondName = QStringLiteral("ព្រះគម្ពីរ\u200Bខ");
// The whole window title while the built-in concordance shows; for a kept text titleOf() adds a
// dash and its name.
const QString kProgramTitle = QStringLiteral("Tevorin of the Bible");

// One USFM book: the \id line with the name, chapter 1, then the three verses, numbered from 1
// while the array counts from 0, so "\v 1" takes verses[0]. The array is taken by reference with
// its size, so one of another length does not compile.
std::string obadiah(const QString &name, const char *const (&verses)[3])
{
    // Of the files the tests open, this line alone carries the name; the folders are called only
    // "first" and "second". The titles checked after opening therefore rest on it.
    std::string usfm = "\\id OBA " + name.toStdString() + "\n\\c 1\n\\p\n";
    for (int v = 1; v <= 3; ++v)
        usfm += "\\v " + std::to_string(v) + " " + verses[v - 1] + "\n";
    return usfm;
}

// Builds the pair in memory, without the window or the disk, for the tests that put texts into the
// folder themselves.
tevorin::BuiltPair pairOf(const QString &name, const char *const (&verses)[3])
{
    return tevorin::buildPair(tevorin::readScripture({{"oba.usfm", obadiah(name, verses)}}), {});
}

QString titleOf(const QString &name)
{
    return kProgramTitle + QStringLiteral(" \u2014 ") + name;
}

// The File menu's items of the texts, from the built-in concordance's on,
// the checked one with "*" after it.
QStringList textItems()
{
    // Reads the menu in its own order up to the next separator. With the first of two kept texts
    // shown it gives the built-in item, "first*" and "second", so one comparison checks order,
    // names and check mark together.
    QStringList items;
    const QList<QAction *> actions = Form1->FileMenu->actions();
    for (qsizetype i = actions.indexOf(Form1->BuiltInAction); i < actions.size() && !actions[i]->isSeparator(); ++i)
        items.push_back(actions[i]->text() + (actions[i]->isChecked() ? QStringLiteral("*") : QString()));
    return items;
}

// The built-in concordance's item, as the menu names it.
QString builtInItem()
{
    return Form1->BuiltInAction->text();
}

// Compares the bare text, without the "*" of textItems(). Of two items alike the first is given;
// with none the result is null, which choose() turns into a failed check.
QAction *textItem(const QString &text)
{
    for (QAction *action : Form1->FileMenu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// A pair as the version before wrote it into the data folder: the three
// texts, then Kept.ini as QSettings wrote it, groups in order of their
// names, and Tevorin.ini with its choice.
struct EarlierPair {
    // Two words parted by CRLF, with no line end after the last. The bytes matter: the sizes and
    // checksums in Kept.ini are worked out from these very strings, and the test compares them
    // again after the move.
    std::string list = "ដី\r\nទឹក";
    // Each word's entry has a "#" line with the word and its count in Khmer digits, no-break
    // spaces around the dash, then a line for the place. In the quoted verse the entry's own word
    // is cut to its first letter and a full stop.
    std::string conc = "#ដី\u00A0\u00A0\u2014\u00A0\u00A0១\r\nលោក\t១\t:\t១\tទឹក ដ.\r\n"
                       "#ទឹក\u00A0\u00A0\u2014\u00A0\u00A0១\r\nលោក\t១\t:\t១\tទ. ដី";
    // Book, chapter, verse and words, parted by tabs: the one verse both entries above quote.
    std::string text = "លោក\t១\t១\tទឹក ដី";

    // One file's group in Kept.ini. The checksum is lower-case hexadecimal without leading zeros,
    // so 64 bits need at most 16 digits, and the buffer holds 17 with the closing null.
    static std::string group(const char *file, const std::string &bytes)
    {
        char sum[17];
        std::snprintf(sum, sizeof sum, "%llx", static_cast<unsigned long long>(tevorin::checksumOf(bytes)));
        return std::string("\n[") + file + "]\nchecksum=" + sum + "\nsize=" + std::to_string(bytes.size()) + "\n";
    }
    // `source` is the folder the pair is said to come from. The test passes m_first, so that
    // opening that folder later must replace this text and not add another.
    std::string info(const QString &source, bool verses) const
    {
        std::string ini = "[General]\nname=" + kFirstName.toStdString() + "\nsource=" + source.toStdString()
                          + "\nsummary=1 book, 1 chapter, 1 verse; 2 words\n";
        ini += group("Conc.txt", conc) + group("List.txt", list);
        // A pair without verse texts has neither the file nor its group; a group without its file
        // would describe a damaged text.
        if (verses)
            ini += group("Text.txt", text);
        return ini;
    }
};

} // namespace

// Qt Test runs initTestCase() once, and init() and cleanup() around each test function and each
// row of its _data function. The temporary folder and the two USFM folders last for the whole run;
// what is kept, the library and the windows belong to one row.
class TestKeptTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addTwoSwitchRemoveRestart();
    void earlierPairIsTakenOver_data();
    void earlierPairIsTakenOver();
    void damagedTextAmongThree_data();
    void damagedTextAmongThree();
    void textOption_data();
    void textOption();

private:
    // Makes a new object on the same two paths at each call, so a test can look at the folder and
    // the settings apart from the object the library holds.
    KeptTexts kept() const;
    // The program's start: the library and the windows on what it starts
    // with, the main window shown; what it tells is kept in m_notice.
    void start();
    // Ends the session but leaves the disk as it is, so stop() and then start() act as a restart
    // of the program.
    void stop();
    void openAndWait(const QString &path);
    // Chooses the menu item and waits for the text to show.
    void choose(QAction *item);
    // Keeps the pair as a text opened from `source`; its id.
    QString keepPair(const tevorin::BuiltPair &pair, const QString &name, const QString &source) const;

    // Holds the folders "first" and "second" to open from, and "data" and "config", where the
    // program under test writes.
    QTemporaryDir m_dir;
    QString m_first;
    QString m_second;
    tevorin::MemoryResourceStore m_builtIn;
    // Declared before m_windows, which is built on it: members are destroyed in reverse order, so
    // the windows go first here too, as in stop().
    std::unique_ptr<TextLibrary> m_library;
    std::unique_ptr<testsupport::Windows> m_windows;
    QString m_notice;
};

void TestKeptTexts::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_first = m_dir.filePath(QStringLiteral("first"));
    m_second = m_dir.filePath(QStringLiteral("second"));
    // Writes each text as a folder with a single USFM file; the tests open the folder, not the
    // file.
    for (const auto &[folder, bytes] : {std::pair{m_first, obadiah(kFirstName, kFirstVerses)},
                                        std::pair{m_second, obadiah(kSecondName, kSecondVerses)}}) {
        QVERIFY(QDir().mkpath(folder));
        testsupport::writeFile(folder + QStringLiteral("/31OBA.usfm"), bytes);
    }
    m_builtIn = testsupport::devPairStore();
}

void TestKeptTexts::init()
{
    // Each row starts with nothing kept and no settings, whatever the row before left. The USFM
    // folders stay, since initTestCase() writes them only once.
    QDir(m_dir.filePath(QStringLiteral("data"))).removeRecursively();
    QDir(m_dir.filePath(QStringLiteral("config"))).removeRecursively();
}

void TestKeptTexts::cleanup()
{
    // Runs even when a failed check has left the test early, so the windows never live on into the
    // next row. After a test's own stop() the pointers are empty and this does nothing.
    stop();
}

KeptTexts TestKeptTexts::kept() const
{
    // The same layout that textOption() expects of the program below XDG_DATA_HOME and
    // XDG_CONFIG_HOME.
    return KeptTexts(m_dir.filePath(QStringLiteral("data/Tevorin")),
                     m_dir.filePath(QStringLiteral("config/Tevorin/Tevorin.ini")));
}

void TestKeptTexts::start()
{
    // The order matters: the windows are built on the library, and the notice is taken only after
    // both exist, so it holds whatever the start had to tell.
    m_library = std::make_unique<TextLibrary>(m_builtIn, kept());
    m_windows = std::make_unique<testsupport::Windows>(*m_library);
    m_notice = m_library->takeNotice();
    QVERIFY(testsupport::showMainWindow());
}

void TestKeptTexts::stop()
{
    // The windows use the library, so they must go before it.
    m_windows.reset();
    m_library.reset();
}

void TestKeptTexts::openAndWait(const QString &path)
{
    // Opening may go on after OpenPaths() returns. The wait keeps the event loop running until the
    // library is done, or fails after 30 seconds.
    Form1->OpenPaths({path});
    QTRY_VERIFY_WITH_TIMEOUT(!m_library->opening(), 30000);
}

void TestKeptTexts::choose(QAction *item)
{
    // A missing item is null and fails here instead of being used. A disabled one fails too, since
    // trigger() would do nothing and the wait would pass at once.
    QVERIFY(item && item->isEnabled());
    item->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_library->opening(), 30000);
}

QString TestKeptTexts::keepPair(const tevorin::BuiltPair &pair, const QString &name, const QString &source) const
{
    // The text's folder is named by the id keep() gives, so callers hold on to the id and not the
    // name, which two texts may share.
    return kept().keep(pair.list, pair.conc, pair.text, {name, source, QStringLiteral("made here"), {}}).text.id;
}

// One long session in which each step starts from what the last one left: the list grows to two,
// changes order when a text is opened again, and shrinks to one.
void TestKeptTexts::addTwoSwitchRemoveRestart()
{
    start();
    const QString builtIn = builtInItem();
    // Nothing kept: the built-in concordance alone, and nothing written.
    QCOMPARE(textItems(), QStringList{builtIn + "*"});
    QVERIFY(!Form1->RemoveTextAction->isEnabled());
    QVERIFY(!m_library->keepsAnyText());
    QVERIFY(!QFileInfo::exists(kept().folder()));
    // Kept for comparison at the end, when removing the shown text must bring back this very list.
    const QByteArrayList builtInWords = testsupport::listedWords();
    Form1->BitBtn1Click();
    // Read after the button's click, so the size compared after the switch is the one the click
    // left.
    const int textSize = Form1->ListBox1->font().pixelSize();

    openAndWait(m_first);
    QCOMPARE(Form1->windowTitle(), titleOf(kFirstName));
    const QByteArrayList firstWords = testsupport::listedWords();
    QCOMPARE(textItems(), (QStringList{builtIn, kFirstName + "*"}));
    QVERIFY(Form1->RemoveTextAction->isEnabled());
    QVERIFY(m_library->keepsAnyText());
    openAndWait(m_second);
    QCOMPARE(textItems(), (QStringList{builtIn, kFirstName, kSecondName + "*"}));
    const QByteArrayList secondWords = testsupport::listedWords();
    QVERIFY(secondWords != firstWords);

    // Switching shows the text as opening it did; the text size stays.
    testsupport::typeText(Form1->Edit1, QStringLiteral("ផ"));
    // Fills the search field, the list's choice and the memo first; otherwise finding the field
    // and the memo empty after the switch would prove nothing.
    QVERIFY(testsupport::clickListedWord(Form1->ListBox1->items().at(0)));
    QVERIFY(!Form1->Memo1->toPlainText().isEmpty());
    choose(textItem(kFirstName));
    QCOMPARE(Form1->windowTitle(), titleOf(kFirstName));
    QCOMPARE(testsupport::listedWords(), firstWords);
    QVERIFY(Form1->Edit1->text().isEmpty());
    QVERIFY(Form1->Memo1->toPlainText().isEmpty());
    QCOMPARE(Form1->ListBox1->font().pixelSize(), textSize);
    QCOMPARE(Form1->Memo1->font().pixelSize(), textSize);
    QCOMPARE(textItems(), (QStringList{builtIn, kFirstName + "*", kSecondName}));
    // The checked item's click shows what is shown.
    choose(textItem(kFirstName));
    QCOMPARE(textItems(), (QStringList{builtIn, kFirstName + "*", kSecondName}));

    // Opened again from the same folder, it replaces its copy, now last.
    const QString firstId = m_library->shownId();
    // The new copy gets a new id and goes to the end of the list, so first and second change
    // places. The old id, read beforehand, is needed to see that its folder is gone.
    openAndWait(m_first);
    QCOMPARE(textItems(), (QStringList{builtIn, kSecondName, kFirstName + "*"}));
    QVERIFY(!QFileInfo::exists(kept().pair(firstId).folder()));
    QCOMPARE(kept().list().texts.size(), std::size_t(2));

    // The next start shows the text shown last.
    stop();
    start();
    QVERIFY2(m_notice.isEmpty(), qPrintable(m_notice));
    QCOMPARE(Form1->windowTitle(), titleOf(kFirstName));
    QCOMPARE(testsupport::listedWords(), firstWords);
    QCOMPARE(textItems(), (QStringList{builtIn, kSecondName, kFirstName + "*"}));

    // Remove Shown Text asks; No keeps it.
    const QString shownFolder = kept().pair(m_library->shownId()).folder();
    // Set up before trigger(), because the question would otherwise wait for an answer nobody
    // gives. `box` then tells whether it was shown and what it said.
    auto box = testsupport::answerNextErrorBox(QMessageBox::No);
    Form1->RemoveTextAction->trigger();
    QVERIFY(box->shown);
    QVERIFY2(box->text.contains(kFirstName), qPrintable(box->text));
    QCOMPARE(textItems(), (QStringList{builtIn, kSecondName, kFirstName + "*"}));
    QVERIFY(QFileInfo::exists(shownFolder));
    // Yes deletes its files and shows the built-in concordance.
    box = testsupport::answerNextErrorBox(QMessageBox::Yes);
    Form1->RemoveTextAction->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_library->opening(), 30000);
    QVERIFY(box->shown);
    QCOMPARE(Form1->windowTitle(), kProgramTitle);
    QCOMPARE(testsupport::listedWords(), builtInWords);
    QCOMPARE(textItems(), (QStringList{builtIn + "*", kSecondName}));
    QVERIFY(!QFileInfo::exists(shownFolder));
    QVERIFY(!Form1->RemoveTextAction->isEnabled());

    // The removed text was the one shown last. The next start must show the built-in concordance,
    // not move on to the text that is left.
    stop();
    start();
    QCOMPARE(Form1->windowTitle(), kProgramTitle);
    QCOMPARE(textItems(), (QStringList{builtIn + "*", kSecondName}));
    choose(textItem(kSecondName));
    QCOMPARE(testsupport::listedWords(), secondWords);
    choose(Form1->BuiltInAction);
    QCOMPARE(testsupport::listedWords(), builtInWords);
    // Choosing the built-in concordance is stored as an empty id.
    QVERIFY(kept().shown().isEmpty());
}

// The three cut rows leave the disk as it would be at three moments of the move: a part folder
// with one file; the new folder complete beside all the old files; and the new folder complete
// with some old files already gone.
void TestKeptTexts::earlierPairIsTakenOver_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("verses");
    // Where the taking over was cut short the time before.
    QTest::addColumn<QString>("cut");
    QTest::newRow("chosen to open") << true << true << QString();
    QTest::newRow("not chosen") << false << true << QString();
    QTest::newRow("a pair without verse texts") << true << false << QString();
    QTest::newRow("cut short while its files were linked") << true << true << QStringLiteral("linking");
    QTest::newRow("cut short before the old files went") << true << true << QStringLiteral("before deleting");
    QTest::newRow("cut short while the old files went") << true << true << QStringLiteral("while deleting");
}

// Writes the earlier files and any half-done state, lets start() take them over, then expects the
// same end for every row: one text in Texts/1, byte for byte, and none of the old files.
void TestKeptTexts::earlierPairIsTakenOver()
{
    QFETCH(bool, chosen);
    QFETCH(bool, verses);
    QFETCH(QString, cut);
    const EarlierPair earlier;
    QDir data(kept().folder());
    QVERIFY(data.mkpath(QStringLiteral(".")));
    const std::string info = earlier.info(m_first, verses);
    // The list drives the writing, the half-done states and the checks alike, so Text.txt is left
    // out everywhere when the row has no verse texts.
    std::vector<std::pair<QString, std::string>> files{{QStringLiteral("List.txt"), earlier.list},
                                                       {QStringLiteral("Conc.txt"), earlier.conc}};
    if (verses)
        files.push_back({QStringLiteral("Text.txt"), earlier.text});
    files.push_back({QStringLiteral("Kept.ini"), info});
    for (const auto &[name, bytes] : files)
        testsupport::writeFile(data.filePath(name), bytes);
    QVERIFY(QDir().mkpath(QFileInfo(kept().settings()).path()));
    // "open=kept" is how the earlier version noted that the kept pair was chosen. The other row
    // holds an unrelated setting, which must still be there after the move.
    testsupport::writeFile(kept().settings(), chosen ? "[General]\nopen=kept\n" : "[General]\nsize=3\n");

    // The first text kept gets the id 1, so this is where the pair must end up.
    const QDir taken(data.filePath(QStringLiteral("Texts/1")));
    // The files went into "1.part" first. Only one had arrived, and all the old files are still
    // there, so the start can do the move over again.
    if (cut == QStringLiteral("linking")) {
        QVERIFY(data.mkpath(QStringLiteral("Texts/1.part")));
        testsupport::writeFile(data.filePath(QStringLiteral("Texts/1.part/List.txt")), earlier.list);
    } else if (!cut.isEmpty()) {
        QVERIFY(taken.mkpath(QStringLiteral(".")));
        for (const auto &[name, bytes] : files)
            testsupport::writeFile(taken.filePath(name), bytes);
        // Here the settings already name the new text, while Text.txt and Kept.ini still lie at
        // the old place. The start has to clear these away without taking them for a second text.
        if (cut == QStringLiteral("while deleting")) {
            QVERIFY(data.remove(QStringLiteral("List.txt")) && data.remove(QStringLiteral("Conc.txt")));
            testsupport::writeFile(kept().settings(), "[General]\nshown=1\n");
        }
    }

    // The taking over happens within this start, and it has nothing to tell the reader, even after
    // a cut.
    start();
    QVERIFY2(m_notice.isEmpty(), qPrintable(m_notice));
    // The first kept text, with every byte that was kept.
    QCOMPARE(textItems(), (QStringList{builtInItem() + (chosen ? "" : "*"), kFirstName + (chosen ? "*" : "")}));
    for (const auto &[name, bytes] : files) {
        QCOMPARE(tevorin::readFile(taken.filePath(name).toStdString()), bytes);
        QVERIFY2(!data.exists(name), qPrintable(name));
    }
    QCOMPARE(taken.exists(QStringLiteral("Text.txt")), verses);
    // Only "1" may be left: neither "1.part" nor a second copy from a move done twice.
    QCOMPARE(QDir(data.filePath(QStringLiteral("Texts"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("1")});
    const QSettings settings(kept().settings(), QSettings::IniFormat);
    QVERIFY(!settings.contains(QStringLiteral("open")));
    QCOMPARE(settings.value(QStringLiteral("shown")).toString(), chosen ? QStringLiteral("1") : QString());
    // Other choices stay.
    QCOMPARE(settings.value(QStringLiteral("size")).toString(), chosen ? QString() : QStringLiteral("3"));
    if (chosen) {
        QCOMPARE(Form1->windowTitle(), titleOf(kFirstName));
        // These are the words of the files written above. The USFM folder named as their source
        // holds others, so the list shows that the kept files were opened and not built anew.
        QCOMPARE(testsupport::listedWords(), (QByteArrayList{"ដី", "ទឹក"}));
    } else {
        // A pair that was not chosen is taken over but not shown. Choosing it here brings both
        // cases to the same state, so the restart below expects its title in either.
        QCOMPARE(Form1->windowTitle(), kProgramTitle);
        choose(textItem(kFirstName));
        QCOMPARE(testsupport::listedWords(), (QByteArrayList{"ដី", "ទឹក"}));
    }

    // Taken over once: the next start finds it where it is.
    stop();
    start();
    QVERIFY(m_notice.isEmpty());
    QCOMPARE(kept().list().texts.size(), std::size_t(1));
    QCOMPARE(Form1->windowTitle(), titleOf(kFirstName));
    // Opened again from the same folder, it is replaced.
    openAndWait(m_first);
    // Still one text, because the source in the old Kept.ini is the folder opened now. The new
    // copy has another id, so Texts/1 goes.
    QCOMPARE(kept().list().texts.size(), std::size_t(1));
    QVERIFY(!taken.exists());
}

// A file that is missing or has the wrong length is found at the start. A changed byte leaves the
// length as it was, so it comes to light only when that file is needed: on opening for Conc.txt,
// in the Verse window for Text.txt. The text shown last is opened at the start, so there even a
// changed byte is found at once.
void TestKeptTexts::damagedTextAmongThree_data()
{
    QTest::addColumn<QString>("file");
    // 1: a byte changed, 2: cut short, 3: removed.
    QTest::addColumn<int>("damage");
    // Whether the damaged text is the one shown last.
    QTest::addColumn<bool>("shown");
    // When the damage is found: 0 at the start, 1 when the text is chosen,
    // 2 when the Verse window first needs its verse texts.
    QTest::addColumn<int>("found");
    QTest::newRow("its concordance removed") << QStringLiteral("Conc.txt") << 3 << false << 0;
    QTest::newRow("its word list cut short") << QStringLiteral("List.txt") << 2 << false << 0;
    QTest::newRow("its Kept.ini removed") << QStringLiteral("Kept.ini") << 3 << false << 0;
    QTest::newRow("a byte of its concordance changed") << QStringLiteral("Conc.txt") << 1 << false << 1;
    QTest::newRow("a byte of its verse texts changed") << QStringLiteral("Text.txt") << 1 << false << 2;
    QTest::newRow("a byte of the shown text changed") << QStringLiteral("Conc.txt") << 1 << true << 0;
    QTest::newRow("the shown text's folder removed") << QString() << 3 << true << 0;
}

// Keeps three texts, damages the second on disk before the program starts, and follows it until it
// is told of. All rows then meet in one state: the first text shown, the second gone from the
// menu, the third still working.
void TestKeptTexts::damagedTextAmongThree()
{
    QFETCH(QString, file);
    QFETCH(int, damage);
    QFETCH(bool, shown);
    QFETCH(int, found);
    const QStringList names{QStringLiteral("ក"), QStringLiteral("ខ"), QStringLiteral("គ")};
    QStringList ids;
    // Each text gets a source of its own; with the same source the later one would replace the
    // earlier. The sources need not exist, as nothing is opened from them.
    for (const QString &name : names)
        ids << keepPair(pairOf(name, name == names[1] ? kSecondVerses : kFirstVerses), name,
                        m_dir.filePath(QStringLiteral("from/") + name));
    // With `shown` the damaged text is the one the start tries to open, otherwise the undamaged
    // first.
    kept().setShown(ids[shown ? 1 : 0]);
    const QString folder = kept().pair(ids[1]).folder();
    const QString path = file.isEmpty() ? folder : QDir(folder).filePath(file);
    if (damage == 3) {
        QVERIFY(file.isEmpty() ? QDir(path).removeRecursively() : QFile::remove(path));
    } else {
        std::string bytes = tevorin::readFile(path.toStdString());
        // Turning over the lowest bit of the middle byte always changes it and keeps the size, so
        // only the checksum can tell. Cutting three bytes changes the size as well.
        if (damage == 1)
            bytes[bytes.size() / 2] ^= 0x01;
        else
            bytes.resize(bytes.size() - 3);
        testsupport::writeFile(path, bytes);
    }
    // When the whole folder is gone, the message names the Kept.ini that should be in it. Messages
    // show paths with the system's own separators.
    const QString named = QDir::toNativeSeparators(file.isEmpty() ? QDir(path).filePath("Kept.ini") : path);

    start();
    // Told exactly once at the start, or not at all while the damage is still unknown.
    QCOMPARE(m_notice.count(named), found == 0 ? 1 : 0);
    QCOMPARE(m_notice.startsWith(QStringLiteral("The Bible text opened last could not be opened again")), shown);
    // When the text shown last cannot be opened, the start falls back to the built-in concordance,
    // not to another kept text.
    QCOMPARE(Form1->windowTitle(), shown ? kProgramTitle : titleOf(names[0]));
    // The menu without the damaged text. As long as the damage is not found it still stands at
    // place 2, after the built-in item and the first text.
    QStringList items{builtInItem() + (shown ? "*" : ""), names[0] + (shown ? "" : "*"), names[2]};
    if (found > 0)
        items.insert(2, names[1]);
    QCOMPARE(textItems(), items);

    if (found == 1) {
        // Told when chosen, and the window stays as it was.
        const auto box = testsupport::answerNextErrorBox(QMessageBox::Ok);
        choose(textItem(names[1]));
        QVERIFY(box->shown);
        QVERIFY2(box->text.startsWith(QStringLiteral("The Bible text could not be opened.")), qPrintable(box->text));
        QCOMPARE(box->text.count(named), 1);
        QCOMPARE(Form1->windowTitle(), titleOf(names[0]));
    }
    // The start fell back to the built-in concordance in these rows; from here on every row has
    // the first text shown.
    if (shown)
        choose(textItem(names[0]));
    // The Verse window needs the other texts' verse texts.
    QVERIFY(testsupport::clickListedWord(Form1->ListBox1->items().at(0)));
    // Set up only where a message is due, and before ShowVerse(), which makes the library read the
    // verse texts.
    const auto box = found == 2 ? testsupport::answerNextErrorBox(QMessageBox::Ok) : nullptr;
    Form1->ShowVerse(1);
    QVERIFY(Form1->verseWindow() && Form1->verseWindow()->isVisible());
    if (found == 2) {
        // Waited for, as the message may come only after ShowVerse() has returned.
        QTRY_VERIFY(box->shown);
        QVERIFY2(box->text.contains(named), qPrintable(box->text));
        QCOMPARE(box->text.count(named), 1);
    }
    // However the damage was found, the text is out of the menu by now.
    QCOMPARE(textItems(), (QStringList{builtInItem(), names[0] + "*", names[2]}));
    // The Verse window shows the one other.
    QCOMPARE(Form1->verseWindow()->translationsText->document()->firstBlock().text(), names[2]);
    // The name and one block after it: room for a single other text, so nothing of the damaged one
    // is shown.
    QCOMPARE(Form1->verseWindow()->translationsText->document()->blockCount(), 2);
    // The others open, and nothing is told again.
    choose(textItem(names[2]));
    QCOMPARE(Form1->windowTitle(), titleOf(names[2]));
    QVERIFY(testsupport::clickListedWord(Form1->ListBox1->items().at(0)));
    Form1->ShowVerse(1);
    QCOMPARE(Form1->verseWindow()->translationsText->document()->firstBlock().text(), names[0]);
    // Asks the library directly as well: one other text is left, and the fault already told is not
    // reported a second time.
    QStringList faults;
    QCOMPARE(m_library->otherTranslations(faults).size(), std::size_t(1));
    QVERIFY(faults.isEmpty());
    QVERIFY(m_library->takeNotice().isEmpty());
    // Its files stay for the reader to see to.
    if (!file.isEmpty())
        QVERIFY(QFileInfo::exists(folder));
}

// Where a text is kept, the first is set as shown beforehand. The places 2 and 1 therefore prove
// that the option changed the stored choice, and 0 that a refused command line left it alone.
void TestKeptTexts::textOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("exitCode");
    // The window's title, or the line on standard error.
    QTest::addColumn<QString>("said");
    // Which text the next start shows, by its place among those kept.
    QTest::addColumn<int>("shownNext");
    const QStringList text{QStringLiteral("--text")};
    QTest::newRow("a kept text's name") << text + QStringList{"ខ"} << true << 0 << "title: " + titleOf("ខ") << 2;
    // Of two texts with the same name the later is asked for as "ក (2)", but its title shows the
    // plain name. Only the stored id, at place 1, tells which of the two was opened.
    QTest::newRow("the second of two names alike")
        << text + QStringList{"ក (2)"} << true << 0 << "title: " + titleOf("ក") << 1;
    QTest::newRow("a name not kept") << text + QStringList{"គ"} << true << 2
                                     << QStringLiteral(
                                            "tevorin: --text គ: no kept text has that name; the texts kept are ក, ក "
                                            "(2), ខ\n")
                                     << 0;
    // With nothing kept there is no id to compare; -1 makes the test check that the program did
    // not even create its data folder.
    QTest::newRow("nothing kept") << text + QStringList{"ក"} << false << 2
                                  << QStringLiteral("tevorin: --text ក: no kept text has that name; no text is kept\n")
                                  << -1;
    QTest::newRow("with a path") << text + QStringList{"ក", m_first} << true << 2
                                 << QStringLiteral("tevorin: --text goes with neither --built-in nor PATH (try "
                                                   "--help)\n")
                                 << 0;
}

// The program started as a reader starts it, on a home of its own.
void TestKeptTexts::textOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, keep);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QFETCH(int, shownNext);
    // A new home for each row, apart from m_dir, since here another process does the reading and
    // writing.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const KeptTexts reader(home.filePath(QStringLiteral("data/Tevorin")),
                           home.filePath(QStringLiteral("config/Tevorin/Tevorin.ini")));
    QStringList ids;
    if (keep) {
        const tevorin::BuiltPair pair = pairOf(QStringLiteral("ក"), kFirstVerses);
        // The same pair three times under the names ក, ក and ខ: only names and ids matter here.
        // The sources from/0, from/1 and from/2 differ, so the second ក is added and does not
        // replace the first.
        for (const char *name : {"ក", "ក", "ខ"}) {
            const QString source = home.filePath(QStringLiteral("from/%1").arg(ids.size()));
            ids << reader.keep(pair.list, pair.conc, pair.text, {QString::fromUtf8(name), source, {}, {}}).text.id;
        }
        reader.setShown(ids[0]);
    }
    QProcess program;
    // Starts from the system's environment, so that the program still finds its libraries and
    // display, and changes only the two folders it keeps things in.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    program.setProcessEnvironment(environment);
    // The driven program shows the window and closes it; a refused command
    // line ends before any window, as the program's own.
    if (exitCode == 0)
        program.start(QStringLiteral(TEVORIN_DRIVEN), QStringList{QStringLiteral("open")} + arguments);
    else
        program.start(QStringLiteral(TEVORIN_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), exitCode);
    // The driven program may print other lines, so the title need only be among them. A refusal
    // must be the whole of standard error, with nothing before or after it.
    if (exitCode == 0) {
        const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(said), qPrintable(lines.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), said);
    }
    if (shownNext >= 0)
        QCOMPARE(reader.shown(), ids.value(shownNext));
    else
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("data/Tevorin"))));
}

// The class with Q_OBJECT stands in a .cpp file, so the code moc makes for it has to be included
// below, after the class is declared.
TEVORIN_TEST_MAIN(TestKeptTexts)

#include "tst_kepttexts.moc"
