#pragma once

#include "backgroundtasks.h"
#include "concordancetexts.h"
#include "resourcestore.h"

#include <functional>
#include <future>

namespace platform {
class Application;
}

// Sets the application title, "Tevorin": the caption that the desktop shows
// for the running program and the caption of every error box. It comes before
// the application object exists, so that everything created carries it.
void setApplicationTitle();

// Tells the desktop which installed desktop entry the running program
// belongs to, so that it shows that entry's name and icon for the program's
// windows (on Wayland the entry's id is the windows' application id).
void setDesktopEntry();

class TextLibrary;

// Start-up's work off the main thread, on one worker from its construction
// on, while the application is initialised and the windows are built: it
// reads the system's font configuration, then, when given `load`, loads the
// concordance's texts with it for the main window's creation. Destroying it
// waits for the worker.
class StartupWorker {
public:
    explicit StartupWorker(std::function<tevorin::ConcordanceTexts()> load = {});
    // The texts of the resource store `resources`, which must outlive them.
    explicit StartupWorker(const tevorin::ResourceStore &resources);
    // The loaded texts; to be asked for once, and only when given `load`.
    std::future<tevorin::ConcordanceTexts> texts();

private:
    std::function<tevorin::ConcordanceTexts()> m_load;
    std::promise<tevorin::ConcordanceTexts> m_loaded;
    tevorin::BackgroundTasks m_worker;
};

// Creates the program's windows in start-up order, each hidden and as the
// single instance of its class: the main window into Form1, whose creation
// handler takes `texts` over and which opens the reader's texts through
// `library` (none: its File menu is disabled), the About window into Form2
// and the Help window into Form3.
void createForms(platform::Application &app, std::future<tevorin::ConcordanceTexts> texts,
                 TextLibrary *library = nullptr);

// Runs the whole program with `resources` as its built-in concordance: reads
// the command line (tevorin [--built-in | --text NAME] [PATH...]; --help and
// --version print and return 0, a wrong one, or a NAME that is not kept,
// returns 2), starts the start-up worker, sets the title and the desktop
// entry, initialises the application, opens the paths named or else the
// kept text named or shown last, creates the windows, tells what start-up
// could not open, shows the main window and processes events until it is
// closed, then destroys the windows in reverse order. Returns the exit code.
int startTevorin(int argc, char *argv[], const tevorin::ResourceStore &resources);
