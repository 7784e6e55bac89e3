// Renders the Help window's picture from the real main window.
//
//   drawhelp <output.png>
//
// The main window is built from its description with the program's own text
// resources and faces, a word is selected and its entry shown, and the
// picture is written as a 24-bit PNG. Run it on Qt's offscreen platform.

#include "application.h"
#include "concordancetexts.h"
#include "embeddedresources.h"
#include "helppainting.h"
#include "helpstaging.h"
#include "main.h"

#include <QImageWriter>

#include <cstdio>
#include <exception>
#include <future>
#include <memory>

int main(int argc, char *argv[])
{
    platform::Application::setTitle(QStringLiteral("Tevorin"));
    platform::Application app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawhelp <output.png>\n");
        return 2;
    }
    // Built by hand rather than through the application: a failure must end
    // the tool with a message, not wait in an error box.
    std::unique_ptr<TForm1> form;
    try {
        std::promise<tevorin::ConcordanceTexts> texts;
        texts.set_value(tevorin::loadConcordance(platform::embeddedResources()));
        form = std::make_unique<TForm1>(texts.get_future());
        form->FormCreate();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "drawhelp: %s\n", error.what());
        return 1;
    }
    pictures::stage(form.get());
    const QImage picture = pictures::render(form.get());

    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "png");
    if (!writer.write(picture)) {
        std::fprintf(stderr, "drawhelp: cannot write %s: %s\n", argv[1], qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
