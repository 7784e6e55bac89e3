#include "placement.h"

#include "application.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace platform {

namespace {

// Places its window at the centre of the screen on every show that the
// program asks for; a window the user restores keeps its place.
class ScreenCentre : public QObject {
public:
    explicit ScreenCentre(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) {
            if (const QScreen *screen = m_window->screen()) {
                const QRect area = screen->availableGeometry();
                const QSize size = m_window->size();
                m_window->setGeometry(QRect(area.left() + (area.width() - size.width()) / 2,
                                            area.top() + (area.height() - size.height()) / 2, size.width(),
                                            size.height()));
            }
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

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

void centreOnScreenWhenShown(QWidget *window)
{
    if (window)
        new ScreenCentre(window);
}

} // namespace platform
