#pragma once

#include <functional>
#include <string>

// What the two command-line tools share.
namespace tevorin {

// "List.txt Conc.txt [--figures]"
struct PairArguments {
    std::string list;
    std::string conc;
    bool figures = false;
};

// Runs `body` with the tool's arguments and returns its exit code; prints the
// usage and returns 2 when the arguments do not fit, prints the error and
// returns 1 when `body` throws.
int runPairTool(int argc, char *argv[], const char *name, const std::function<int(const PairArguments &)> &body);

// Writes `bytes` to `path` unless the file already holds exactly them, so an
// unchanged result keeps its time stamp and the build does not redo what
// depends on it. Returns whether the file was written.
bool writeIfChanged(const std::string &path, const std::string &bytes);

} // namespace tevorin
