// The program, started whole and driven from inside by a scenario named on
// its command line, so that a test can watch a real process end. It prints
// what it saw, one marker a line; an error box is printed with the first line
// of its text.

#include "about.h"
#include "application.h"
#include "constants.h"
#include "embeddedresources.h"
#include "help.h"
#include "listbox.h"
#include "main.h"
#include "resourcestore.h"
#include "startup.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QAbstractButton>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string g_scenario;
bool g_acted = false;

// Out of memory: a concordance of line breaks alone, under a limit of what the
// process may map beyond what it holds before start-up. Its 64 Mi lines take
// 4 bytes each in the line list, which grows by doubling: the last step moves
// 128 MiB into 256 MiB and holds 384 MiB at once, more than the whole
// headroom, in the preload worker and in the main window's own load alike.
// The step before holds 192 MiB and leaves the rest of start-up at least
// 128 MiB (it takes about 30 MiB), whenever the worker gets there.
constexpr std::size_t kDenseLines = std::size_t(64) << 20;
constexpr rlim_t kHeadroom = rlim_t(320) << 20;

void say(const char *marker)
{
    std::printf("%s\n", marker);
    std::fflush(stdout);
}

// A handler that fails, bound as the windows bind theirs.
class FailingHandler : public QObject {
public:
    void Button1Click() { throw std::runtime_error("Failure in a bound handler"); }
};

bool outOfMemoryScenario()
{
    return g_scenario.rfind("out-of-memory", 0) == 0;
}

bool answeredWithOk()
{
    return g_scenario == "ok-at-startup" || g_scenario == "out-of-memory-ok";
}

bool answerErrorBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return false;
    say(("error box caption: " + box->windowTitle().toStdString()).c_str());
    say(("error box: " + box->text().section(QLatin1Char('\n'), 0, 0).toStdString()).c_str());
    // A box that only tells has OK alone.
    const bool ok = answeredWithOk() || !box->button(QMessageBox::Cancel);
    box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
    return true;
}

void act()
{
    if (answerErrorBox() || g_acted || !Form1 || !Form1->isVisible())
        return;
    g_acted = true;
    say("shown");
    say(("application title: " + QCoreApplication::applicationName().toStdString()).c_str());
    say(("desktop entry: " + QGuiApplication::desktopFileName().toStdString()).c_str());
    if (outOfMemoryScenario() && !Form1->words().empty() && Form1->concordance().empty()
        && Form1->ListBox1->items().count() == 0)
        say("word list loaded, concordance not");
    if (g_scenario == "open") {
        say(("title: " + Form1->windowTitle().toStdString()).c_str());
        Form1->close();
    } else if (g_scenario == "close" || answeredWithOk()) {
        Form1->close();
    } else if (g_scenario == "close-with-windows-open") {
        Form1->MenuItem3->trigger();
        Form1->MenuItem2->trigger();
        if (Form2->isVisible() && Form3->isVisible())
            say("windows open");
        Form1->close();
    } else if (g_scenario == "cancel-in-handler") {
        QTimer::singleShot(0, qApp, [] { throw std::runtime_error("Failure in a handler"); });
    } else if (g_scenario == "cancel-in-bound-handler") {
        auto *button = new QPushButton(Form1);
        auto *handler = new FailingHandler;
        handler->setParent(button);
        platform::Application::bindHandler(button, &QPushButton::clicked, handler, &FailingHandler::Button1Click);
        QTimer::singleShot(0, button, &QPushButton::click);
    }
}

// Lets the process map `headroom` bytes more than it has mapped now.
bool limitAddressSpace(rlim_t headroom)
{
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    if (!(statm >> pages))
        return false;
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
    return setrlimit(RLIMIT_AS, &limit) == 0;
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
    const tevorin::ResourceStore &embedded = platform::embeddedResources();
    store.add(tevorin::kTextType, tevorin::kListResource,
              std::string(embedded.open(tevorin::kListResource, tevorin::kTextType).bytes()));
    store.add(tevorin::kTextType, tevorin::kConcResource,
              std::string(embedded.open(tevorin::kConcResource, tevorin::kTextType).bytes()));
    if (g_scenario == "cancel-at-startup")
        store.remove(tevorin::kTextType, tevorin::kListResource);
    if (g_scenario == "ok-at-startup")
        store.remove(tevorin::kTextType, tevorin::kConcResource);
    // The limit comes before start-up, so that it holds for the texts'
    // preload from its first byte, whatever the machine's speed.
    if (outOfMemoryScenario()) {
        store.add(tevorin::kTextType, tevorin::kConcResource, std::string(kDenseLines, '\n'));
        if (!limitAddressSpace(kHeadroom))
            say("no address-space limit");
    }

    const bool ownData = g_scenario == "close" || g_scenario == "close-with-windows-open";
    // "open PATH...": the paths as the program's command line names them.
    std::vector<char *> programArgv{argv[0]};
    if (g_scenario == "open")
        programArgv.insert(programArgv.end(), argv + 2, argv + argc);
    programArgv.push_back(nullptr);
    int programArgc = static_cast<int>(programArgv.size()) - 1;
    const int code = startTevorin(programArgc, programArgv.data(), ownData ? embedded : store);
    say("ended");
    return code;
}
