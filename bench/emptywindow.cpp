// The floor for the start-up benchmark: an almost empty Qt Widgets window
// with the main window's title and size, shown as soon as the application
// exists. Whatever the viewer takes beyond this is its own start-up cost.

#include "constants.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(tevorin::kMainWindowTitle));
    // The main window's client area with its menu bar.
    window.resize(774, 674);
    window.show();
    return app.exec();
}
