#pragma once

#include "resourcestore.h"

namespace platform {

// The executable's own named resources. resources/ builds each one into the
// program uncompressed as ":/<TYPE>/<NAME>" in upper case, so its bytes can be
// read where the program image holds them.
const tevorin::ResourceStore &embeddedResources();

} // namespace platform
