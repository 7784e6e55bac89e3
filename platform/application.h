#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// The application object: carries the title, shows every error that escapes
// an event handler or a creation handler in the error box, creates the
// program's windows and ends the program when the main window closes.
class Application : public QApplication {
    Q_OBJECT
public:
    // Must be called before the application is constructed, so that
    // everything created afterwards carries it.
    static void setTitle(const QString &title);

    // Initialises the windowing: the built-in faces and the program's
    // resources are ready when it returns.
    Application(int &argc, char **argv);
    ~Application() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // Builds a window of class T from its description into `instance`, with
    // `handOver` for its constructor ahead of the owning window, then runs
    // its creation handler FormCreate() if the class has one. An error in
    // the handler is shown in the error box; OK keeps the window as the
    // handler left it. The first window created is the main window; the
    // others are owned by it, so they have no taskbar entry of their own.
    template <typename T, typename... HandOver>
    void createForm(T *&instance, HandOver &&...handOver);

    // Shows the main window, processes events until it is closed, then
    // destroys the windows. Returns the exit code, 0.
    int run();
    // Destroys the windows in the reverse order of their creation and clears
    // the variables that held them.
    void destroyForms();

    QWidget *mainForm() const { return m_mainForm; }
    static Application *instance();

    // Runs `handler` and shows any error that escapes it in the error box.
    static void guarded(const std::function<void()> &handler);

    // Binds the event `signal` of `sender` to the event handler `handler` of
    // `form`. An error that escapes the handler reaches the error box as the
    // handler returns: unwinding on through Qt, which cleans up nothing on
    // the way, would leak the event and leave the sending control half way
    // through its change.
    template <typename Sender, typename Signal, typename Form>
    static QMetaObject::Connection bindHandler(Sender *sender, Signal signal, Form *form, void (Form::*handler)());

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <typename T, typename = void>
    struct HasFormCreate : std::false_type {};
    template <typename T>
    struct HasFormCreate<T, std::void_t<decltype(std::declval<T &>().FormCreate())>> : std::true_type {};

    void adoptForm(QWidget *form, std::function<void()> forget);

    QPointer<QWidget> m_mainForm;
    struct OwnedForm {
        QWidget *form;
        std::function<void()> forget;
    };
    std::vector<OwnedForm> m_forms;
};

template <typename Sender, typename Signal, typename Form>
QMetaObject::Connection Application::bindHandler(Sender *sender, Signal signal, Form *form, void (Form::*handler)())
{
    return QObject::connect(sender, signal, form,
                            [form, handler] { guarded([form, handler] { (form->*handler)(); }); });
}

template <typename T, typename... HandOver>
void Application::createForm(T *&instance, HandOver &&...handOver)
{
    instance = new T(std::forward<HandOver>(handOver)..., m_mainForm);
    T *form = instance;
    adoptForm(form, [&instance] { instance = nullptr; });
    if constexpr (HasFormCreate<T>::value)
        guarded([form] { form->FormCreate(); });
}

} // namespace platform
