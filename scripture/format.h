#pragma once

// The formats a Bible text may come in. A format is a reader that adds the
// books of one file to a Scripture, and how its files are known: the endings
// of their names, and what their bytes begin with. Everything that takes a
// reader's files (a folder, a zip archive, the file dialog, the help texts)
// asks the list below; adding a format is adding its file and its line in
// formats().

#include "scripture.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

struct Format {
    // The format's name, for messages and help texts: "USFM".
    std::string name;
    // The endings of its files' names, in lower case with their dot; a name
    // ends so in capitals too.
    std::vector<std::string> endings;
    // Whether bytes that a file begins with are this format's: a file whose
    // name has none of the endings is read in the first format that knows
    // its bytes.
    std::function<bool(std::string_view bytes)> recognises;
    // Adds the file named `file` (for messages) to `into.files` and its books
    // to `into`, each verse with its place. Throws SourceError naming the
    // file and line at fault.
    std::function<void(std::string_view file, std::string_view bytes, Scripture &into)> read;
};

// Every format, in the order they are tried; a file that none knows is read
// in the first.
const std::vector<const Format *> &formats();

// The format of the file named `fileName` (a path or just a name), whose
// bytes are `bytes`: the format its ending names, else the first that knows
// its bytes, else the first of all.
const Format &formatOf(std::string_view fileName, std::string_view bytes);

// Whether `fileName` (the last part of a path) is a book file of some format:
// one of their endings, in any letter case, and not one of the "._" files in
// which macOS keeps a file's resource fork on other file systems.
bool isBookFileName(std::string_view fileName);

// The books of `sources` read into one Scripture, each in its format
// (formatOf), the verses then in canonical order, a psalm's heading before
// its verse 1. Throws what the formats' readers throw; Cancelled when
// `cancelled`, asked before each file, says so.
Scripture readScripture(const std::vector<SourceFile> &sources, const std::function<bool()> &cancelled = {});

// The books of the formats with their endings, for messages and help texts:
// "USFM books (.usfm, .sfm)".
std::string booksDescription();

// The patterns of the book files' names for a file dialog, each ending in
// lower case and in capitals: "*.usfm *.USFM *.sfm *.SFM".
std::string bookFilePatterns();

} // namespace tevorin
