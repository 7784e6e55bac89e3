#include "startup.h"

#include "about.h"
#include "application.h"
#include "desktopentry.h"
#include "help.h"
#include "main.h"
#include "preload.h"
#include "resourcestore.h"

void setApplicationTitle()
{
    platform::Application::setTitle(QStringLiteral("Tevorin"));
}

void setDesktopEntry()
{
    QGuiApplication::setDesktopFileName(QString::fromUtf8(tevorin::kDesktopEntry));
}

void createForms(platform::Application &app)
{
    app.createForm(Form1);
    app.createForm(Form2);
    app.createForm(Form3);
}

std::unique_ptr<tevorin::ConcordancePreload> preloadConcordance(const tevorin::ResourceStore &resources)
{
    return std::make_unique<tevorin::ConcordancePreload>(resources, "Conc", "TEXT");
}

int startTevorin(char *argv0, const tevorin::ResourceStore &resources)
{
    // The concordance text loads while the application is initialised and the
    // windows are built; the main window's creation waits for it.
    std::unique_ptr<tevorin::ConcordancePreload> preload = preloadConcordance(resources);
    setApplicationTitle();
    setDesktopEntry();
    int argc = 1;
    char *argv[] = {argv0, nullptr};
    platform::Application app(argc, argv);
    tevorin::ResourceStore::setCurrent(&resources);

    createForms(app);
    preload.reset();
    const int exitCode = app.run();

    tevorin::ResourceStore::setCurrent(nullptr);
    return exitCode;
}
