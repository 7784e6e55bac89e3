#pragma once

#include "errors.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the concordance tools' command lines share.
namespace tevorin {

// The name the tool was started by, `argv0` without its folder, or
// `fallback` when there is none: the package installs the tools under other
// names than the build's, and their messages name them as the user calls
// them.
std::string toolName(const char *argv0, std::string_view fallback);

// Runs `body` and returns its exit code; when it throws, prints the error
// and returns 1: a SourceError as it is, anything else after the tool's name.
int runTool(std::string_view name, const std::function<int()> &body);

// "[--text Text.txt] List.txt Conc.txt [--figures]"
struct PairArguments {
    std::string list;
    std::string conc;
    bool figures = false;
    std::string text; // the verse texts, for a tool that takes them
};

// Runs `body` with the tool's arguments and returns its exit code; prints the
// usage and returns 2 when the arguments do not fit, prints the error and
// returns 1 when `body` throws. `takesText`: the arguments may begin with
// --text and a file.
int runPairTool(int argc, char *argv[], std::string_view name, const std::function<int(const PairArguments &)> &body,
                bool takesText = false);

// Writes `bytes` to `path` unless the file already holds exactly them, so an
// unchanged result keeps its time stamp and the build does not redo what
// depends on it. Returns whether the file was written.
bool writeIfChanged(const std::string &path, const std::string &bytes);

struct FileBytes {
    std::string path;
    std::string_view bytes;
};

// Writes every file to a temporary file beside it and, once all are written,
// renames them into place. When a file cannot be written, the temporary
// files are removed and nothing is replaced.
void replaceFiles(const std::vector<FileBytes> &files);

// Files that replace others once they are complete: each is written to a
// temporary file beside it (its name and ".part"), in pieces at their
// offsets, from several threads at once, and commit() renames them all into
// place. Without a commit the temporary files are removed and nothing is
// replaced.
class FilesInPieces {
public:
    explicit FilesInPieces(const std::vector<std::string> &paths);
    ~FilesInPieces();
    FilesInPieces(const FilesInPieces &) = delete;
    FilesInPieces &operator=(const FilesInPieces &) = delete;

    // Puts `bytes` into file `file` (an index into the paths) from `offset`
    // on. Throws std::runtime_error naming the temporary file that cannot be
    // written.
    void put(std::size_t file, std::size_t offset, std::string_view bytes);
    // Renames the files into place. Throws std::runtime_error naming a file
    // that cannot be written or replaced; the files not yet renamed then
    // stay as they were.
    void commit();

private:
    struct File;
    std::vector<std::unique_ptr<File>> m_files;
    bool m_committed = false;
};

} // namespace tevorin
