/*
 * Helpers the tests share: a timer that polls for a modal message box and answers it while the
 * caller is still blocked in it, a routine that sends text as key events, and a resource store
 * built from the development files.
 */
#include "support.h"

#include "constants.h"
#include "filebytes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

namespace testsupport {

std::shared_ptr<ErrorBoxSeen> answerNextErrorBox(QMessageBox::StandardButton button)
{
    auto seen = std::make_shared<ErrorBoxSeen>();
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, seen, button] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen->shown = true;
        seen->caption = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        // Stopping before the click keeps this lambda from firing again if the click leads to a
        // nested event loop with another box; deleteLater only acts once control is back in an
        // event loop.
        timer->deleteLater();
        timer->stop();
        box->button(button)->click();
    });
    timer->start();
    return seen;
}

void typeText(QWidget *widget, const QString &text)
{
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
}

tevorin::MemoryResourceStore devPairStore()
{
    tevorin::MemoryResourceStore store;
    store.add(tevorin::kTextType, tevorin::kListResource, tevorin::readFile(TEVORIN_DEV_LIST));
    store.add(tevorin::kTextType, tevorin::kConcResource, tevorin::readFile(TEVORIN_DEV_CONC));
    return store;
}

} // namespace testsupport
