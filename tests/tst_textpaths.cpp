// What a path holds, decided once: every way a reader names a text (the file
// dialog, a drop on the window, the program's command line) and the builder
// that the build runs on a folder take each kind of path the same way.

#include "application.h"
#include "bibletextdialog.h"
#include "bytelists.h"
#include "filebytes.h"
#include "kepttexts.h"
#include "main.h"
#include "startup.h"
#include "support.h"
#include "textlibrary.h"
#include "textsource.h"
#include "windows.h"
#include "zipfiles.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>

namespace {

// A made-up book, its words written apart; all its chapters, as one cut
// short would open with a warning.
const std::string kGenesis = [] {
    std::string text = "\\id GEN ព្រះគម្ពីរ សាកល្បង\n";
    for (int c = 1; c <= 50; ++c)
        text += "\\c " + std::to_string(c) + "\n\\p\n\\v 1 ពន្លឺ\u200Bភ្លឺ\u200Bចែងចាំង\u200Bលើ\u200Bផែនដី\n"
                + "\\v 2 ទឹក\u200Bហូរ\u200Bចុះ\u200Bពី\u200Bភ្នំ\u200Bខ្ពស់\n";
    return text;
}();
const QString kBibleName = QStringLiteral("ព្រះគម្ពីរ សាកល្បង");

// How a kind of path opens: as books, as a pair, or not at all.
enum class Opens { Books, Pair, Refused };

} // namespace

Q_DECLARE_METATYPE(Opens)

class TestTextPaths : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void classify_data();
    void classify();
    void fileDialog_data();
    void fileDialog();
    void drop_data();
    void drop();
    void commandLine_data();
    void commandLine();
    void builder_data();
    void builder();
    void commandLineWarnsOfMissingChapters();

private:
    static void kinds();
    QStringList paths(const QStringList &relative) const;
    // Starts the program with `paths`, with a home of its own, and says what
    // it told.
    static void runOpening(const QStringList &paths, QStringList &said);
    // The title the main window shows for a text that opens, none for one
    // that does not.
    static QString title(Opens opens, const QStringList &relative);

    QTemporaryDir m_dir;
    QTemporaryDir m_kept;
    tevorin::MemoryResourceStore m_builtIn;
    std::unique_ptr<TextLibrary> m_library;
    std::unique_ptr<testsupport::Windows> m_windows;
};

void TestTextPaths::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_kept.isValid());
    const QDir dir(m_dir.path());
    for (const char *folder : {"books", "capitals", "pair", "smallpair", "forks", "neither"})
        QVERIFY(dir.mkpath(QString::fromLatin1(folder)));
    const std::string list = tevorin::readFile(TEVORIN_DEV_LIST);
    const std::string conc = tevorin::readFile(TEVORIN_DEV_CONC);
    const std::vector<std::pair<const char *, std::string>> files{
        {"books/01GEN.usfm", kGenesis},
        {"capitals/01GEN.SFM", kGenesis},
        {"pair/List.txt", list},
        {"pair/Conc.txt", conc},
        {"smallpair/list.txt", list},
        {"smallpair/conc.txt", conc},
        {"forks/._01GEN.usfm", kGenesis},
        {"neither/notes.txt", "ពន្លឺ\n"},
        {"bible.zip", testsupport::zipArchive({{"bible/", ""}, {"bible/01GEN.usfm", kGenesis}})},
    };
    for (const auto &[name, bytes] : files)
        testsupport::writeFile(dir.filePath(QString::fromUtf8(name)), bytes);
    m_builtIn = testsupport::devPairStore();
}

void TestTextPaths::init()
{
    m_library = std::make_unique<TextLibrary>(
        m_builtIn, KeptTexts(m_kept.path(), m_kept.filePath(QStringLiteral("settings/Tevorin.ini"))));
    m_windows = std::make_unique<testsupport::Windows>(m_builtIn, m_library.get());
    QVERIFY(testsupport::showMainWindow());
}

void TestTextPaths::cleanup()
{
    m_windows.reset();
    m_library.reset();
}

// Every kind of path a reader may name, and how it opens.
void TestTextPaths::kinds()
{
    QTest::addColumn<QStringList>("relative");
    QTest::addColumn<Opens>("opens");
    const auto row = [](const char *name, const QStringList &relative, Opens opens) {
        QTest::newRow(name) << relative << opens;
    };
    row("a folder of books", {"books"}, Opens::Books);
    row("a folder of books whose endings are in capitals", {"capitals"}, Opens::Books);
    row("a book file", {"books/01GEN.usfm"}, Opens::Books);
    row("a zip archive of books", {"bible.zip"}, Opens::Books);
    row("a folder with List.txt and Conc.txt", {"pair"}, Opens::Pair);
    row("a folder with list.txt and conc.txt", {"smallpair"}, Opens::Pair);
    row("a pair's two files", {"smallpair/list.txt", "smallpair/conc.txt"}, Opens::Pair);
    row("a folder with macOS's resource forks alone", {"forks"}, Opens::Refused);
    row("a folder with neither", {"neither"}, Opens::Refused);
}

QStringList TestTextPaths::paths(const QStringList &relative) const
{
    QStringList full;
    for (const QString &path : relative)
        full.push_back(QDir(m_dir.path()).filePath(path));
    return full;
}

QString TestTextPaths::title(Opens opens, const QStringList &relative)
{
    const QString program = QStringLiteral("Tevorin of the Bible — ");
    if (opens == Opens::Books)
        return program + kBibleName;
    if (opens == Opens::Pair)
        return program + relative.first().section(QLatin1Char('/'), 0, 0);
    return QString();
}

void TestTextPaths::classify_data()
{
    kinds();
}

void TestTextPaths::classify()
{
    QFETCH(QStringList, relative);
    QFETCH(Opens, opens);
    std::vector<std::string> named;
    for (const QString &path : paths(relative))
        named.push_back(path.toStdString());
    std::optional<tevorin::TextPaths> what;
    try {
        what = tevorin::classify(named);
    } catch (const tevorin::SourceError &) {
    }
    QCOMPARE(what.has_value(), opens != Opens::Refused);
    if (what)
        QCOMPARE(what->kind == tevorin::TextPaths::Kind::Pair, opens == Opens::Pair);
}

void TestTextPaths::fileDialog_data()
{
    kinds();
}

// Open with a folder selected opens a folder that holds a text and enters
// any other; files selected are handed on as they are.
void TestTextPaths::fileDialog()
{
    QFETCH(QStringList, relative);
    QFETCH(Opens, opens);
    const QStringList named = paths(relative);
    const bool folder = QFileInfo(named.first()).isDir();
    QString entered;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        answer.stop();
        dialog->setDirectory(m_dir.path());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QString typed;
        for (const QString &path : relative)
            typed += (relative.size() > 1 ? QStringLiteral("\"%1\" ") : QStringLiteral("%1")).arg(path);
        // Set as a completion would set it: typed, the completer's popup
        // may take the Return.
        name->setText(typed.trimmed());
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QPushButton *open = buttons->button(QDialogButtonBox::Open);
        QVERIFY(open && open->isEnabled());
        QTest::mouseClick(open, Qt::LeftButton);
        if (dialog->isVisible()) {
            entered = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    answer.start(10);
    const QStringList chosen = platform::askForBibleText(Form1);
    if (folder && opens == Opens::Refused) {
        QVERIFY(chosen.isEmpty());
        QCOMPARE(entered, named.first());
    } else {
        QVERIFY(entered.isEmpty());
        QCOMPARE(chosen, named);
    }
}

void TestTextPaths::drop_data()
{
    kinds();
}

void TestTextPaths::drop()
{
    QFETCH(QStringList, relative);
    QFETCH(Opens, opens);
    const QString before = Form1->windowTitle();
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths(relative))
        urls.push_back(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    const QPoint middle = Form1->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &enter);
    QVERIFY(enter.isAccepted());
    // Any message box is answered, and told, within this row.
    QString told;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&told] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        told = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(5);
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &drop);
    QTRY_VERIFY_WITH_TIMEOUT(!m_library->opening(), 60000);
    if (opens == Opens::Refused) {
        QVERIFY2(told.startsWith(QStringLiteral("The Bible text could not be opened.")), qPrintable(told));
        QCOMPARE(Form1->windowTitle(), before);
    } else {
        QVERIFY2(told.isEmpty(), qPrintable(told));
        QCOMPARE(Form1->windowTitle(), title(opens, relative));
    }
}

void TestTextPaths::commandLine_data()
{
    kinds();
}

void TestTextPaths::runOpening(const QStringList &paths, QStringList &said)
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TEVORIN_DRIVEN), QStringList{QStringLiteral("open")} + paths);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    said = QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'));
}

// The program started with the paths, as a reader starts it.
void TestTextPaths::commandLine()
{
    QFETCH(QStringList, relative);
    QFETCH(Opens, opens);
    QStringList said;
    runOpening(paths(relative), said);
    const bool refused = said.contains(QStringLiteral("error box: The Bible text could not be opened."));
    QCOMPARE(refused, opens == Opens::Refused);
    // A text that cannot be opened leaves the built-in concordance.
    const QString shown = opens == Opens::Refused ? QStringLiteral("Tevorin of the Bible") : title(opens, relative);
    QVERIFY2(said.contains(QStringLiteral("title: ") + shown), qPrintable(said.join(QLatin1Char('\n'))));
}

void TestTextPaths::builder_data()
{
    kinds();
}

// The builder, which the build runs on a folder of books, builds from books
// alone and says why it takes nothing else.
void TestTextPaths::builder()
{
    QFETCH(QStringList, relative);
    QFETCH(Opens, opens);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess build;
    build.start(QStringLiteral(CONCORDANCE_BUILD),
                QStringList{out.filePath(QStringLiteral("List.txt")), out.filePath(QStringLiteral("Conc.txt"))}
                    + paths(relative));
    QVERIFY(build.waitForFinished(60000));
    QCOMPARE(build.exitCode(), opens == Opens::Books ? 0 : 1);
    const QString errors = QString::fromUtf8(build.readAllStandardError());
    if (opens == Opens::Pair)
        QVERIFY2(errors.contains(QStringLiteral("a concordance pair made already, not a Bible text to build one from")),
                 qPrintable(errors));
    if (opens == Opens::Refused)
        QVERIFY2(errors.contains(QStringLiteral("no USFM, USX or OSIS books (.usfm, .sfm, .usx, .osis, .osis.xml)")),
                 qPrintable(errors));
}

// A text whose book lacks chapters, named on the command line, opens; a
// warning names what it lacks.
void TestTextPaths::commandLineWarnsOfMissingChapters()
{
    const QString book = QDir(m_dir.path()).filePath(QStringLiteral("cut/01GEN.usfm"));
    QVERIFY(QDir().mkpath(QFileInfo(book).path()));
    testsupport::writeFile(book, kGenesis.substr(0, kGenesis.find("\\c 3")));
    QStringList said;
    runOpening({QFileInfo(book).path()}, said);
    QVERIFY2(said.contains(QStringLiteral("error box: The Bible text is open, but some of its books lack chapters:")),
             qPrintable(said.join(QLatin1Char('\n'))));
    QVERIFY2(said.contains(QStringLiteral("title: Tevorin of the Bible \u2014 ") + kBibleName),
             qPrintable(said.join(QLatin1Char('\n'))));
}

TEVORIN_TEST_MAIN(TestTextPaths)
#include "tst_textpaths.moc"
