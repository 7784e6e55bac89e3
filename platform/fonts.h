#pragma once

#include <QStringList>

namespace platform {

// Registers the faces built into the executable ("Hanuman" regular and bold,
// and the supplement to each) with the application's font database, so that
// Khmer renders in them whether or not the system has them. Every font of
// the face "Hanuman" then draws what Hanuman leaves out (the zero-width
// characters, the dashes) from the supplement, with Hanuman's metrics,
// before any face of the system's, and the application's default font draws
// Khmer in Hanuman: a line is as tall whatever faces are installed. Must be
// called once the application object exists. Returns the resource paths of
// the faces that could not be registered: none when all went well.
QStringList registerBuiltInFaces();

// Reads the system's font configuration (fontconfig's configuration files and
// caches, about 10 ms), which Qt's font database would otherwise read on the
// main thread when the first face is registered. Safe on any thread, and
// before the application object exists; nothing where Qt does not use
// fontconfig.
void loadFontConfiguration();

} // namespace platform
