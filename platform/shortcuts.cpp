#include "shortcuts.h"

#include <QWheelEvent>
#include <QWidget>

namespace platform {

void CtrlWheel::watch(QWidget *control)
{
    // The wheel reaches the viewport or scroll bar under the pointer first.
    // Filters run latest installed first, so this one runs before the filter
    // by which a scroll area handles its viewport's events.
    const QList<QWidget *> inside = control->findChildren<QWidget *>();
    for (QWidget *widget : inside)
        widget->installEventFilter(this);
    control->installEventFilter(this);
}

bool CtrlWheel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (!wheel->modifiers().testFlag(Qt::ControlModifier)) {
        m_partial = 0;
        return false;
    }
    if (wheel->phase() == Qt::ScrollBegin)
        m_partial = 0;
    // Only the vertical turn counts; a sideways one is taken all the same, so
    // that Ctrl never scrolls these controls.
    const int delta = wheel->angleDelta().y();
    if ((delta > 0 && m_partial < 0) || (delta < 0 && m_partial > 0))
        m_partial = 0;
    const long long turned = static_cast<long long>(m_partial) + delta;
    const long long notches = turned / kNotch;
    m_partial = static_cast<int>(turned - notches * kNotch);
    for (long long i = 0; i < notches; ++i)
        emit turnedUp();
    for (long long i = 0; i > notches; --i)
        emit turnedDown();
    wheel->accept();
    return true;
}

} // namespace platform
