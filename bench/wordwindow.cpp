// A third floor for the start-up benchmark: the empty window with one word of
// text in the platform's default face, laid out before the window is shown,
// as any window with a caption or a menu is. The system's font configuration
// is read on a second thread, as the viewer reads it. Against the empty
// window it shows what Qt takes to show any text at all.

#include "constants.h"
#include "fonts.h"

#include <QApplication>
#include <QLabel>

#include <thread>

int main(int argc, char *argv[])
{
    std::thread fontConfiguration(platform::loadFontConfiguration);
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Tevorin"));
    window.setWindowTitle(QString::fromUtf8(tevorin::kMainWindowTitle));
    window.resize(774, 674);
    fontConfiguration.join();
    // The size hint lays the word out, and so loads its face.
    window.setMinimumSize(window.minimumSizeHint());
    window.show();
    return app.exec();
}
