#include "support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <fstream>
#include <sstream>
#include <stdexcept>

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
        timer->deleteLater();
        timer->stop();
        box->button(button)->click();
    });
    timer->start();
    return seen;
}

std::string readFile(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

tevorin::MemoryResourceStore devPairStore()
{
    tevorin::MemoryResourceStore store;
    store.add("TEXT", "LIST", readFile(TEVORIN_DEV_LIST));
    store.add("TEXT", "CONC", readFile(TEVORIN_DEV_CONC));
    return store;
}

} // namespace testsupport
