#pragma once

#include <QStringList>

namespace platform {

// Registers the faces built into the executable ("Hanuman" regular and bold)
// with the application's font database, so that Khmer renders in them whether
// or not the system has them. Returns the resource paths of the faces that
// could not be registered: none when all went well.
QStringList registerBuiltInFaces();

// Reads the system's font configuration (fontconfig's configuration files and
// caches, about 10 ms), which Qt's font database would otherwise read on the
// main thread when the first face is registered. Safe on any thread, and
// before the application object exists; nothing where Qt does not use
// fontconfig.
void loadFontConfiguration();

} // namespace platform
