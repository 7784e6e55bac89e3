#pragma once

#include <QStringList>

namespace platform {

// Registers the faces built into the executable ("Hanuman" regular and bold)
// with the application's font database, so that Khmer renders in them whether
// or not the system has them. Returns the resource paths of the faces that
// could not be registered: none when all went well.
QStringList registerBuiltInFaces();

} // namespace platform
