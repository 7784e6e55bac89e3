#include "startup.h"

#include "about.h"
#include "application.h"
#include "desktopentry.h"
#include "help.h"
#include "main.h"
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

int startTevorin(char *argv0, const tevorin::ResourceStore &resources)
{
    setApplicationTitle();
    setDesktopEntry();
    int argc = 1;
    char *argv[] = {argv0, nullptr};
    platform::Application app(argc, argv);
    tevorin::ResourceStore::setCurrent(&resources);

    createForms(app);
    const int exitCode = app.run();

    tevorin::ResourceStore::setCurrent(nullptr);
    return exitCode;
}
