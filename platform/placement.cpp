/*
 * Works out where secondary windows and one kind of anchored control go, and applies it. The
 * rectangle functions at the top compute from their arguments alone; placementFor and the
 * one-argument onAPresentScreen feed them the live screens. showWindow and showWindowAt share one
 * show routine, which asks for a position only while the window is hidden. The two event filters
 * instead react to later resize and show events, and each belongs to the widget it moves, so it is
 * deleted with it.
 */
#include "placement.h"

#include "application.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace platform {

QPoint centredOver(const QRect &owner, const QSize &size)
{
    // div: integer division, as the window system's own placement does it.
    return {owner.left() + (owner.width() - size.width()) / 2, owner.top() + (owner.height() - size.height()) / 2};
}

QPoint onActiveMonitor(QPoint topLeft, const QSize &size, const QRect &monitorAtPoint, const QRect &activeMonitor,
                       const QRect &activeWorkArea)
{
    // Equal geometries mean the same monitor, and the point is then returned without being kept
    // inside the work area.
    if (monitorAtPoint == activeMonitor)
        return topLeft;
    if (!monitorAtPoint.isNull())
        topLeft += activeMonitor.topLeft() - monitorAtPoint.topLeft();
    // QRect::right() is left + width - 1, hence the + 1. In a work area from 0 to 1919, a window
    // 800 wide at x = 1500 moves to 1120. The outer max makes the left edge win when the window is
    // too wide.
    const int x = std::max(std::min(topLeft.x(), activeWorkArea.right() + 1 - size.width()), activeWorkArea.left());
    const int y = std::max(std::min(topLeft.y(), activeWorkArea.bottom() + 1 - size.height()), activeWorkArea.top());
    return {x, y};
}

QRect onAPresentScreen(const QRect &saved, const QList<QRect> &workAreas, const QRect &primary)
{
    const QPoint topMiddle(saved.center().x(), saved.top());
    const QRect *area = &primary;
    bool onScreen = false;
    for (const QRect &workArea : workAreas) {
        // These are work areas, so a point under a reserved panel counts as on no screen.
        if (workArea.contains(topMiddle)) {
            area = &workArea;
            onScreen = true;
            break;
        }
    }
    // Shrinking comes first, so that the limits below can keep both opposite edges inside the
    // area.
    const QSize size = saved.size().boundedTo(area->size());
    if (!onScreen)
        return QRect(centredOver(*area, size), size);
    const int x = std::max(std::min(saved.left(), area->right() + 1 - size.width()), area->left());
    const int y = std::max(std::min(saved.top(), area->bottom() + 1 - size.height()), area->top());
    return QRect(QPoint(x, y), size);
}

QRect onAPresentScreen(const QRect &saved)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return saved;
    QList<QRect> workAreas;
    for (const QScreen *screen : QGuiApplication::screens())
        workAreas.append(screen->availableGeometry());
    return onAPresentScreen(saved, workAreas, primary->availableGeometry());
}

namespace {

QPoint placementFor(QWidget *window, QWidget *main)
{
    const QSize size = window->size();
    QPoint topLeft = centredOver(main->geometry(), size);
    if (QGuiApplication::screens().size() < 2)
        return topLeft;
    QWidget *active = QApplication::activeWindow();
    // activeWindow() is null while no window of this application has the focus; the main window's
    // screen then stands in.
    QScreen *activeScreen = (active ? active : main)->screen();
    if (!activeScreen)
        return topLeft;
    QScreen *atPoint = QGuiApplication::screenAt(topLeft);
    return onActiveMonitor(topLeft, size, atPoint ? atPoint->geometry() : QRect(), activeScreen->geometry(),
                           activeScreen->availableGeometry());
}

// Keeps a control's vertical centre at a fixed fraction of its parent's
// height and its horizontal margins as laid out.
class LeftRightAnchor : public QObject {
public:
    LeftRightAnchor(QWidget *control, const QSize &designParentSize)
        : QObject(control), m_control(control), m_design(control->geometry()), m_designParent(designParentSize)
    {
        // The size is applied at once as well, since the parent may already differ from the design
        // size.
        control->parentWidget()->installEventFilter(this);
        follow(control->parentWidget()->size());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == m_control->parentWidget())
            follow(m_control->parentWidget()->size());
        return false;
    }

private:
    void follow(const QSize &parent)
    {
        if (m_designParent.height() <= 0)
            return;
        // Computed from the design geometry each time, so rounding does not build up over many
        // resizes. A control with top 10 and height 20, designed for a parent 100 high, has its
        // centre at 20; at 200 high the centre is 40 and the top 30.
        const double centre = (m_design.top() + m_design.height() / 2.0) * parent.height() / m_designParent.height();
        const int top = static_cast<int>(std::lround(centre - m_design.height() / 2.0));
        const int width = std::max(0, m_design.width() + parent.width() - m_designParent.width());
        m_control->setGeometry(m_design.left(), top, width, m_design.height());
    }

    QWidget *m_control;
    const QRect m_design;
    const QSize m_designParent;
};

// Places its window at the centre of the screen on every show that the
// program asks for; a window the user restores keeps its place.
class ScreenCentre : public QObject {
public:
    explicit ScreenCentre(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A spontaneous show comes from the window system, such as a restore from minimized.
        // Others arrive just before the window appears, and after any geometry set ahead of
        // show(), which this centring therefore overrides.
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) {
            if (const QScreen *screen = m_window->screen())
                m_window->setGeometry(
                    QRect(centredOver(screen->availableGeometry(), m_window->size()), m_window->size()));
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

namespace {

// Shows a secondary window, placing it first where `place` says, if it says,
// when it is hidden.
void show(QWidget *window, const std::function<std::optional<QRect>()> &place)
{
    if (!window)
        return;
    if (!window->isVisible()) {
        if (const std::optional<QRect> geometry = place())
            window->setGeometry(*geometry);
        window->show();
    }
    window->raise();
    window->activateWindow();
}

} // namespace

void showWindow(QWidget *window)
{
    show(window, [window]() -> std::optional<QRect> {
        Application *app = Application::instance();
        QWidget *main = app ? app->mainForm() : nullptr;
        // The main window itself, or any window while there is no main one, is shown without being
        // moved.
        if (main && main != window)
            return QRect(placementFor(window, main), window->size());
        return std::nullopt;
    });
}

void showWindowAt(QWidget *window, const QRect &geometry)
{
    show(window, [geometry] { return std::optional<QRect>(geometry); });
}

void setCloseBoxOnly(QWidget *window)
{
    // CustomizeWindowHint drops the default title bar hints, leaving just those listed.
    // setWindowFlags() hides a visible window, so call this before showing it.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
}

void anchorLeftRightOnly(QWidget *control, const QSize &designParentSize)
{
    // The anchor takes the control's current geometry as the design, so call this while the
    // control is still laid out for `designParentSize`.
    if (control && control->parentWidget())
        new LeftRightAnchor(control, designParentSize);
}

void centreOnScreenWhenShown(QWidget *window)
{
    if (window)
        new ScreenCentre(window);
}

} // namespace platform
