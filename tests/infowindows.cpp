/*
 * Loads the development texts into a memory store, makes it current and creates the forms over it,
 * then undoes this in reverse. Qt Test calls init and cleanup around each test function, so no
 * window state carries over. The free functions show or inspect the live windows.
 */
#include "filebytes.h"
#include "infowindows.h"

#include "about.h"
#include "application.h"
#include "help.h"
#include "main.h"
#include "support.h"

#include <QImage>
#include <QTest>

namespace testsupport {

Windows::Windows()
{
    m_store.add("TEXT", "LIST", tevorin::readFile(TEVORIN_DEV_LIST));
    m_store.add("TEXT", "CONC", tevorin::readFile(TEVORIN_DEV_CONC));
    tevorin::ResourceStore::setCurrent(&m_store);
    platform::Application *app = platform::Application::instance();
    app->createForm(Form1);
    app->createForm(Form2);
    app->createForm(Form3);
}

Windows::~Windows()
{
    // The forms go while their store is still current; m_store itself dies only after this body.
    platform::Application::instance()->destroyForms();
    tevorin::ResourceStore::setCurrent(nullptr);
}

void WindowsTest::init()
{
    m_windows = std::make_unique<Windows>();
}

void WindowsTest::cleanup()
{
    // Without this, the next init would build new windows before the old destructor ran, which
    // would then destroy the new forms and clear the current store.
    m_windows.reset();
}

bool showMainWindow()
{
    Form1->show();
    return QTest::qWaitForWindowActive(Form1);
}

bool isModelessWithCloseBoxOnly(const QWidget *window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    return window->windowType() == Qt::Dialog && window->windowModality() == Qt::NonModal
           && flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowSystemMenuHint)
           && flags.testFlag(Qt::WindowCloseButtonHint) && !flags.testFlag(Qt::WindowMinimizeButtonHint)
           && !flags.testFlag(Qt::WindowMaximizeButtonHint) && !flags.testFlag(Qt::WindowContextHelpButtonHint);
}

bool isTransparent(QWidget *control)
{
    control->ensurePolished();
    QImage canvas(control->size(), QImage::Format_ARGB32);
    canvas.fill(Qt::red);
    // Empty flags drop the defaults, which would draw the window background and the children.
    control->render(&canvas, QPoint(), QRegion(), QWidget::RenderFlags());
    const QPoint corners[] = {
        {0, 0}, {canvas.width() - 1, 0}, {0, canvas.height() - 1}, {canvas.width() - 1, canvas.height() - 1}};
    for (const QPoint &corner : corners) {
        if (canvas.pixel(corner) != QColor(Qt::red).rgb())
            return false;
    }
    return true;
}

} // namespace testsupport
