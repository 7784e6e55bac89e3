/*
 * Runs the program's start-up on in-memory resources and checks the three windows it creates, from
 * loading the word list and the concordance to ending when the main window closes. init() refills
 * the store before each test and cleanup() drops the windows after it. The tests call
 * createAllForms() themselves, because some first have to damage the store or prepare an answer to
 * the error box. The windows are reached through the globals Form1, Form2 and Form3, which are set
 * once creation is done and null after the forms are destroyed.
 */
#include "about.h"
#include "application.h"
#include "bytelists.h"
#include "constants.h"
#include "filebytes.h"
#include "help.h"
#include "listbox.h"
#include "literalscan.h"
#include "main.h"
#include "resourcestore.h"
#include "support.h"
#include "windows.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <new>

using tevorin::MemoryResourceStore;
using tevorin::ResourceStore;

namespace {

// A store whose every lookup runs out of memory.
class ExhaustedStore : public ResourceStore {
protected:
    std::optional<tevorin::ResourceStream> find(const std::string &, const std::string &) const override
    {
        throw std::bad_alloc();
    }
};

// A handler that fails until told otherwise, bound as the windows bind theirs.
class FailingHandler : public QObject {
public:
    void Button1Click()
    {
        // Counted before the throw, so a failed click counts as well.
        ++clicks;
        if (fail)
            throw std::runtime_error("Something broke.");
    }
    bool fail = true;
    int clicks = 0;
};

// Follows the message in every error box. The message ends with exactly one full stop before it,
// added only where it has none.
const QString kBoxTail =
    QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");

platform::Application &app()
{
    // Dereferenced without a check, so the application object must exist before this is called.
    return *platform::Application::instance();
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void createsThreeHiddenWindowsOwnedByTheMainWindow();
    void formCreateLoadsBothListsAndListsEveryWord();
    void firstShowingFocusesTheWordListWithNothingSelected();
    void failedCreationShowsTheErrorBoxAndGoesOn_data();
    void failedCreationShowsTheErrorBoxAndGoesOn();
    void errorInAnEventHandlerReachesTheErrorBox();
    void menuCommandsShowTheSingleAboutAndHelpWindows();
    void okAndCloseBoxHideTheSecondaryWindows();
    void closingTheMainWindowEndsTheProgramWithWindowsOpen();

private:
    // Creates the windows by the program's start-up code on `store`.
    void createAllForms(const ResourceStore &store);
    void createAllForms() { createAllForms(m_store); }

    MemoryResourceStore m_store;
    std::unique_ptr<testsupport::Windows> m_windows;
};

void TestStartup::init()
{
    m_store = testsupport::devPairStore();
}

void TestStartup::cleanup()
{
    m_windows.reset();
}

void TestStartup::createAllForms(const ResourceStore &store)
{
    m_windows = std::make_unique<testsupport::Windows>(store);
}

void TestStartup::createsThreeHiddenWindowsOwnedByTheMainWindow()
{
    createAllForms();
    QVERIFY(Form1 && Form2 && Form3);
    QCOMPARE(app().mainForm(), Form1);
    QVERIFY(!Form1->isVisible());
    QVERIFY(!Form2->isVisible());
    QVERIFY(!Form3->isVisible());
    QCOMPARE(Form2->parentWidget(), Form1);
    QCOMPARE(Form3->parentWidget(), Form1);
    QCOMPARE(Form1->windowTitle(), QString::fromUtf8(tevorin::kMainWindowTitle));

    // Destroying the forms also clears the three globals. cleanup() still runs after this and has
    // to cope with forms that are already gone.
    app().destroyForms();
    QVERIFY(!Form1 && !Form2 && !Form3);
}

void TestStartup::formCreateLoadsBothListsAndListsEveryWord()
{
    createAllForms();
    const std::vector<std::string> expectedWords =
        testsupport::literalSplit(m_store.open(tevorin::kListResource, tevorin::kTextType).bytes());
    const std::vector<std::string> expectedConc =
        testsupport::literalSplit(m_store.open(tevorin::kConcResource, tevorin::kTextType).bytes());

    QCOMPARE(testsupport::byteArrays(Form1->words()), testsupport::byteArrays(expectedWords));
    QCOMPARE(testsupport::byteArrays(Form1->concordance()), testsupport::byteArrays(expectedConc));
    const platform::ListBoxItems &items = Form1->ListBox1->items();
    QCOMPARE(items.count(), expectedWords.size());
    for (std::size_t i = 0; i < expectedWords.size(); ++i)
        QCOMPARE(items.at(i), expectedWords[i]);
    // A fixed word from the end of the list, so that losing the last line does not go unnoticed
    // even if the expected words were split with the same loss.
    QCOMPARE(std::string_view(items.at(items.count() - 1)), std::string_view("ឫស្សី"));
    QCOMPARE(Form1->ListBox1->itemIndex(), -1);
    QCOMPARE(Form1->Memo1->toPlainText(), QString());
}

void TestStartup::firstShowingFocusesTheWordListWithNothingSelected()
{
    createAllForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->ListBox1));
    QCOMPARE(Form1->ListBox1->selectedText(), std::string());
    QVERIFY(!Form2->isVisible());
    QVERIFY(!Form3->isVisible());
}

void TestStartup::failedCreationShowsTheErrorBoxAndGoesOn_data()
{
    // The resource to take out of the store. An empty name selects the store that runs out of
    // memory instead.
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("message");
    // True only when Conc is missing: the words are loaded first, so they are already there when
    // the concordance fails.
    QTest::addColumn<bool>("wordsLoaded");
    QTest::newRow("List missing") << QString(tevorin::kListResource) << R"(Resource "List" not found)" << false;
    QTest::newRow("Conc missing") << QString(tevorin::kConcResource) << R"(Resource "Conc" not found)" << true;
    QTest::newRow("out of memory") << ""
                                   << "Out of memory" << false;
}

void TestStartup::failedCreationShowsTheErrorBoxAndGoesOn()
{
    QFETCH(QString, missing);
    QFETCH(QString, message);
    QFETCH(bool, wordsLoaded);

    ExhaustedStore exhausted;
    if (!missing.isEmpty())
        m_store.remove(tevorin::kTextType, missing.toStdString());

    // Prepared before the windows are created, because the box appears during their creation and
    // needs an answer for it to go on.
    auto box = testsupport::answerNextErrorBox(QMessageBox::Ok);
    // The two stores have different types, so one is cast to the common base. The other then
    // converts to it too, and the result is a reference, not a copy.
    createAllForms(missing.isEmpty() ? static_cast<const ResourceStore &>(exhausted) : m_store);

    QVERIFY(box->shown);
    QCOMPARE(box->caption, QStringLiteral("Tevorin"));
    QCOMPARE(box->icon, QMessageBox::Critical);
    QCOMPARE(box->buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box->text, message + QLatin1Char('.') + kBoxTail);

    // OK: the window is finished as far as the handler got, and start-up goes on.
    QVERIFY(Form1 && Form2 && Form3);
    QCOMPARE(Form1->words().empty(), !wordsLoaded);
    QVERIFY(Form1->concordance().empty());
    // Empty even when the words were loaded, because the list is filled only after both resources
    // have been read. The pane likewise still shows its initial text, where a successful start
    // leaves it empty.
    QCOMPARE(Form1->ListBox1->items().count(), std::size_t(0));
    QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Memo1"));
}

void TestStartup::errorInAnEventHandlerReachesTheErrorBox()
{
    createAllForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    // A child of the main window that lives on the stack. It is destroyed at the end of the test,
    // before cleanup() deletes the windows, and so removes itself from its parent in time.
    QPushButton failing(QStringLiteral("fail"), Form1);
    failing.show();
    FailingHandler handler;
    platform::Application::bindHandler(&failing, &QPushButton::clicked, &handler, &FailingHandler::Button1Click);
    bool clickFinished = false;
    // Connected after the handler, and Qt calls slots in the order of their connection. It is
    // reached only if the exception did not get out of the first one.
    connect(&failing, &QPushButton::clicked, this, [&] { clickFinished = true; });

    auto box = testsupport::answerNextErrorBox(QMessageBox::Ok);
    QTest::mouseClick(&failing, Qt::LeftButton);
    QVERIFY(box->shown);
    // The error stops at the handler: the button goes on with its click.
    QVERIFY(clickFinished);
    // A message that already ends with a full stop gets no second one.
    QCOMPARE(box->text, QStringLiteral("Something broke.") + kBoxTail);
    QVERIFY(Form1->isVisible());

    // After OK the program takes the next event as usual.
    handler.fail = false;
    QTest::mouseClick(&failing, Qt::LeftButton);
    QCOMPARE(handler.clicks, 2);
}

void TestStartup::menuCommandsShowTheSingleAboutAndHelpWindows()
{
    createAllForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    TForm2 *about = Form2;
    TForm3 *help = Form3;

    Form1->MenuItem3->trigger();
    QVERIFY(about->isVisible());
    // A second trigger must bring up the same window: the pointer is unchanged and the main window
    // still has one child of that type.
    Form1->MenuItem3->trigger();
    QCOMPARE(Form2, about);
    QCOMPARE(Form1->findChildren<TForm2 *>().size(), qsizetype(1));

    Form1->MenuItem2->trigger();
    QVERIFY(help->isVisible());
    QVERIFY(about->isVisible());
    QCOMPARE(Form1->findChildren<TForm3 *>().size(), qsizetype(1));
    QVERIFY(Form1->isVisible());
}

void TestStartup::okAndCloseBoxHideTheSecondaryWindows()
{
    createAllForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    for (QDialog *window : {static_cast<QDialog *>(Form2), static_cast<QDialog *>(Form3)}) {
        QAction *command = window == Form2 ? Form1->MenuItem3 : Form1->MenuItem2;
        QPushButton *ok = window == Form2 ? Form2->Button1 : Form3->Button1;

        command->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!window->isVisible());

        command->trigger();
        QVERIFY(window->isVisible());
        window->close(); // what the close box does
        QVERIFY(!window->isVisible());
        QVERIFY(Form1->isVisible());
    }
    // Both ways of closing only hide the window, so it still exists and the menu command can show
    // it again.
    QVERIFY(Form2 && Form3);
}

void TestStartup::closingTheMainWindowEndsTheProgramWithWindowsOpen()
{
    createAllForms();
    bool timedOut = false;
    // Once the program runs: About and Help open, then the main window closed.
    QTimer::singleShot(0, this, [] {
        // Fires on the first pass of the event loop that run() starts. A failed check leaves only
        // this function, so the main window would stay open and the watchdog would have to end the
        // program.
        Form1->MenuItem3->trigger();
        Form1->MenuItem2->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(Form2) && QTest::qWaitForWindowExposed(Form3));
        Form1->close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [&] {
        // quit() also ends the program with 0, so the exit code alone cannot tell a timeout from a
        // proper end. This flag does.
        timedOut = true;
        QCoreApplication::quit();
    });
    // Ten seconds, in milliseconds.
    watchdog.start(10000);

    QCOMPARE(app().run(), 0);
    QVERIFY(!timedOut);
    QVERIFY(!Form1 && !Form2 && !Form3);
}

TEVORIN_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
