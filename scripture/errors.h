#pragma once

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

// What stops the reading of a Bible text or the making of its concordance,
// told to whoever asked for it: the program's opening of a reader's text and
// the command-line tools alike.
namespace tevorin {

// A fault of an input file at one of its lines, told as "GEN.usfm:12: message",
// or of the whole file, told as "GEN.usfm: message".
class SourceError : public std::runtime_error {
public:
    SourceError(std::string_view file, std::size_t line, const std::string &message);
    SourceError(std::string_view file, const std::string &message);
};

// A path named that does not exist, or a link to nothing: "PATH: no such
// file or folder".
class PathNotFound : public SourceError {
public:
    explicit PathNotFound(std::string_view path);
};

// Work stopped because its caller asked it to: a reading or a build.
class Cancelled : public std::exception {
public:
    const char *what() const noexcept override;
};

} // namespace tevorin
