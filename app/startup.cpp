#include "startup.h"

#include "about.h"
#include "application.h"
#include "constants.h"
#include "fonts.h"
#include "help.h"
#include "main.h"
#include "pages.h"
#include "resourcestore.h"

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

void createForms(platform::Application &app, std::future<tevorin::ConcordanceTexts> texts)
{
    app.createForm(Form1, std::move(texts));
    app.createForm(Form2);
    app.createForm(Form3);
}

StartupWorker::StartupWorker(const tevorin::ResourceStore &resources)
    : m_load(resources), m_texts(m_load.texts()), m_worker({platform::loadFontConfiguration, [this] { m_load.run(); }})
{}

std::future<tevorin::ConcordanceTexts> StartupWorker::texts()
{
    return std::move(m_texts);
}

int startTevorin(char *argv0, const tevorin::ResourceStore &resources)
{
    tevorin::keepLargeBuffersInHeap();
    // The worker reads the font configuration and loads the texts while the
    // application is initialised and the windows are built; the main
    // window's creation waits for the texts.
    std::optional<StartupWorker> worker(std::in_place, resources);
    setApplicationTitle();
    setDesktopEntry();
    int argc = 1;
    char *argv[] = {argv0, nullptr};
    platform::Application app(argc, argv);

    createForms(app, worker->texts());
    worker.reset();
    return app.run();
}
