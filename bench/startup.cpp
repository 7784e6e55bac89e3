// Start-up and the first lookup as the user meets them, on a real X server
// with a window manager (bench/startup.sh sets up Xvfb and openbox).
//
// Each run starts the viewer and, as the baseline, an almost empty Qt Widgets
// window with the same title and size, and measures for both
//  - the time from exec to the main window mapped by the window manager;
//  - the process's private dirty memory once the window is up.
// In the viewer it then types the largest entry's word into the search box,
// so that it heads the word list, clicks it with the pointer and measures the
// time from the click to the verse pane's pixels changing, and to their last
// change, scroll bar included, once the whole entry is in.
//
// With --no-lookup it only compares the two start-ups, so that any two
// programs can be compared, the baselines among themselves for instance.
//
// Usage: bench_startup [--runs N] [--no-lookup] VIEWER EMPTY_WINDOW
// Each program may be a command with its environment and arguments, as one
// argument: "HOME=/tmp/reader build/app/tevorin /path/to/bible".

#include "constants.h"
#include "summary.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The largest entry's word. Typed into the search box, it heads the list.
constexpr char32_t kLargest[] = U"យេហូវ៉ា";

// The main window's layout (main/main.ui): below the menu bar a client area
// 651 pixels high; the word list box takes its left 190 pixels, then come the
// splitter's 5 and the search row's 43 above the verse pane.
struct Rect {
    int x, y, width, height;
    bool intersects(const Rect &o) const
    {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};
constexpr int kClientHeight = 651;
constexpr int kPaneLeft = 195;
constexpr int kSearchRowHeight = 43;

int menuBarHeight(int windowHeight)
{
    return windowHeight - kClientHeight;
}
// The verse pane inside its frame, without the scroll bar that a long entry
// brings.
Rect paneRegion(int width, int height)
{
    const int top = menuBarHeight(height) + kSearchRowHeight + 2;
    return {kPaneLeft + 2, top, width - kPaneLeft - 4 - 20, height - top - 2};
}
// The verse pane with its vertical scroll bar.
Rect paneWithScrollBar(int width, int height)
{
    const Rect pane = paneRegion(width, height);
    return {pane.x, pane.y, pane.width + 20, pane.height};
}
Rect searchBoxRegion(int width, int height)
{
    return {kPaneLeft + 2, menuBarHeight(height) + 2, width - kPaneLeft - 90, kSearchRowHeight - 6};
}
// A point on the first row of the word list.
Rect firstRow(int height)
{
    return {60, menuBarHeight(height) + 10, 1, 1};
}

double msSince(Clock::time_point start, Clock::time_point end = Clock::now())
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

[[noreturn]] void fail(const std::string &message)
{
    throw std::runtime_error(message);
}

class X {
public:
    X() : dpy(XOpenDisplay(nullptr))
    {
        if (!dpy)
            fail("cannot open the display; run through bench/startup.sh");
        // Windows of ended processes vanish under our feet; such errors are
        // expected and the calls that meet them report failure themselves.
        XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
        screen = DefaultScreen(dpy);
        root = RootWindow(dpy, screen);
        int event, error, major, minor;
        if (!XTestQueryExtension(dpy, &event, &error, &major, &minor))
            fail("the X server lacks the XTEST extension");
        if (!XDamageQueryExtension(dpy, &damageEvent, &error))
            fail("the X server lacks the DAMAGE extension");
        netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
        netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
        utf8String = XInternAtom(dpy, "UTF8_STRING", False);
        wmProtocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
        wmDeleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
        netSupportingWmCheck = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    }
    ~X() { XCloseDisplay(dpy); }
    X(const X &) = delete;
    X &operator=(const X &) = delete;

    // The next event, or false once `deadline` has passed.
    bool nextEvent(XEvent &event, Clock::time_point deadline)
    {
        while (!XPending(dpy)) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left));
        }
        XNextEvent(dpy, &event);
        return true;
    }
    // Lets `duration` pass, dropping the events that come meanwhile.
    void idle(Clock::duration duration)
    {
        const Clock::time_point deadline = Clock::now() + duration;
        XEvent event;
        while (nextEvent(event, deadline)) {
        }
    }

    std::optional<long> cardinal(Window window, Atom property) const
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        std::optional<long> value;
        if (XGetWindowProperty(dpy, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
                == Success
            && data && format == 32 && count == 1)
            value = *reinterpret_cast<long *>(data);
        if (data)
            XFree(data);
        return value;
    }
    std::string title(Window window) const
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        std::string value;
        if (XGetWindowProperty(dpy, window, netWmName, 0, 1024, False, utf8String, &type, &format, &count, &after,
                               &data)
                == Success
            && data && format == 8)
            value.assign(reinterpret_cast<char *>(data), count);
        if (data)
            XFree(data);
        return value;
    }
    bool hasWindowManager() const
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        const bool found = XGetWindowProperty(dpy, root, netSupportingWmCheck, 0, 1, False, XA_WINDOW, &type, &format,
                                              &count, &after, &data)
                               == Success
                           && data && count == 1;
        if (data)
            XFree(data);
        return found;
    }

    std::vector<char> grab(Window window, const Rect &r) const
    {
        XImage *image = XGetImage(dpy, window, r.x, r.y, static_cast<unsigned>(r.width),
                                  static_cast<unsigned>(r.height), AllPlanes, ZPixmap);
        if (!image)
            fail("cannot read the window's pixels");
        std::vector<char> pixels(image->data, image->data + image->bytes_per_line * image->height);
        XDestroyImage(image);
        return pixels;
    }

    void click(int x, int y)
    {
        XTestFakeMotionEvent(dpy, screen, x, y, CurrentTime);
        XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
        XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
        XFlush(dpy);
    }
    void pointTo(int x, int y)
    {
        XTestFakeMotionEvent(dpy, screen, x, y, CurrentTime);
        XSync(dpy, False);
    }
    void press(KeyCode key)
    {
        XTestFakeKeyEvent(dpy, key, True, CurrentTime);
        XTestFakeKeyEvent(dpy, key, False, CurrentTime);
    }

    Display *dpy;
    int screen;
    Window root;
    int damageEvent = 0;
    Atom netWmPid, netWmName, utf8String, wmProtocols, wmDeleteWindow, netSupportingWmCheck;
};

// Lends spare key codes to characters the keyboard map lacks, so that XTEST
// can type them, and gives them back at the end.
class TypingKeys {
public:
    TypingKeys(X &x, std::u32string_view characters) : m_x(x)
    {
        int min = 0, max = 0;
        XDisplayKeycodes(x.dpy, &min, &max);
        KeySym *map = XGetKeyboardMapping(x.dpy, static_cast<KeyCode>(min), max - min + 1, &m_perCode);
        for (int code = min; code <= max && m_codes.size() < characters.size(); ++code) {
            const KeySym *syms = map + (code - min) * m_perCode;
            if (std::all_of(syms, syms + m_perCode, [](KeySym s) { return s == NoSymbol; }))
                m_codes.push_back(static_cast<KeyCode>(code));
        }
        XFree(map);
        if (m_codes.size() < characters.size())
            fail("not enough spare key codes");
        for (std::size_t i = 0; i < characters.size(); ++i) {
            // Unicode key symbols are the code point plus 0x01000000.
            std::vector<KeySym> syms(static_cast<std::size_t>(m_perCode), 0x01000000 + characters[i]);
            XChangeKeyboardMapping(x.dpy, m_codes[i], m_perCode, syms.data(), 1);
        }
        XSync(x.dpy, False);
    }
    ~TypingKeys()
    {
        std::vector<KeySym> none(static_cast<std::size_t>(m_perCode), NoSymbol);
        for (KeyCode code : m_codes)
            XChangeKeyboardMapping(m_x.dpy, code, m_perCode, none.data(), 1);
        XSync(m_x.dpy, False);
    }
    TypingKeys(const TypingKeys &) = delete;
    TypingKeys &operator=(const TypingKeys &) = delete;

    void type()
    {
        for (KeyCode code : m_codes)
            m_x.press(code);
        XSync(m_x.dpy, False);
    }

private:
    X &m_x;
    int m_perCode = 0;
    std::vector<KeyCode> m_codes;
};

struct Started {
    pid_t pid = 0;
    Window window = 0;
    double mappedMs = 0;
    double cpuMs = 0;
};

// Processor time that all threads of `pid` have run so far: on a loaded
// machine it shows the program's own share of the wall time.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ms = 0;
    for (const auto &task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double ns = 0;
        if (schedstat >> ns)
            ms += ns / 1e6;
    }
    return ms;
}

// The viewer's title is followed by the name of a reader's text it shows.
bool isMainWindow(const X &x, Window window, pid_t pid)
{
    return x.cardinal(window, x.netWmPid) == pid && x.title(window).rfind(tevorin::kMainWindowTitle, 0) == 0;
}

// A program as the command line names it: "[NAME=VALUE ...] PATH [ARGUMENT ...]",
// its words parted by spaces, the assignments added to its environment.
struct Command {
    std::vector<std::string> environment;
    std::vector<std::string> arguments;
};

Command commandOf(const std::string &program)
{
    Command command;
    std::size_t at = 0;
    while (at < program.size()) {
        const std::size_t end = std::min(program.find(' ', at), program.size());
        const std::string word = program.substr(at, end - at);
        if (!word.empty()) {
            const bool assignment = command.arguments.empty() && word.find('=') != std::string::npos;
            (assignment ? command.environment : command.arguments).push_back(word);
        }
        at = end + 1;
    }
    if (command.arguments.empty())
        fail("no program in \"" + program + "\"");
    return command;
}

// The process's environment with `assignments` in place of the variables
// they name.
std::vector<std::string> environmentWith(const std::vector<std::string> &assignments)
{
    std::vector<std::string> variables;
    for (char **variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(assignments.begin(), assignments.end(),
                                          [&name](const std::string &a) { return a.rfind(name, 0) == 0; });
        if (!replaced)
            variables.push_back(entry);
    }
    variables.insert(variables.end(), assignments.begin(), assignments.end());
    return variables;
}

std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> list;
    for (std::string &s : strings)
        list.push_back(s.data());
    list.push_back(nullptr);
    return list;
}

// Starts `program` and waits until its main window is mapped.
Started start(X &x, const std::string &program)
{
    // Away from where the window will appear, so that nothing is hovered.
    x.pointTo(0, 0);
    XSelectInput(x.dpy, x.root, SubstructureNotifyMask);
    XSync(x.dpy, True);

    Started started;
    Command command = commandOf(program);
    std::vector<std::string> environment = environmentWith(command.environment);
    const std::vector<char *> argv = pointers(command.arguments);
    const std::vector<char *> envp = pointers(environment);
    const Clock::time_point exec = Clock::now();
    if (posix_spawn(&started.pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        fail("cannot start " + program);

    const Clock::time_point deadline = exec + 30s;
    XEvent event;
    while (!started.window && x.nextEvent(event, deadline)) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == x.root
            && !event.xcreatewindow.override_redirect) {
            const Window window = event.xcreatewindow.window;
            XSelectInput(x.dpy, window, StructureNotifyMask);
            // It may have been mapped before it was watched.
            XWindowAttributes attributes;
            if (XGetWindowAttributes(x.dpy, window, &attributes) && attributes.map_state != IsUnmapped
                && isMainWindow(x, window, started.pid))
                started.window = window;
        } else if (event.type == MapNotify && event.xmap.event == event.xmap.window
                   && isMainWindow(x, event.xmap.window, started.pid)) {
            started.window = event.xmap.window;
        }
    }
    started.mappedMs = msSince(exec);
    XSelectInput(x.dpy, x.root, NoEventMask);
    if (started.window)
        started.cpuMs = cpuMs(started.pid);
    if (!started.window) {
        kill(started.pid, SIGKILL);
        waitpid(started.pid, nullptr, 0);
        fail(program + ": no main window was mapped");
    }
    return started;
}

long privateDirtyKb(pid_t pid)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long kb = 0;
    while (rollup >> key) {
        if (key == "Private_Dirty:" && rollup >> kb)
            return kb;
        rollup.ignore(1 << 16, '\n');
    }
    fail("cannot read the private dirty memory of process " + std::to_string(pid));
}

struct Lookup {
    double ms = 0;
    // The last change of the pane or its scroll bar within a second of the
    // click: the whole entry is in and drawn.
    double completeMs = 0;
    // The program's processor time over that second.
    double cpuMs = 0;
};

// Types the largest entry's word into the search box, clicks it in the word
// list and returns the time from the click to the verse pane's change.
Lookup firstLookup(X &x, TypingKeys &keys, const Started &started)
{
    const Window window = started.window;
    for (const Clock::time_point deadline = Clock::now() + 5s;;) {
        Window focus;
        int revert;
        XGetInputFocus(x.dpy, &focus, &revert);
        if (focus == window)
            break;
        if (Clock::now() > deadline)
            fail("the main window did not get the keyboard focus");
        x.idle(5ms);
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(x.dpy, window, &attributes);
    int left, top;
    Window child;
    XTranslateCoordinates(x.dpy, window, x.root, 0, 0, &left, &top, &child);
    const Rect search = searchBoxRegion(attributes.width, attributes.height);
    const Rect pane = paneRegion(attributes.width, attributes.height);
    const Rect wholePane = paneWithScrollBar(attributes.width, attributes.height);
    const Rect row = firstRow(attributes.height);

    // The word list box has the focus; the search box is next.
    const std::vector<char> emptySearch = x.grab(window, search);
    x.press(XKeysymToKeycode(x.dpy, XK_Tab));
    keys.type();
    x.pointTo(left + row.x, top + row.y);
    x.idle(400ms);
    if (x.grab(window, search) == emptySearch)
        fail("the search box did not take the word");

    const std::vector<char> before = x.grab(window, pane);
    const Damage damage = XDamageCreate(x.dpy, window, XDamageReportRawRectangles);
    XSync(x.dpy, False);
    x.idle(50ms);

    const double cpuBefore = cpuMs(started.pid);
    const Clock::time_point clicked = Clock::now();
    x.click(left + row.x, top + row.y);
    std::optional<double> changedMs;
    double lastChangeMs = 0;
    XEvent event;
    for (const Clock::time_point deadline = clicked + 1s; x.nextEvent(event, deadline);) {
        if (event.type != x.damageEvent + XDamageNotify)
            continue;
        const Clock::time_point damaged = Clock::now();
        const XRectangle &area = reinterpret_cast<const XDamageNotifyEvent &>(event).area;
        const Rect damagedArea{area.x, area.y, area.width, area.height};
        if (!changedMs && pane.intersects(damagedArea) && x.grab(window, pane) != before)
            changedMs = msSince(clicked, damaged);
        if (wholePane.intersects(damagedArea))
            lastChangeMs = msSince(clicked, damaged);
    }
    XDamageDestroy(x.dpy, damage);
    if (!changedMs)
        fail("the verse pane did not change within a second of the click");
    return {*changedMs, lastChangeMs, cpuMs(started.pid) - cpuBefore};
}

// Closes the main window as its close box would and waits for the program to
// end; returns its exit code.
int closeMainWindow(X &x, const Started &started)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = started.window;
    event.xclient.message_type = x.wmProtocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(x.wmDeleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x.dpy, started.window, False, NoEventMask, &event);
    XFlush(x.dpy);
    int status = 0;
    for (const Clock::time_point deadline = Clock::now() + 10s; Clock::now() < deadline;) {
        if (waitpid(started.pid, &status, WNOHANG) == started.pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(5ms);
    }
    kill(started.pid, SIGKILL);
    waitpid(started.pid, &status, 0);
    return -1;
}

// Drops the file's pages from the page cache, so that the next start reads
// it as after a reboot. How cheaply a process maps a page of the file
// depends on how the file came into the cache (a freshly linked file sits in
// larger pieces than one read back on demand), and the program's figures
// should not depend on whether it was just built.
void dropFromPageCache(const std::string &path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail("cannot open " + path);
    fdatasync(fd);
    const int error = posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
    if (error != 0)
        fail("cannot drop " + path + " from the page cache");
}

struct Sample {
    double mappedMs = 0;
    double cpuMs = 0;
    long dirtyKb = 0;
    double lookupMs = 0;
    double lookupCompleteMs = 0;
    double lookupCpuMs = 0;
};

Sample measure(X &x, TypingKeys *keys, const std::string &program)
{
    const Started started = start(x, program);
    Sample sample;
    sample.mappedMs = started.mappedMs;
    sample.cpuMs = started.cpuMs;
    // Up: mapped, painted and idle.
    x.idle(500ms);
    sample.dirtyKb = privateDirtyKb(started.pid);
    if (keys) {
        const Lookup lookup = firstLookup(x, *keys, started);
        sample.lookupMs = lookup.ms;
        sample.lookupCompleteMs = lookup.completeMs;
        sample.lookupCpuMs = lookup.cpuMs;
    }
    if (const int code = closeMainWindow(x, started); code != 0)
        fail(program + " ended with exit code " + std::to_string(code));
    return sample;
}

using bench::print;
using bench::summarise;
using bench::Summary;

struct Options {
    int runs = 9;
    bool lookup = true;
    std::string viewer;
    std::string empty;
};

// The command line; nothing when it is not understood.
std::optional<Options> parseArguments(int argc, char **argv)
{
    Options options;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            options.runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--no-lookup") == 0)
            options.lookup = false;
        else
            programs.emplace_back(argv[i]);
    }
    if (programs.size() != 2 || options.runs < 1)
        return std::nullopt;
    options.viewer = programs[0];
    options.empty = programs[1];
    return options;
}

void waitForWindowManager(const X &x)
{
    for (const Clock::time_point deadline = Clock::now() + 20s; !x.hasWindowManager();) {
        if (Clock::now() > deadline)
            fail("no window manager is running on the display");
        std::this_thread::sleep_for(50ms);
    }
}

// One unmeasured start of each brings the files back into the page cache.
void warmUp(X &x, const Options &options)
{
    dropFromPageCache(commandOf(options.viewer).arguments.front());
    dropFromPageCache(commandOf(options.empty).arguments.front());
    measure(x, nullptr, options.viewer);
    measure(x, nullptr, options.empty);
}

struct Samples {
    std::vector<Sample> viewer;
    std::vector<Sample> empty;
};

// The measured runs, each printed as it ends.
Samples measureRuns(X &x, TypingKeys *viewerKeys, const Options &options)
{
    Samples samples;
    std::printf("%3s %10s %10s %10s %10s %14s %14s %10s %10s %10s\n", "run", "viewer ms", "empty ms", "viewer cpu",
                "empty cpu", "viewer dirty", "empty dirty", "lookup ms", "complete", "lookup cpu");
    for (int i = 0; i < options.runs; ++i) {
        // Alternating which goes first evens out drift in the machine's load.
        Sample v, e;
        if (i % 2) {
            v = measure(x, viewerKeys, options.viewer);
            e = measure(x, nullptr, options.empty);
        } else {
            e = measure(x, nullptr, options.empty);
            v = measure(x, viewerKeys, options.viewer);
        }
        samples.viewer.push_back(v);
        samples.empty.push_back(e);
        std::printf("%3d %10.1f %10.1f %10.1f %10.1f %11ld kB %11ld kB %10.1f %10.1f %10.1f\n", i + 1, v.mappedMs,
                    e.mappedMs, v.cpuMs, e.cpuMs, v.dirtyKb, e.dirtyKb, v.lookupMs, v.lookupCompleteMs, v.lookupCpuMs);
        std::fflush(stdout);
    }
    return samples;
}

template <typename Field>
Summary column(const std::vector<Sample> &samples, Field field)
{
    std::vector<double> values;
    for (const Sample &s : samples)
        values.push_back(static_cast<double>(s.*field));
    return summarise(values);
}

// Median, minimum and maximum of each figure, and how the viewer compares
// with the baseline.
void printSummaries(const Samples &samples, const Options &options)
{
    const Summary viewerMapped = column(samples.viewer, &Sample::mappedMs);
    const Summary emptyMapped = column(samples.empty, &Sample::mappedMs);
    const Summary viewerDirty = column(samples.viewer, &Sample::dirtyKb);
    const Summary emptyDirty = column(samples.empty, &Sample::dirtyKb);
    std::printf("\nexec to main window mapped, %d runs:\n", options.runs);
    print("viewer", viewerMapped, "ms");
    print("empty window", emptyMapped, "ms");
    std::printf("  ratio of the medians: %.2f\n", viewerMapped.median / emptyMapped.median);
    std::printf("processor time until mapped, all threads:\n");
    const Summary viewerCpu = column(samples.viewer, &Sample::cpuMs);
    const Summary emptyCpu = column(samples.empty, &Sample::cpuMs);
    print("viewer", viewerCpu, "ms");
    print("empty window", emptyCpu, "ms");
    std::printf("  ratio of the medians: %.2f\n", viewerCpu.median / emptyCpu.median);
    std::printf("private dirty memory once the window is up:\n");
    print("viewer", viewerDirty, "kB");
    print("empty window", emptyDirty, "kB");
    std::printf("  difference of the medians: %.0f kB\n", viewerDirty.median - emptyDirty.median);
    if (!options.lookup)
        return;
    std::printf("first lookup of the largest entry, from the click:\n");
    print("pane changed", column(samples.viewer, &Sample::lookupMs), "ms");
    print("pane complete", column(samples.viewer, &Sample::lookupCompleteMs), "ms");
    print("processor", column(samples.viewer, &Sample::lookupCpuMs), "ms");
}

int run(int argc, char **argv)
{
    const std::optional<Options> options = parseArguments(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: bench_startup [--runs N] [--no-lookup] VIEWER EMPTY_WINDOW\n");
        return 2;
    }
    // Both programs on the X server, not on a platform the caller chose.
    unsetenv("QT_QPA_PLATFORM");
    X x;
    waitForWindowManager(x);
    std::optional<TypingKeys> keys;
    if (options->lookup)
        keys.emplace(x, kLargest);
    warmUp(x, *options);
    printSummaries(measureRuns(x, keys ? &*keys : nullptr, *options), *options);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        return 1;
    }
}
