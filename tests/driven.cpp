// The program, started whole and driven from inside by a scenario named on
// its command line, so that a test can watch a real process end. It prints
// what it saw, one marker a line.

#include "about.h"
#include "embeddedresources.h"
#include "help.h"
#include "main.h"
#include "resourcestore.h"
#include "startup.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTimer>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

std::string g_scenario;
bool g_acted = false;

void say(const char *marker)
{
    std::printf("%s\n", marker);
    std::fflush(stdout);
}

bool answerErrorBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return false;
    say("error box");
    const bool ok = g_scenario == "ok-at-startup";
    box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
    return true;
}

void act()
{
    if (answerErrorBox() || g_acted || !Form1 || !Form1->isVisible())
        return;
    g_acted = true;
    say("shown");
    if (g_scenario == "close" || g_scenario == "ok-at-startup") {
        Form1->close();
    } else if (g_scenario == "close-with-windows-open") {
        Form1->MenuItem3->trigger();
        Form1->MenuItem2->trigger();
        if (Form2->isVisible() && Form3->isVisible())
            say("windows open");
        Form1->close();
    } else if (g_scenario == "cancel-in-handler") {
        QTimer::singleShot(0, qApp, [] { throw std::runtime_error("Failure in a handler"); });
    }
}

void arm()
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, act);
    timer->start(10);
}
Q_COREAPP_STARTUP_FUNCTION(arm)

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    g_scenario = argv[1];

    tevorin::MemoryResourceStore store;
    const tevorin::ResourceStore &embedded = tevorin::embeddedResources();
    store.add("TEXT", "List", std::string(embedded.open("List", "TEXT").bytes()));
    store.add("TEXT", "Conc", std::string(embedded.open("Conc", "TEXT").bytes()));
    if (g_scenario == "cancel-at-startup")
        store.remove("TEXT", "List");
    if (g_scenario == "ok-at-startup")
        store.remove("TEXT", "Conc");

    const bool ownData = g_scenario == "close" || g_scenario == "close-with-windows-open";
    const int code = tevorin::startTevorin(argv[0], ownData ? embedded : store);
    say("ended");
    return code;
}
