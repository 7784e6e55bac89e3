// What the reader set in the windows is kept in the reader's settings once
// the reader keeps a text, and comes back at the next start: the main
// window's place and size, the word list's width, the text size, the word
// last shown, and the places and sizes of the Verse and the counts window.
// With no text kept nothing of it is read or written. Runs on two offscreen
// monitors side by side (tests/data/two-monitors.json): "left", the primary,
// at 0, 0, 1024 × 768 and "right" at 1024, 0, 1280 × 1024.

#include "bookcountswindow.h"
#include "builder.h"
#include "bytelists.h"
#include "controlfont.h"
#include "format.h"
#include "kepttexts.h"
#include "listbox.h"
#include "main.h"
#include "memo.h"
#include "support.h"
#include "textlibrary.h"
#include "versewindow.h"
#include "windows.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <memory>

namespace {

// Two books, the word ពន្លឺ in both, so that its entry has verses and books.
std::vector<tevorin::SourceFile> fixtureBible()
{
    return {
        {"gen.usfm", "\\id GEN\n\\c 1\n\\p\n\\v 1 ពន្លឺ" ZW "ថ្ងៃ" ZW "រះ" ZW "លើ" ZW "ផែនដី\n"
                     "\\v 2 ទឹក" ZW "ហូរ" ZW "ក្រោម" ZW "ពន្លឺ" ZW "ខែ\n"},
        {"mat.usfm", "\\id MAT\n\\c 1\n\\p\n\\v 1 ពន្លឺ" ZW "ភ្លឺ" ZW "ចែង" ZW "ចាំង" ZW "ពេញ\n"},
    };
}

const char kWord[] = "ពន្លឺ";

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the main window's client area stands when nothing is kept: centred
// on the primary monitor.
QRect centredOnThePrimary(const QSize &size)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    return QRect(screen.left() + (screen.width() - size.width()) / 2,
                 screen.top() + (screen.height() - size.height()) / 2, size.width(), size.height());
}

// A click on the pane's `line`, then Enter there: the Verse window.
bool enterOnLine(int line)
{
    platform::Memo *pane = Form1->Memo1;
    const QTextBlock block = pane->document()->findBlockByNumber(line);
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, pane->cursorRect(QTextCursor(block)).center());
    if (pane->caretLine() != line)
        return false;
    QTest::keyClick(pane, Qt::Key_Return);
    return Form1->verseWindow() && Form1->verseWindow()->isVisible();
}

// Back to the main window, and Ctrl+B there: the counts window, shown. A
// window just shown becomes the active one once the window system says so.
QWidget *countsByBook()
{
    if (!QTest::qWaitFor([] {
            if (QApplication::activeWindow() != Form1)
                Form1->activateWindow();
            return QApplication::activeWindow() == Form1;
        }))
        return nullptr;
    QTest::keyClick(Form1, Qt::Key_B, Qt::ControlModifier);
    QWidget *counts = Form1->bookCountsWindow();
    return counts && QTest::qWaitForWindowExposed(counts) ? counts : nullptr;
}

} // namespace

class TestRemembered : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void restoredAfterARestartOnceATextIsKept();
    void maximisedComesBackMaximised();
    void nothingReadOrWrittenWithoutAKeptText_data();
    void nothingReadOrWrittenWithoutAKeptText();
    void notWrittenOnceTheReaderRemovedTheLastText();
    void aWindowOnARemovedScreenComesBackOnAPresentOne_data();
    void aWindowOnARemovedScreenComesBackOnAPresentOne();

private:
    // The program's windows, as start-up makes them with the reader's
    // settings and kept text in the temporary folder, the main window shown.
    void start();
    // The main window closed, as by its close box, the windows destroyed
    // and made again.
    void restart();
    // The reader keeps a text: the next start opens it.
    KeptTexts kept() const;
    void keepAText() const;
    // The word shown in the pane, with the window shown.
    void showTheWord();

    tevorin::MemoryResourceStore m_store;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_settings;
    std::unique_ptr<TextLibrary> m_library;
    std::unique_ptr<testsupport::Windows> m_windows;
};

void TestRemembered::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), qsizetype(2));
    const tevorin::BuiltPair built = tevorin::buildPair(tevorin::readScripture(fixtureBible()), {});
    m_store.add("TEXT", "LIST", built.list);
    m_store.add("TEXT", "CONC", built.conc);
    m_store.add("TEXT", "TEXT", built.text);
}

void TestRemembered::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_settings = m_folder->filePath(QStringLiteral("config/Tevorin.ini"));
}

void TestRemembered::cleanup()
{
    m_windows.reset();
    m_library.reset();
    m_folder.reset();
}

void TestRemembered::start()
{
    m_library = std::make_unique<TextLibrary>(m_store, kept());
    m_windows = std::make_unique<testsupport::Windows>(m_store, m_library.get());
    QVERIFY(testsupport::showMainWindow());
}

void TestRemembered::restart()
{
    Form1->close();
    QCoreApplication::processEvents();
    m_windows.reset();
    m_library.reset();
    start();
}

KeptTexts TestRemembered::kept() const
{
    return KeptTexts(m_folder->filePath(QStringLiteral("data")), m_settings);
}

void TestRemembered::keepAText() const
{
    const auto bytes = [this](const char *name) { return m_store.open(name, "TEXT").bytes(); };
    kept().keep(bytes("LIST"), bytes("CONC"), bytes("TEXT"),
                {QStringLiteral("ព្រះគម្ពីរ"), m_folder->filePath(QStringLiteral("books")), QString(), {}});
}

void TestRemembered::showTheWord()
{
    QVERIFY(testsupport::clickListedWord(kWord));
    QVERIFY(Form1->Memo1->toPlainText().startsWith(QString::fromUtf8(kWord)));
}

void TestRemembered::restoredAfterARestartOnceATextIsKept()
{
    keepAText();
    start();
    // The reader sets the windows up.
    const QRect mainWindow(60, 40, 900, 640);
    Form1->setGeometry(mainWindow);
    QTRY_COMPARE(Form1->geometry(), mainWindow);
    Form1->Splitter1->setSizes({260, Form1->Splitter1->width() - 260 - Form1->Splitter1->handleWidth()});
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    showTheWord();
    QVERIFY(enterOnLine(1));
    const QRect verseWindow(1200, 100, 640, 420);
    Form1->verseWindow()->setGeometry(verseWindow);
    QVERIFY(countsByBook());
    const QRect countsWindow(1500, 600, 360, 300);
    Form1->bookCountsWindow()->setGeometry(countsWindow);

    restart();
    QCOMPARE(Form1->geometry(), mainWindow);
    QCOMPARE(Form1->ListBox1->width(), 260);
    QCOMPARE(platform::fontSizeOf(Form1->ListBox1).size(), 13);
    QCOMPARE(platform::fontSizeOf(Form1->Memo1).size(), 13);
    // The word comes back once the window is up, its entry shown.
    QTRY_COMPARE(Form1->ListBox1->selectedText(), std::string(kWord));
    QVERIFY(Form1->Memo1->toPlainText().startsWith(QString::fromUtf8(kWord)));
    QCOMPARE(Form1->shownEntry().word(), std::string(kWord));
    QVERIFY(enterOnLine(1));
    QVERIFY(QTest::qWaitForWindowExposed(Form1->verseWindow()));
    QCOMPARE(Form1->verseWindow()->geometry(), verseWindow);
    QVERIFY(countsByBook());
    QCOMPARE(Form1->bookCountsWindow()->geometry(), countsWindow);
    // The text kept beside them stays.
    QCOMPARE(kept().list().texts.size(), std::size_t{1});
}

void TestRemembered::maximisedComesBackMaximised()
{
    keepAText();
    start();
    const QRect normal(80, 60, 880, 620);
    Form1->setGeometry(normal);
    QTRY_COMPARE(Form1->geometry(), normal);
    Form1->showMaximized();
    QTRY_VERIFY(Form1->isMaximized());

    restart();
    QTRY_VERIFY(Form1->isMaximized());
    // Made normal again, it takes the place it had before it was maximised.
    Form1->showNormal();
    QTRY_COMPARE(Form1->geometry(), normal);
}

void TestRemembered::nothingReadOrWrittenWithoutAKeptText_data()
{
    QTest::addColumn<bool>("settingsFile");
    QTest::newRow("no settings file") << false;
    QTest::newRow("settings of an earlier run, no text kept") << true;
}

void TestRemembered::nothingReadOrWrittenWithoutAKeptText()
{
    QFETCH(bool, settingsFile);
    if (settingsFile) {
        QSettings settings(m_settings, QSettings::IniFormat);
        settings.setValue(QStringLiteral("MainWindow/geometry"), QRect(60, 40, 900, 640));
        settings.setValue(QStringLiteral("MainWindow/listWidth"), 260);
        settings.setValue(QStringLiteral("MainWindow/textSize"), 14);
        settings.setValue(QStringLiteral("MainWindow/word"), QString::fromUtf8(kWord));
        settings.setValue(QStringLiteral("CountsWindow/geometry"), QRect(1500, 600, 360, 300));
    }
    const QByteArray before = fileBytes(m_settings);
    start();
    // The window as it always starts: 774 × 651 below the menu bar, centred,
    // the list 190 pixels wide, the text at 11 points, no word chosen.
    QCOMPARE(Form1->centralWidget()->size(), QSize(774, 651));
    QCOMPARE(Form1->geometry(), centredOnThePrimary(Form1->size()));
    QCOMPARE(Form1->ListBox1->width(), 190);
    QCOMPARE(platform::fontSizeOf(Form1->ListBox1).size(), 11);
    QCoreApplication::processEvents();
    QCOMPARE(Form1->ListBox1->itemIndex(), -1);
    QVERIFY(Form1->Memo1->toPlainText().isEmpty());

    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    showTheWord();
    QVERIFY(countsByBook());
    QCOMPARE(Form1->bookCountsWindow()->geometry().topLeft(),
             QPoint(Form1->geometry().left() + (Form1->width() - Form1->bookCountsWindow()->width()) / 2,
                    Form1->geometry().top() + (Form1->height() - Form1->bookCountsWindow()->height()) / 2));
    Form1->close();
    QCoreApplication::processEvents();
    QCOMPARE(QFile::exists(m_settings), settingsFile);
    QCOMPARE(fileBytes(m_settings), before);
}

void TestRemembered::notWrittenOnceTheReaderRemovedTheLastText()
{
    keepAText();
    start();
    const QRect mainWindow = Form1->geometry();
    Form1->setGeometry(mainWindow.translated(30, 20));
    // The reader's text shown, then removed: nothing is kept any more, and
    // nothing of the windows is written.
    QAction *text = nullptr;
    for (QAction *action : Form1->FileMenu->actions())
        if (action->text() == QStringLiteral("ព្រះគម្ពីរ"))
            text = action;
    QVERIFY(text);
    text->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_library->opening(), 30000);
    QVERIFY(Form1->RemoveTextAction->isEnabled());
    const auto box = testsupport::answerNextErrorBox(QMessageBox::Yes);
    Form1->RemoveTextAction->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_library->opening(), 30000);
    QVERIFY(box->shown);
    QVERIFY(!m_library->keepsAnyText());
    const QByteArray before = fileBytes(m_settings);
    Form1->close();
    QCoreApplication::processEvents();
    QCOMPARE(fileBytes(m_settings), before);
}

void TestRemembered::aWindowOnARemovedScreenComesBackOnAPresentOne_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QRect>("expected"); // null: centred on the primary monitor

    QTest::newRow("main window on the right monitor")
        << "MainWindow" << QRect(1100, 50, 900, 640) << QRect(1100, 50, 900, 640);
    QTest::newRow("main window on a third monitor, since removed")
        << "MainWindow" << QRect(2400, 100, 900, 640) << QRect();
    QTest::newRow("main window above the monitors") << "MainWindow" << QRect(100, -900, 900, 640) << QRect();
    QTest::newRow("counts window on the right monitor")
        << "CountsWindow" << QRect(1500, 600, 360, 300) << QRect(1500, 600, 360, 300);
    QTest::newRow("counts window on a monitor since removed, left of the others")
        << "CountsWindow" << QRect(-1500, 200, 360, 300) << QRect();
}

void TestRemembered::aWindowOnARemovedScreenComesBackOnAPresentOne()
{
    QFETCH(QString, window);
    QFETCH(QRect, saved);
    QFETCH(QRect, expected);
    keepAText();
    QSettings(m_settings, QSettings::IniFormat).setValue(window + QStringLiteral("/geometry"), saved);
    start();
    QWidget *shown = Form1;
    if (window == QLatin1String("CountsWindow")) {
        showTheWord();
        shown = countsByBook();
        QVERIFY(shown);
    }
    QCOMPARE(shown->geometry(), expected.isNull() ? centredOnThePrimary(saved.size()) : expected);
    QVERIFY(QGuiApplication::screenAt(shown->geometry().center()));
}

TEVORIN_TEST_MAIN(TestRemembered)
#include "tst_remembered.moc"
