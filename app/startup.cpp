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

TextPreloads::TextPreloads(const tevorin::ResourceStore &resources)
    : TextPreload(resources,
                  {{tevorin::kListResource, tevorin::kTextType}, {tevorin::kConcResource, tevorin::kTextType}},
                  platform::loadFontConfiguration)
{}

int startTevorin(char *argv0, const tevorin::ResourceStore &resources)
{
    tevorin::keepLargeBuffersInHeap();
    // The text resources load while the application is initialised and the
    // windows are built; the main window's creation waits for them.
    std::optional<TextPreloads> preloads(std::in_place, resources);
    setApplicationTitle();
    setDesktopEntry();
    int argc = 1;
    char *argv[] = {argv0, nullptr};
    platform::Application app(argc, argv);
    tevorin::ResourceStore::setCurrent(&resources);

    createForms(app);
    preloads.reset();
    const int exitCode = app.run();

    tevorin::ResourceStore::setCurrent(nullptr);
    return exitCode;
}
