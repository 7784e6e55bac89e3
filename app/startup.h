#pragma once

#include "backgroundtasks.h"
#include "concordancetexts.h"
#include "resourcestore.h"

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

// Start-up's work off the main thread, on one worker from its construction
// on, while the application is initialised and the windows are built: it
// reads the system's font configuration, then loads the concordance's texts
// from `resources`, which must outlive them, for the main window's creation.
// Destroying it waits for the worker.
class StartupWorker {
public:
    explicit StartupWorker(const tevorin::ResourceStore &resources);
    // The loaded texts; to be asked for once.
    std::future<tevorin::ConcordanceTexts> texts();

private:
    tevorin::ConcordanceLoad m_load;
    std::future<tevorin::ConcordanceTexts> m_texts;
    tevorin::BackgroundTasks m_worker;
};

// Creates the program's windows in start-up order, each hidden and as the
// single instance of its class: the main window into Form1, whose creation
// handler takes `texts` over, the About window into Form2 and the Help window
// into Form3.
void createForms(platform::Application &app, std::future<tevorin::ConcordanceTexts> texts);

// Runs the whole program on the text resources of `resources`: starts the
// start-up worker, sets the title and the desktop entry, initialises the
// application, creates the windows, shows the main window and processes events
// until it is closed, then destroys the windows in reverse order. Only argv[0]
// is passed on: the program reads no command line. Returns the exit code, 0.
int startTevorin(char *argv0, const tevorin::ResourceStore &resources);
