#pragma once

namespace tevorin {

class ResourceStore;

// Runs the whole program on the text resources of `resources`: sets the title,
// initialises the application, creates the main, About and Help windows in
// that order, shows the main window and processes events until it is closed,
// then destroys the windows in reverse order. Only argv[0] is passed on: the
// program reads no command line. Returns the exit code, 0.
int startTevorin(char *argv0, const ResourceStore &resources);

} // namespace tevorin
