#pragma once

#include <string>

namespace tevorin {

// The whole content of the file at `path`, byte for byte. Throws
// std::runtime_error("cannot read <path>") when it cannot be read. The
// program itself reads no files; the tools and the tests do.
std::string readFile(const std::string &path);

} // namespace tevorin
