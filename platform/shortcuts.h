#pragma once

#include "application.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QShortcut>

#include <initializer_list>

class QWidget;

namespace platform {

// Turns the mouse wheel, turned with Ctrl held over the watched controls, into
// commands: turnedUp() for each whole notch away from the user, turnedDown()
// for each whole notch towards the user. Such a turn is taken from the
// controls, so they neither scroll nor zoom by themselves; without Ctrl the
// wheel reaches them as usual.
//
// Fine-grained wheels and touchpads report fractions of a notch. The
// fractions add up until they make a whole notch; what is left over counts
// towards the next one. The count starts afresh when the wheel reverses, when
// a touchpad gesture begins, and when the wheel turns without Ctrl.
class CtrlWheel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Watches `control` and every widget inside it (viewport, scroll bars).
    void watch(QWidget *control);

    // One notch of a standard wheel, in the units of QWheelEvent::angleDelta().
    static constexpr int kNotch = 120;

signals:
    void turnedUp();
    void turnedDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_partial = 0;
};

// One row of a key table: the keys that run one event handler of `Form`.
template <typename Form>
struct KeyCommand {
    QList<QKeySequence> keys;
    void (Form::*handler)();
};

// Binds each row of `table` to a shortcut of `where` in `context`: with
// Qt::WindowShortcut the keys work while the window of `where` is active, with
// Qt::WidgetShortcut while `where` has the focus. The handler runs as every
// event handler does, an error that escapes it going to the error box.
template <typename Form>
void bindKeys(QWidget *where, Qt::ShortcutContext context, Form *form, std::initializer_list<KeyCommand<Form>> table)
{
    for (const KeyCommand<Form> &row : table) {
        auto *shortcut = new QShortcut(where);
        shortcut->setKeys(row.keys);
        shortcut->setContext(context);
        Application::bindHandler(shortcut, &QShortcut::activated, form, row.handler);
    }
}

} // namespace platform
