#pragma once

// Opening a Bible text from the paths a reader names: what they hold, decided
// here once for the file dialog, a drop, the command line and the builder,
// and their bytes, read with size limits, progress and cancellation. The
// viewer calls it on a worker thread, concordance-build on its inputs.

#include "errors.h"
#include "scripture.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

inline constexpr std::uint64_t kGigabyte = std::uint64_t{1} << 30;

// How much a reading takes before it gives up: a file larger than that is
// no Bible text, and an archive's books may unpack to far more than the
// archive holds.
struct ReadLimits {
    std::uint64_t fileBytes = kGigabyte;  // any one file, or book of an archive
    std::uint64_t totalBytes = kGigabyte; // the books of one reading together
};

// What a reading tells its caller and asks of it; either may be left empty.
// Both are called on the reading's thread.
struct ReadProgress {
    // How many files of the total are read: once with 0 when the total is
    // known, then after each file.
    std::function<void(std::size_t done, std::size_t total)> read;
    // Asked before each file and between blocks of one; true stops the
    // reading, which throws Cancelled.
    std::function<bool()> cancelled;
};

// The two parts of a concordance pair, the word list and the concordance
// text: their files' paths, or their bytes.
struct PairParts {
    std::string list;
    std::string conc;
};

// What the paths named hold.
struct TextPaths {
    enum class Kind { Books, Pair };
    Kind kind = Kind::Books;
    std::vector<std::string> books; // Books: folders, files and zip archives of books, as named
    PairParts pair;                 // Pair: its two files
};

// Decides what `paths` (not empty) are. A concordance pair is a folder that
// holds List.txt and Conc.txt, or those two files named together (the names
// in any case); it is opened on its own. A folder that holds a pair and
// books too is the pair: it is the concordance already made, maybe with
// words left out that a build from the books would list. Anything else is
// books (format.h): any number of folders of them, book files and zip
// archives together. Throws PathNotFound for the first path that does not exist, and
// SourceError naming the path for a pair named with other paths or half a
// pair, and for a folder with neither books nor a pair.
TextPaths classify(const std::vector<std::string> &paths);

// The books of `paths`, path by path: a folder's book files (isBookFileName:
// the endings of the formats, in capitals too, and not the "._" files that
// macOS leaves beside files) in name order; a zip archive's (a path ending in
// .zip) book files in any of its folders, in name order, except those of
// macOS's __MACOSX folder, each named "ARCHIVE/path/in/it"; any other file
// as it is. A folder or archive that holds a digital library bundle, a
// metadata.xml (at the archive's top or in one of its folders) with USX books
// in release/USX_*/ beside it, gives that metadata, marked so, and those
// books alone. Throws SourceError
// naming the file for one that cannot be read, that is larger than
// limits.fileBytes or with which the books pass limits.totalBytes, for a
// damaged archive, and for a folder or archive without books; Cancelled when
// progress.cancelled says so.
std::vector<SourceFile> readBooks(const std::vector<std::string> &paths, const ReadProgress &progress = {},
                                  const ReadLimits &limits = {});

// The books of the zip archive `bytes`, as readBooks reads an archive file
// named `name`.
std::vector<SourceFile> readZip(std::string_view name, std::string_view bytes, const ReadProgress &progress = {},
                                const ReadLimits &limits = {});

// The bytes of the file at `path`, at most limits.fileBytes. Throws
// SourceError naming the file when it cannot be read or is larger.
std::string readInputFile(const std::string &path, const ReadLimits &limits = {});

// The bytes of a pair's two files, each at most limits.fileBytes. Throws as
// readBooks does.
PairParts readPair(const PairParts &files, const ReadProgress &progress = {}, const ReadLimits &limits = {});

// The name a text is shown by: what a digital library bundle's metadata
// calls it, where it was read from one. USFM has no marker for a whole
// Bible's name, so the name is otherwise the first of the names that every file of `scripture` gives
// alike (TextNames: the long table-of-contents text, the running header, the
// main title, then the description beside the book's code, where
// translations tend to put the Bible's name). One book gives its own name;
// the books of a whole Bible disagree on the first three and usually agree
// on the last, when they name the Bible there. Otherwise pathsName(paths).
std::string textName(const Scripture &scripture, const std::vector<std::string> &paths);

// The name of the one path named (a file's or archive's without its
// extension), or of the folder that holds all the paths named, or else of
// the first.
std::string pathsName(const std::vector<std::string> &paths);

} // namespace tevorin
