#include "startup.h"

#include "about.h"
#include "application.h"
#include "help.h"
#include "main.h"
#include "resourcestore.h"

namespace tevorin {

int startTevorin(char *argv0, const ResourceStore &resources)
{
    platform::Application::setTitle(QStringLiteral("Tevorin"));
    int argc = 1;
    char *argv[] = {argv0, nullptr};
    platform::Application app(argc, argv);
    ResourceStore::setCurrent(&resources);

    app.createForm(Form1);
    app.createForm(Form2);
    app.createForm(Form3);
    const int exitCode = app.run();

    ResourceStore::setCurrent(nullptr);
    return exitCode;
}

} // namespace tevorin
