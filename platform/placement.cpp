#include "placement.h"

#include "application.h"

#include <QWidget>

namespace platform {

void showWindow(QWidget *window)
{
    if (!window)
        return;
    if (!window->isVisible()) {
        Application *app = Application::instance();
        QWidget *main = app ? app->mainForm() : nullptr;
        if (main && main != window) {
            const QRect outer = main->frameGeometry();
            const QSize size = window->frameGeometry().size();
            window->move(outer.left() + (outer.width() - size.width()) / 2,
                         outer.top() + (outer.height() - size.height()) / 2);
        }
        window->show();
    }
    window->raise();
    window->activateWindow();
}

} // namespace platform
