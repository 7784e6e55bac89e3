#include "application.h"

#include "errorbox.h"
#include "fonts.h"
#include "programicon.h"

#include <QCloseEvent>
#include <QMetaObject>

namespace platform {

void Application::setTitle(const QString &title)
{
    // The application name, not a display name: Qt would append a display
    // name to every window caption.
    QCoreApplication::setApplicationName(title);
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // The program ends when its main window closes, whatever else is open.
    setQuitOnLastWindowClosed(false);
    // Without the built-in face Khmer falls back to whatever face the system
    // offers, if any: the program still works, but the user should know why
    // its text looks wrong.
    for (const QString &face : registerBuiltInFaces())
        qWarning("%s: cannot register the built-in face %s; Khmer text is shown in a substitute face",
                 qPrintable(applicationName()), qPrintable(face));
    // The program icon: every window without an icon of its own wears it.
    const QIcon icon = programIcon();
    if (!icon.isNull())
        setWindowIcon(icon);
}

Application::~Application() = default;

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showErrorBox(errorMessage(std::current_exception()));
        return false;
    }
}

void Application::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        showErrorBox(errorMessage(std::current_exception()));
    }
}

void Application::adoptForm(QWidget *form, std::function<void()> forget)
{
    if (!m_mainForm) {
        m_mainForm = form;
        form->installEventFilter(this);
    }
    m_forms.push_back({form, std::move(forget)});
}

bool Application::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mainForm && event->type() == QEvent::Close) {
        // Whether the close goes through is only known after the window has
        // handled it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_mainForm && !m_mainForm->isVisible())
                    quit();
            },
            Qt::QueuedConnection);
    }
    return QApplication::eventFilter(watched, event);
}

int Application::run()
{
    if (m_mainForm) {
        m_mainForm->show();
        m_mainForm->raise();
        m_mainForm->activateWindow();
        exec();
    }
    destroyForms();
    return 0;
}

void Application::destroyForms()
{
    while (!m_forms.empty()) {
        OwnedForm owned = std::move(m_forms.back());
        m_forms.pop_back();
        delete owned.form;
        owned.forget();
    }
    m_mainForm = nullptr;
}

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

} // namespace platform
