#include "startup.h"

#include "about.h"
#include "commandline.h"
#include "application.h"
#include "constants.h"
#include "fonts.h"
#include "help.h"
#include "main.h"
#include "pagedmemory.h"
#include "resourcestore.h"
#include "textlibrary.h"

#include <QMessageBox>
#include <QTimer>

#include <clocale>
#include <optional>
#include <utility>

void setApplicationTitle()
{
    platform::Application::setTitle(QStringLiteral("Tevorin"));
}

void setDesktopEntry()
{
    QGuiApplication::setDesktopFileName(QString::fromUtf8(tevorin::kDesktopEntry));
}

void createForms(platform::Application &app, std::future<tevorin::ConcordanceTexts> texts, TextLibrary *library)
{
    app.createForm(Form1, std::move(texts), library);
    app.createForm(Form2);
    app.createForm(Form3);
}

StartupWorker::StartupWorker(std::function<tevorin::ConcordanceTexts()> load)
    : m_load(std::move(load)), m_worker({platform::loadFontConfiguration, [this] {
                                             if (m_load)
                                                 m_loaded.set_value(m_load());
                                         }})
{}

StartupWorker::StartupWorker(const tevorin::ResourceStore &resources)
    : StartupWorker([&resources] { return tevorin::loadConcordanceCarryingFailure(resources); })
{}

std::future<tevorin::ConcordanceTexts> StartupWorker::texts()
{
    return m_loaded.get_future();
}

namespace {

QStringList arguments(int argc, char *argv[])
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.push_back(QString::fromLocal8Bit(argv[i]));
    return list;
}

std::future<tevorin::ConcordanceTexts> ready(tevorin::ConcordanceTexts texts)
{
    std::promise<tevorin::ConcordanceTexts> promise;
    promise.set_value(std::move(texts));
    return promise.get_future();
}

} // namespace

int startTevorin(int argc, char *argv[], const tevorin::ResourceStore &resources)
{
    // The locale the application object would set, set before any thread
    // starts: the workers below run while the application is made, and
    // setting it again there, to the same, changes nothing they read.
    std::setlocale(LC_ALL, "");
    tevorin::keepLargeBuffersInHeap();
    // What opening a text takes goes back to the system once it is shown.
    tevorin::shareOneHeap();
    int exitCode = -1;
    const QStringList commandLine = arguments(argc, argv);
    const CommandLine line = parseCommandLine(commandLine, exitCode);
    if (exitCode >= 0)
        return exitCode;
    setApplicationTitle();
    setDesktopEntry();
    TextLibrary library(resources, KeptTexts::ofUser());
    // A text named by --text must be kept before anything is shown.
    if (!line.text.isEmpty()) {
        library.listKept();
        if (!library.keptText(line.text)) {
            QStringList kept;
            for (const KeptTexts::Text &text : library.keptTexts())
                kept.push_back(text.label);
            return refuseUnknownText(commandLine, line.text, kept);
        }
    }
    // What start-up opens when no path is named, or when the paths cannot be
    // opened: the text shown last, the one --text names or the built-in
    // concordance.
    const auto startTexts = [&library, &line] { return library.loadStartTexts(line.builtIn, line.text); };
    // The worker reads the font configuration and loads the texts while the
    // application is initialised and the windows are built; the main
    // window's creation waits for the texts.
    std::optional<StartupWorker> worker;
    if (line.paths.isEmpty())
        worker.emplace(startTexts);
    else
        worker.emplace();
    // The paths are opened while the application is set up.
    library.openAtStart(line.paths);
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    platform::Application app(qtArgc, qtArgv);

    std::future<tevorin::ConcordanceTexts> texts;
    if (line.paths.isEmpty()) {
        texts = worker->texts();
    } else {
        // A fault is told before the window shows what it would have shown
        // without the paths.
        std::optional<tevorin::ConcordanceTexts> opened;
        library.listKept();
        library.openAndWait(line.paths, nullptr, [&opened](tevorin::ConcordanceTexts t) { opened = std::move(t); });
        texts = ready(opened ? std::move(*opened) : startTexts());
    }
    createForms(app, std::move(texts), &library);
    worker.reset();
    // The main window has taken the texts over; the library what it has to
    // tell with them.
    const QString notice = library.takeNotice();
    if (!notice.isEmpty())
        QMessageBox::warning(nullptr, QCoreApplication::applicationName(), notice);
    // What a text opened from the command line lacks, once the event loop
    // has shown it.
    QTimer::singleShot(0, &library, [&library] { library.showNotice(Form1); });
    return app.run();
}
