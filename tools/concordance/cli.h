#pragma once

#include <string>

namespace concordance {

// The whole file as bytes; throws std::runtime_error naming the file when it
// cannot be read.
std::string readBytes(const std::string &path);

// Writes `bytes` to `path` unless the file already holds exactly them, so an
// unchanged result keeps its time stamp and the build does not redo what
// depends on it. Returns whether the file was written.
bool writeIfChanged(const std::string &path, const std::string &bytes);

} // namespace concordance
