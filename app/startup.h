#pragma once

#include "preload.h"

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

// The two text resources of `resources`, the word list and then the
// concordance text, loading on a worker thread from its construction on, for
// the main window's creation to take over; before them the worker reads the
// system's font configuration. `resources` must outlive it; it is of no more
// use once the windows are created.
class TextPreloads : public tevorin::TextPreload {
public:
    explicit TextPreloads(const tevorin::ResourceStore &resources);
};

// Creates the program's windows in start-up order, each hidden and as the
// single instance of its class: the main window into Form1 (its creation
// handler loads the text resources of the current resource store), the About
// window into Form2 and the Help window into Form3.
void createForms(platform::Application &app);

// Runs the whole program on the text resources of `resources`: starts the
// text preloads, sets the title and the desktop entry, initialises the
// application, creates the windows, shows the main window and processes events
// until it is closed, then destroys the windows in reverse order. Only argv[0]
// is passed on: the program reads no command line. Returns the exit code, 0.
int startTevorin(char *argv0, const tevorin::ResourceStore &resources);
