#pragma once

#include "resourcestore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The executable's own named resources. resources/ builds each one into the
// program uncompressed as ":/<TYPE>/<NAME>" in upper case, so its bytes can be
// read where the program image holds them.
const tevorin::ResourceStore &embeddedResources();

// Where `bytes`, which the process has mapped read-only from a file, lie in
// that file; nothing when they lie elsewhere.
struct FilePlace {
    std::string path;
    std::uint64_t offset = 0;
};
std::optional<FilePlace> mappedFilePlace(std::string_view bytes);

} // namespace platform
