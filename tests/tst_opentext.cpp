// Opening a reader's own Bible text in the real main window: what is opened
// shows as concordance-build writes it, faults and Cancel leave everything as
// it was, the pair comes back at the next start, and the command line.

#include "bytelists.h"
#include "constants.h"
#include "kepttexts.h"
#include "literalscan.h"
#include "main.h"
#include "memo.h"
#include "support.h"
#include "textlibrary.h"
#include "versewindow.h"
#include "windows.h"
#include "zipfiles.h"

#include "filebytes.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QProcess>
#include <QProgressDialog>
#include <QSettings>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Compares what the window shows after an opening with what a run of concordance-build wrote for
// the same books. The inputs and the builder's output are made once and shared by the tests, while
// each test row gets its own library and window over a store of kept texts that is emptied before
// and after. An opening runs beside the event loop, so tests start it and then wait for the
// library to report its end. A second library over the same store stands in for the next start of
// the program. The command line is tested by running the program itself.
#define ZW "\u200B"

namespace {

// Three made-up books: common Khmer words, one to a phrase, U+200B between
// them as the Khmer keyboard types it.
std::string book(const std::string &id, int chapters)
{
    // Each chapter takes all four sentences, rotated by its number: in chapter 1, (c + v) % 4
    // gives 2, 3, 0, 1 for verses 1 to 4, and in chapter 2 it gives 3, 0, 1, 2. No two
    // neighbouring chapters begin alike.
    const char *verses[] = {
        "ទឹក" ZW "ដី" ZW "ស្អាត ភ្នំ" ZW "ខ្ពស់" ZW "ណាស់ ។",
        "ផ្កា" ZW "ក្រហម" ZW "រីក" ZW "ក្នុង" ZW "សួន ។",
        "សត្វ" ZW "ស្លាប" ZW "ហើរ" ZW "លើ" ZW "ទន្លេ" ZW "ធំ ។",
        "ព្រៃ" ZW "ធំ" ZW "មាន" ZW "ដើម" ZW "ឈើ" ZW "ខ្ពស់ ។",
    };
    // The words after the book code on the \id line are what the tests expect as the title of the
    // whole text. The \h line gives the book's own name, here just the code again.
    std::string text = "\\id " + id + " ព្រះគម្ពីរ" ZW "សាកល្បង\n\\h " + id + "\n";
    for (int c = 1; c <= chapters; ++c) {
        text += "\\c " + std::to_string(c) + "\n\\p\n";
        for (int v = 1; v <= 4; ++v)
            text += "\\v " + std::to_string(v) + " " + verses[(c + v) % 4] + "\n";
    }
    return text;
}

// Whole books: one cut short opens with a warning (bookCutShortOpensWithAWarning).
const std::vector<std::pair<std::string, std::string>> kBooks = {
    {"31OBA.usfm", book("OBA", 1)}, {"37HAG.usfm", book("HAG", 2)}, {"56TIT.usfm", book("TIT", 3)}};

// Verse 2 after verse 3, on the book's line 6.
const std::string kFaultyBook = "\\id EXO\n\\c 1\n\\p\n\\v 1 ទឹក" ZW "ដី" ZW "ស្អាត ភ្នំ" ZW "ខ្ពស់ ។\n"
                                "\\v 3 ផ្កា" ZW "ក្រហម" ZW "រីក ។\n\\v 2 សត្វ" ZW "ស្លាប" ZW "ហើរ ។\n";

QString inDir(const QTemporaryDir &dir, const QString &name)
{
    return dir.filePath(name);
}

// Missing parent folders are made first, so a caller can name a file in a folder that does not
// exist yet. The other tests rely on this to lay out their books.
void writeWithFolders(const QString &path, const std::string &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    testsupport::writeFile(path, bytes);
}

// A book that an opening cannot read past until the test releases it: a
// named pipe whose writing end the test holds, so that a reading opens it at
// once and then waits for its bytes. The release puts the book as a plain
// file in the pipe's place, then writes it into the pipe and closes it: a
// reading that had the pipe gets the book, one that comes later the file.
// So the opening is held wherever it is, and once released never waits,
// whether it had reached the book or not.
class HeldBook {
public:
    // The folder of `path` must exist already, since mkfifo makes none. A failure at any step is
    // not reported here: it shows as held() being false, which the test must check before it opens
    // anything.
    HeldBook(const QString &path, std::string bytes) : m_path(QFile::encodeName(path)), m_bytes(std::move(bytes))
    {
        m_made = mkfifo(m_path.constData(), 0600) == 0;
        if (!m_made)
            return;
        // The reading end first, without waiting for a writer: the writing
        // end then opens without waiting for a reader, and writing into it
        // never fails for want of one.
        m_reading = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        // Opening a pipe for writing with O_NONBLOCK fails when nobody has it open for reading, so
        // this must come after the reading end.
        if (m_reading >= 0)
            m_writing = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
    }
    // A test that stops early at a failed check still releases the book here, before cleanup()
    // destroys the library, so no reading is left waiting on the pipe.
    ~HeldBook() { release(); }
    // A copy would close the same two descriptors a second time.
    HeldBook(const HeldBook &) = delete;
    HeldBook &operator=(const HeldBook &) = delete;

    // True only if the pipe was made and both ends opened, because the writing end is opened last.
    // False again after release().
    bool held() const { return m_writing >= 0; }

    void release()
    {
        // Nothing to do if the pipe was never made or was released before. That makes the
        // destructor harmless after an explicit release().
        if (!m_made)
            return;
        m_made = false;
        // The book is written under another name and then renamed over the pipe, so the book's
        // path never leads to a half-written file. A reading that already has the pipe open keeps
        // it, since a rename changes only the name.
        const QByteArray plain = m_path + ".plain";
        testsupport::writeFile(QFile::decodeName(plain), m_bytes);
        if (std::rename(plain.constData(), m_path.constData()) != 0)
            qWarning("the held book could not be put in place: %s", std::strerror(errno));
        // This comes after the rename: were the pipe fed and closed while it still had the book's
        // name, a reading that opened it later could wait for a writer that never comes. Closing
        // the writing end is what tells a waiting reading that the book has ended.
        if (m_writing >= 0) {
            // A small book goes into the pipe whole.
            if (::write(m_writing, m_bytes.data(), m_bytes.size()) != static_cast<ssize_t>(m_bytes.size()))
                qWarning("the held book could not be written: %s", std::strerror(errno));
            ::close(m_writing);
        }
        // Kept open until the bytes are in the pipe, so that the write has a reader even when no
        // opening has reached the book.
        if (m_reading >= 0)
            ::close(m_reading);
        m_writing = m_reading = -1;
    }

private:
    // In the file system's own encoding, as the POSIX calls need it.
    QByteArray m_path;
    std::string m_bytes;
    // True while a pipe stands at the path and still has to be replaced.
    bool m_made = false;
    int m_reading = -1;
    int m_writing = -1;
};

} // namespace

// Qt Test runs initTestCase() once, then for each test its _data function once, and init() and
// cleanup() around each row. So a _data function can use the shared books and the builder's
// output, but there is no window yet when it runs. Checks inside the helpers return only from the
// helper: the failure is recorded, but the calling test goes on to its next line.
class TestOpenText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensAsTheBuilderWrites_data();
    void opensAsTheBuilderWrites();
    void faultsLeaveEverythingAsItWas_data();
    void faultsLeaveEverythingAsItWas();
    void cancelLeavesEverythingAsItWas();
    void bookCutShortOpensWithAWarning();
    void booksGoByTheNamesTheTextGivesThem();
    void droppedFolderOpens();
    void builtInConcordanceComesBack();
    void keptPairOpensAtTheNextStart();
    void damagedKeptPairGivesTheBuiltIn_data();
    void damagedKeptPairGivesTheBuiltIn();
    void commandLine_data();
    void commandLine();
    void keptInTheUsersFoldersWhateverTheApplicationsName();

private:
    // What the window shows, to compare before and after.
    struct Shown {
        // The listed words as bytes, so that two lists are equal only if each word is the same
        // byte for byte and in the same order.
        QByteArrayList words;
        QString pane;
        QString title;
        bool operator==(const Shown &o) const { return words == o.words && pane == o.pane && title == o.title; }
    };
    Shown shown() const;
    void selectWord(const std::string &word);
    // Opens `paths` in the window and waits until the opening has ended.
    void openAndWait(const QStringList &paths);
    // Where the tests keep the texts, and which to show.
    KeptTexts kept() const;
    // The folder of the text kept last.
    QString lastKeptFolder() const;
    // Nothing kept, nothing chosen.
    void forgetKept();

    // Holds the books and the other inputs for the whole run. Tests that need files of their own
    // put them under names of their own here, since nothing is removed between tests.
    QTemporaryDir m_dir;
    QString m_books;
    QString m_pair;
    // The builder's output, read once: the list split into its lines, the concordance both as
    // lines and as one string, and the verse texts.
    std::vector<std::string> m_listLines;
    tevorin::LineList m_concLines;
    std::string m_conc;
    std::string m_verses;
    tevorin::MemoryResourceStore m_builtIn;
    // The window is given a plain pointer to this library, so the library must be made before
    // m_windows and destroyed after it.
    std::unique_ptr<TextLibrary> m_library;
    std::unique_ptr<testsupport::Windows> m_windows;
    // Apart from m_dir, so that forgetKept() can empty the store without touching the inputs.
    QTemporaryDir m_kept;
};

void TestOpenText::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_books = inDir(m_dir, QStringLiteral("books"));
    for (const auto &[name, bytes] : kBooks)
        writeWithFolders(m_books + "/" + QString::fromStdString(name), bytes);
    // What concordance-build writes for the same books is what the window
    // must show.
    m_pair = inDir(m_dir, QStringLiteral("pair"));
    QDir().mkpath(m_pair);
    QProcess build;
    // The verse texts go beside the pair folder, not into it. Opening that folder therefore finds
    // a list and a concordance alone, which is why the pair rows expect no Verse window.
    build.start(QStringLiteral(CONCORDANCE_BUILD),
                {"--text", m_dir.filePath("Text.txt"), m_pair + "/List.txt", m_pair + "/Conc.txt", m_books});
    QVERIFY(build.waitForFinished(60000));
    QCOMPARE(build.exitCode(), 0);
    m_listLines = testsupport::literalSplit(tevorin::readFile((m_pair + "/List.txt").toStdString()));
    m_conc = tevorin::readFile((m_pair + "/Conc.txt").toStdString());
    m_concLines.loadFromBytes(m_conc);
    m_verses = tevorin::readFile(m_dir.filePath("Text.txt").toStdString());
    // Guards the tests that take words by position, such as the middle one, against a build that
    // ended well but listed next to nothing.
    QVERIFY(m_listLines.size() > 10);

    // The books lie in a folder inside the zip, and that folder has an entry of its own with no
    // bytes, as many zip tools write it.
    std::vector<testsupport::Zipped> zipped{{"bible/", ""}};
    for (const auto &[name, bytes] : kBooks)
        zipped.push_back({"bible/" + name, bytes});
    writeWithFolders(inDir(m_dir, QStringLiteral("bible.zip")), testsupport::zipArchive(zipped));

    m_builtIn = testsupport::devPairStore();
}

// The store is emptied before the library is made over it, so a text kept by an earlier run of a
// test cannot reach this one.
void TestOpenText::init()
{
    QVERIFY(m_kept.isValid());
    forgetKept();
    m_library = std::make_unique<TextLibrary>(m_builtIn, kept());
    m_windows = std::make_unique<testsupport::Windows>(m_builtIn, m_library.get());
    QVERIFY(testsupport::showMainWindow());
}

// The reverse of the order in init(): the window goes first, because it holds a pointer to the
// library.
void TestOpenText::cleanup()
{
    m_windows.reset();
    m_library.reset();
    forgetKept();
}

// Gives a new object over the same two places at each call, so the tests look at the store apart
// from the object the library was given.
KeptTexts TestOpenText::kept() const
{
    return KeptTexts(m_kept.filePath(QStringLiteral("data")), m_kept.filePath(QStringLiteral("settings/Tevorin.ini")));
}

// Empty when nothing is kept. A QDir made from an empty string means the current folder, so
// callers first check that a text was kept.
QString TestOpenText::lastKeptFolder() const
{
    const std::vector<KeptTexts::Text> texts = kept().list().texts;
    return texts.empty() ? QString() : kept().pair(texts.back().id).folder();
}

// Either place may be missing, as before the first test. The results are ignored for that reason.
void TestOpenText::forgetKept()
{
    QDir(m_kept.filePath(QStringLiteral("data"))).removeRecursively();
    QFile::remove(kept().settings());
}

TestOpenText::Shown TestOpenText::shown() const
{
    Shown now;
    const platform::ListBoxItems &items = Form1->ListBox1->items();
    for (std::size_t i = 0; i < items.count(); ++i)
        now.words.push_back(QByteArray::fromStdString(items.at(i)));
    now.pane = Form1->Memo1->toPlainText();
    now.title = Form1->windowTitle();
    return now;
}

void TestOpenText::selectWord(const std::string &word)
{
    QVERIFY2(testsupport::clickListedWord(word), ("not listed: " + word).c_str());
}

void TestOpenText::openAndWait(const QStringList &paths)
{
    // The spy must be there before the opening starts. Without it, an opening that never began
    // would pass the wait below at once, since opening() would be false from the start; the spy's
    // count tells the two apart.
    QSignalSpy ended(m_library.get(), &TextLibrary::openingChanged);
    Form1->OpenPaths(paths);
    // The wait runs the event loop, which lets the window take in the result and show it.
    QTRY_VERIFY_WITH_TIMEOUT(!m_library->opening(), 60000);
    QVERIFY(!ended.isEmpty());
}

// The paths are relative to m_dir and are completed in the test. Books give the title from their
// \id lines; a ready pair has no such line and goes by its folder's name.
void TestOpenText::opensAsTheBuilderWrites_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("title");
    // Whether the Verse window opens: a text built here has its verses.
    QTest::addColumn<bool>("verses");
    const QString books = QStringLiteral("books");
    QTest::newRow("folder of books") << QStringList{"books"} << QStringLiteral("ព្រះគម្ពីរ\u200Bសាកល្បង") << true;
    QStringList files;
    for (const auto &[name, bytes] : kBooks)
        files << "books/" + QString::fromStdString(name);
    QTest::newRow("book files") << files << QStringLiteral("ព្រះគម្ពីរ\u200Bសាកល្បង") << true;
    QTest::newRow("zip of the books") << QStringList{"bible.zip"} << QStringLiteral("ព្រះគម្ពីរ\u200Bសាកល្បង") << true;
    QTest::newRow("pair folder") << QStringList{"pair"} << QStringLiteral("pair") << false;
    // The concordance is named before the list here, so the two files must be told apart by
    // something other than their order.
    QTest::newRow("pair files") << QStringList{"pair/Conc.txt", "pair/List.txt"} << QStringLiteral("pair") << false;
}

void TestOpenText::opensAsTheBuilderWrites()
{
    QFETCH(QStringList, paths);
    QFETCH(QString, title);
    QFETCH(bool, verses);
    for (QString &path : paths)
        path = inDir(m_dir, path);
    // Text typed and an entry shown before: both go.
    testsupport::typeText(Form1->Edit1, QStringLiteral("ក"));
    selectWord(Form1->ListBox1->items().at(0));
    QVERIFY(!Form1->Memo1->toPlainText().isEmpty());
    // Taken before the opening to show that a new text leaves the reader's text size alone.
    const int textSize = Form1->ListBox1->font().pixelSize();

    openAndWait(paths);

    QByteArrayList expected;
    for (const std::string &word : m_listLines)
        expected.push_back(QByteArray::fromStdString(word));
    QCOMPARE(shown().words, expected);
    QVERIFY(Form1->Edit1->text().isEmpty());
    QVERIFY(Form1->Memo1->toPlainText().isEmpty());
    QCOMPARE(Form1->ListBox1->font().pixelSize(), textSize);
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Tevorin of the Bible \u2014 ") + title);
    // Unchecked while a reader's own text is shown, checked while the built-in one is.
    QVERIFY(!Form1->BuiltInAction->isChecked());

    // An entry is the builder's, line for line.
    const std::string word = m_listLines.at(m_listLines.size() / 2);
    selectWord(word);
    // toRawText() gives the pane's characters unconverted, whereas toPlainText() would turn
    // no-break spaces into plain ones. It ends paragraphs with U+2029, the bytes E2 80 A9 in
    // UTF-8, which become the CR LF of the expected text.
    const QByteArray pane = Form1->Memo1->document()->toRawText().toUtf8().replace("\xE2\x80\xA9", "\r\n");
    QCOMPARE(pane,
             QByteArray::fromStdString(testsupport::literalPaneText(testsupport::literalEntryScan(m_concLines, word))));
    QVERIFY(!kept().shown().isEmpty());

    // Enter on the entry's first body line.
    Form1->Memo1->setFocus();
    Form1->Memo1->moveCaretToLine(1);
    QTest::keyClick(Form1->Memo1, Qt::Key_Return);
    // The window may not exist at all when the text has no verses, so the pointer is tested first.
    // For the pair rows, a missing window and a hidden one both count as not opened.
    QCOMPARE(Form1->verseWindow() && Form1->verseWindow()->isVisible(), verses);
    if (Form1->verseWindow())
        Form1->verseWindow()->close();
}

// Each row names something to open and the words the error must contain: the path alone where the
// whole thing is at fault, or "path:line: " where one line is.
void TestOpenText::faultsLeaveEverythingAsItWas_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("named");
    const QString faulty = inDir(m_dir, QStringLiteral("faulty"));
    writeWithFolders(faulty + "/01GEN.usfm", kBooks[0].second);
    writeWithFolders(faulty + "/02EXO.usfm", kFaultyBook);
    QTest::newRow("a fault of the text") << faulty << faulty + "/02EXO.usfm:6: ";

    const QString damaged = inDir(m_dir, QStringLiteral("damaged.zip"));
    std::string zip = testsupport::zipArchive({{"01GEN.usfm", kBooks[0].second}});
    // A zip keeps its table of contents at the end. An archive of 400 bytes becomes its first 200
    // and then 64 times 'x', so it still begins like a zip but has lost that table.
    writeWithFolders(damaged, zip.substr(0, zip.size() / 2) + std::string(64, 'x'));
    QTest::newRow("a damaged zip") << damaged << damaged;

    const QString noBooks = inDir(m_dir, QStringLiteral("nobooks.zip"));
    writeWithFolders(noBooks, testsupport::zipArchive({{"readme.txt", "ផ្កា"}}));
    QTest::newRow("a zip without books") << noBooks << noBooks;

    const QString empty = inDir(m_dir, QStringLiteral("empty"));
    QDir().mkpath(empty);
    QTest::newRow("an empty folder") << empty << empty;

    const QString badPair = inDir(m_dir, QStringLiteral("badpair"));
    writeWithFolders(badPair + "/List.txt", tevorin::readFile((m_pair + "/List.txt").toStdString()));
    std::string conc = m_conc;
    conc.replace(conc.find('\t'), 1, " ");
    writeWithFolders(badPair + "/Conc.txt", conc);
    QTest::newRow("a pair that fails its check") << badPair << badPair + "/Conc.txt:2: ";

    const QString notUsfm = inDir(m_dir, QStringLiteral("letter.usfm"));
    writeWithFolders(notUsfm, "ផ្កា ក្រហម\n");
    QTest::newRow("a file that is not USFM") << notUsfm << notUsfm + ":1: ";
}

void TestOpenText::faultsLeaveEverythingAsItWas()
{
    QFETCH(QString, path);
    QFETCH(QString, named);
    // Shows an entry first, so that the comparison covers a filled pane and not just an empty one.
    selectWord(Form1->ListBox1->items().at(1));
    const Shown before = shown();

    // Must be set up before the opening: an error box waits for its answer, and the test could not
    // go on to give one.
    const auto box = testsupport::answerNextErrorBox(QMessageBox::Ok);
    openAndWait({path});

    QVERIFY(box->shown);
    QCOMPARE(box->caption, QStringLiteral("Tevorin"));
    QVERIFY2(box->text.contains(QDir::toNativeSeparators(named)), qPrintable(box->text));
    QVERIFY(shown() == before);
    QVERIFY(Form1->BuiltInAction->isChecked());
    // A failed opening must neither choose a text for the next start nor leave one in the store.
    QVERIFY(kept().shown().isEmpty());
    QVERIFY(kept().list().texts.empty());
}

void TestOpenText::cancelLeavesEverythingAsItWas()
{
    // The opening is held at the second book until the test releases it: the
    // progress dialog shows after its delay, however fast the machine.
    const QString books = inDir(m_dir, QStringLiteral("held"));
    // The first book is a plain file, and writing it also makes the folder in which the pipe is
    // then created.
    writeWithFolders(books + "/" + QString::fromStdString(kBooks[0].first), kBooks[0].second);
    HeldBook held(books + "/" + QString::fromStdString(kBooks[1].first), kBooks[1].second);
    QVERIFY(held.held());
    const Shown before = shown();

    Form1->OpenPaths({books});
    QVERIFY(m_library->opening());
    QProgressDialog *progress = nullptr;
    // The dialog can exist before it is visible, so both are awaited. The pointer is set anew at
    // each try and is valid once the wait has succeeded.
    QTRY_VERIFY_WITH_TIMEOUT((progress = Form1->findChild<QProgressDialog *>()) && progress->isVisible(), 10000);
    // The window keeps answering while the opening is held.
    testsupport::typeText(Form1->Edit1, QStringLiteral("១"));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("១"));
    Form1->Edit1->clear();
    QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
    // Cancel does not end the opening at once: the reading still waits for the pipe's bytes. That
    // is why the book must be released before the end is awaited.
    QVERIFY(m_library->opening());
    // The worker reads the book, then finds the opening cancelled.
    held.release();
    QTRY_VERIFY_WITH_TIMEOUT(!m_library->opening(), 60000);
    QVERIFY(shown() == before);
    QVERIFY(kept().shown().isEmpty());
}

// Books that lack chapters open all the same; once the text is shown, a
// warning names what is missing.
void TestOpenText::bookCutShortOpensWithAWarning()
{
    const QString books = inDir(m_dir, QStringLiteral("cut"));
    writeWithFolders(books + "/01GEN.usfm", book("GEN", 2));
    // ROM has 16 chapters and gets 8, GEN has 50 and gets 2, while JUD has only the one it gets.
    // So two books must be named in the warning, and JUD must not be.
    writeWithFolders(books + "/45ROM.usfm", book("ROM", 8));
    writeWithFolders(books + "/65JUD.usfm", book("JUD", 1));
    QString warning;
    QString titleWhenWarned;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer answer;
    // The warning is modal and runs an event loop of its own, in which this timer goes on firing.
    // Until a visible message box is the active one, each tick does nothing and the next tries
    // again.
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // All that the test compares is copied before the click, since the box may be gone
        // afterwards.
        warning = box->text();
        icon = box->icon();
        titleWhenWarned = Form1->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(5);

    openAndWait({books});

    QCOMPARE(warning, QStringLiteral("The Bible text is open, but some of its books lack chapters:\n\n"
                                     "GEN: chapters 3\u201350 missing\nROM: chapters 9\u201316 missing"));
    QCOMPARE(icon, QMessageBox::Warning);
    // The title seen while the warning stood is already the new text's, which proves the order:
    // first the text, then the warning.
    QCOMPARE(titleWhenWarned, QStringLiteral("Tevorin of the Bible \u2014 ព្រះគម្ពីរ\u200Bសាកល្បង"));
    QVERIFY(!kept().shown().isEmpty());
}

// The Verse window names a book as the text's own header does, also once the
// text is kept; a book that gives no name goes by the book table's.
void TestOpenText::booksGoByTheNamesTheTextGivesThem()
{
    const QString books = inDir(m_dir, QStringLiteral("named"));
    const std::string verse = "\\p\n\\v 1 ទឹក" ZW "ដី" ZW "ស្អាត ភ្នំ" ZW "ខ្ពស់ ។\n";
    writeWithFolders(books + "/31OBA.usfm", "\\id OBA\n\\h អូបាឌា" ZW "សាកល្បង\n\\c 1\n" + verse);
    // No \h line here, so this book must fall back on the name in the book table.
    writeWithFolders(books + "/57PHM.usfm", "\\id PHM\n\\c 1\n" + verse);
    openAndWait({books});
    QVERIFY(testsupport::clickListedWord("ទឹក"));
    for (const auto &[line, title] :
         {std::pair{1, "អូបា ១:១ \u2014 អូបាឌា" ZW "សាកល្បង"}, std::pair{2, "ភីល ១:១ \u2014 ភីលេម៉ូន"}}) {
        // The focus is set again on each pass, because the Verse window opened by the pass before
        // may have taken it.
        Form1->Memo1->setFocus();
        Form1->Memo1->moveCaretToLine(line);
        QTest::keyClick(Form1->Memo1, Qt::Key_Return);
        QVERIFY(Form1->verseWindow());
        QCOMPARE(Form1->verseWindow()->windowTitle(), QString::fromUtf8(title));
    }

    TextLibrary nextStart(m_builtIn, kept());
    const tevorin::ConcordanceTexts texts = nextStart.loadStartTexts(false);
    // Only book 31 is in the map. PHM gave no name, so nothing is stored for it, and the table's
    // name is not stored in its place.
    QCOMPARE(texts.bookTitles, (std::map<int, std::string>{{31, "អូបាឌា" ZW "សាកល្បង"}}));
}

void TestOpenText::droppedFolderOpens()
{
    QMimeData data;
    // A drop from a file manager carries file URLs; the events are sent straight to the window,
    // without a real mouse.
    data.setUrls({QUrl::fromLocalFile(m_books)});
    const QPoint middle = Form1->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &drop);
    QVERIFY(drop.isAccepted());
    QTRY_VERIFY_WITH_TIMEOUT(!m_library->opening(), 60000);
    // The wait above also ends at once if the drop started nothing, so the length of the list is
    // what shows that the books were opened.
    QCOMPARE(shown().words.size(), static_cast<qsizetype>(m_listLines.size()));

    // Text that is no file is not taken.
    QMimeData text;
    text.setText(QStringLiteral("ផ្កា"));
    QDragEnterEvent other(middle, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &other);
    QVERIFY(!other.isAccepted());
}

void TestOpenText::builtInConcordanceComesBack()
{
    const Shown builtIn = shown();
    openAndWait({m_pair});
    // Makes sure that the pair looks different from the built-in text; otherwise the comparison
    // after the return would prove nothing.
    QVERIFY(!(shown() == builtIn));
    Form1->FileMenu->popup(Form1->mapToGlobal(QPoint(0, 0)));
    Form1->BuiltInAction->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_library->opening(), 60000);
    QVERIFY(shown() == builtIn);
    QVERIFY(Form1->BuiltInAction->isChecked());
    QVERIFY(kept().shown().isEmpty());
    // The text stays kept.
    QCOMPARE(kept().list().texts.size(), std::size_t(1));
}

void TestOpenText::keptPairOpensAtTheNextStart()
{
    // Named from the folder the program was started in: kept with the
    // whole path.
    const QString startedIn = QDir::currentPath();
    // From m_dir, the relative name "books" leads to the shared books.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    openAndWait({QStringLiteral("books")});
    // Back before the next start is tried, so that a source kept as a relative path would show in
    // the check below.
    QVERIFY(QDir::setCurrent(startedIn));
    QVERIFY(!kept().shown().isEmpty());
    const Shown opened = shown();
    const QSettings info(QDir(lastKeptFolder()).filePath(QStringLiteral("Kept.ini")), QSettings::IniFormat);
    QCOMPARE(info.value(QStringLiteral("source")).toString(), QFileInfo(m_books).absoluteFilePath());

    // The next start, as startTevorin makes it.
    TextLibrary nextStart(m_builtIn, kept());
    tevorin::ConcordanceTexts texts = nextStart.loadStartTexts(false);
    // No notice means that the kept text passed its checks and was taken as it is.
    QVERIFY(nextStart.takeNotice().isEmpty());
    QCOMPARE(texts.name, std::string("ព្រះគម្ពីរ" ZW "សាកល្បង"));
    QVERIFY(!texts.failure);
    QCOMPARE(texts.words.size(), m_listLines.size());
    // The counts were compared just before, so the index is valid in both lists.
    for (std::size_t i = 0; i < m_listLines.size(); ++i)
        QCOMPARE(std::string(texts.words[i]), m_listLines[i]);
    QCOMPARE(std::string(texts.concordance.text()), m_conc);
    QCOMPARE(std::string(texts.verses.lines().text()), m_verses);
    QCOMPARE(opened.words.size(), static_cast<qsizetype>(m_listLines.size()));

    // --built-in: whatever was kept.
    TextLibrary builtInStart(m_builtIn, kept());
    // True asks for the built-in text although a text is kept and chosen. An empty name marks the
    // built-in one.
    tevorin::ConcordanceTexts builtIn = builtInStart.loadStartTexts(true);
    QVERIFY(builtInStart.takeNotice().isEmpty());
    QVERIFY(builtIn.name.empty());
    QCOMPARE(builtIn.words.text(), m_builtIn.open(tevorin::kListResource, tevorin::kTextType).bytes());
}

// The damage is 1 for one changed bit, 2 for three bytes cut off the end and 3 for a removed file.
// Each file of a kept text is hit at least once.
void TestOpenText::damagedKeptPairGivesTheBuiltIn_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("damage");
    QTest::addColumn<QString>("named");
    QTest::newRow("a changed byte") << QStringLiteral("Conc.txt") << 1 << QStringLiteral("Conc.txt");
    QTest::newRow("cut short") << QStringLiteral("List.txt") << 2 << QStringLiteral("List.txt");
    QTest::newRow("removed") << QStringLiteral("Conc.txt") << 3 << QStringLiteral("Conc.txt");
    QTest::newRow("verse texts changed") << QStringLiteral("Text.txt") << 1 << QStringLiteral("Text.txt");
    QTest::newRow("verse texts removed") << QStringLiteral("Text.txt") << 3 << QStringLiteral("Text.txt");
    QTest::newRow("info removed") << QStringLiteral("Kept.ini") << 3 << QStringLiteral("Kept.ini");
}

void TestOpenText::damagedKeptPairGivesTheBuiltIn()
{
    QFETCH(QString, file);
    QFETCH(int, damage);
    QFETCH(QString, named);
    openAndWait({m_books});
    QVERIFY(!kept().shown().isEmpty());
    const QString path = QDir(lastKeptFolder()).filePath(file);
    std::string bytes = tevorin::readFile(path.toStdString());
    // Flips the lowest bit of the middle byte, so that 'a' (0x61) would become 0x60. The length
    // stays the same, so looking at the file's size alone would not find it.
    if (damage == 1)
        bytes[bytes.size() / 2] ^= 0x01;
    if (damage == 2)
        bytes.resize(bytes.size() - 3);
    if (damage == 3)
        QVERIFY(QFile::remove(path));
    else
        testsupport::writeFile(path, bytes);

    TextLibrary nextStart(m_builtIn, kept());
    const tevorin::ConcordanceTexts texts = nextStart.loadStartTexts(false);
    const QString notice = nextStart.takeNotice();
    QVERIFY2(notice.startsWith(QStringLiteral("The Bible text opened last could not be opened again")),
             qPrintable(notice));
    QVERIFY2(notice.contains(named), qPrintable(notice));
    // Told once, and left out of the kept texts.
    QCOMPARE(notice.count(named), 1);
    // The damaged text is no longer among the kept ones, and the built-in text is loaded in its
    // place.
    QVERIFY(nextStart.keptTexts().empty());
    QVERIFY(texts.name.empty());
    QCOMPARE(texts.words.text(), m_builtIn.open(tevorin::kListResource, tevorin::kTextType).bytes());
}

// The expected output and errors are beginnings, not whole texts, and an empty one means that the
// stream must stay empty.
void TestOpenText::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << QStringLiteral("Usage: tevorin [options] [PATH...]")
                            << QString();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringLiteral("tevorin " TEVORIN_VERSION_TEXT "\n")
                               << QString();
    QTest::newRow("unknown option") << QStringList{"--colour"} << 2 << QString()
                                    << QStringLiteral("tevorin: Unknown option 'colour'.");
    QTest::newRow("no such path") << QStringList{"/no/such/bible"} << 2 << QString()
                                  << QStringLiteral("tevorin: /no/such/bible: no such file or folder\n");
}

void TestOpenText::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QProcess program;
    // No display at all: these end before any window is made.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TEVORIN_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(output.isEmpty() ? out.isEmpty() : out.startsWith(output), qPrintable(out));
    if (errors.isEmpty()) {
        QVERIFY2(err.isEmpty(), qPrintable(err));
    } else {
        QVERIFY2(err.startsWith(errors), qPrintable(err));
        // One line break in all: the message is a single line, with no usage text after it.
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
    }
}

void TestOpenText::keptInTheUsersFoldersWhateverTheApplicationsName()
{
    // Where readers' kept texts and their choice have always been.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + "/.local/share");
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + "/.config");
    const QString settings = config + "/Tevorin/Tevorin.ini";
    const QString name = QCoreApplication::applicationName();
    // The application's name is changed to an empty one and to another, and the folders must stay
    // the same each time. If they followed the name, a renamed program would no longer find its
    // readers' texts.
    for (const QString &named : {name, QString(), QStringLiteral("Other")}) {
        QCoreApplication::setApplicationName(named);
        const KeptTexts user = KeptTexts::ofUser();
        QCOMPARE(user.folder(), data + "/Tevorin");
        QCOMPARE(user.settings(), settings);
        QCOMPARE(user.pair(QStringLiteral("1")).folder(), data + "/Tevorin/Texts/1");
    }
    QCoreApplication::setApplicationName(name);

    // The text shown is the key "shown" of the settings file.
    const KeptTexts user = KeptTexts::ofUser();
    // Starts from no choice, since the steps below write to the user's settings file itself.
    QVERIFY(user.shown().isEmpty());
    {
        // The inner block ends the life of this QSettings, whose destructor writes the value to
        // the file before the next check reads it.
        QSettings written(settings, QSettings::IniFormat);
        written.setValue(QStringLiteral("shown"), QStringLiteral("3"));
    }
    QCOMPARE(user.shown(), QStringLiteral("3"));
    // An empty choice removes the key instead of storing an empty value.
    user.setShown({});
    QVERIFY(!QSettings(settings, QSettings::IniFormat).contains(QStringLiteral("shown")));
    user.setShown(QStringLiteral("2"));
    QCOMPARE(QSettings(settings, QSettings::IniFormat).value(QStringLiteral("shown")).toString(), QStringLiteral("2"));
    // Leaves no choice behind for later runs, as the check at the start needs it.
    user.setShown({});
}

TEVORIN_TEST_MAIN(TestOpenText)

#include "tst_opentext.moc"
