#pragma once

namespace platform {

// Registers the faces built into the executable ("Hanuman" regular and bold)
// with the application's font database, so that Khmer renders in them whether
// or not the system has them. Returns false when a face could not be read.
bool registerBuiltInFaces();

} // namespace platform
