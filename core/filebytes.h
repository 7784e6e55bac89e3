#pragma once

#include <string>

namespace tevorin {

// The whole content of the file at `path`, byte for byte. Throws
// std::runtime_error("cannot read <path>") when it cannot be read. For the
// tools and the tests: the program reads a reader's files as the builder
// reads its input, within its limits on their size, and maps the pair it
// kept.
std::string readFile(const std::string &path);

} // namespace tevorin
