// Writes the made-up full-size Bible in USFM into a folder, one file per
// book: usfm-bible-write FOLDER. A file that already holds the same bytes is
// left alone.

#include "cli.h"
#include "usfmbible.h"

#include <filesystem>
#include <iostream>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: usfm-bible-write FOLDER\n";
        return 2;
    }
    return tevorin::runTool("usfm-bible-write", [&] {
        const std::filesystem::path folder(argv[1]);
        std::filesystem::create_directories(folder);
        for (const tevorin::SourceFile &book : tevorin::writeUsfmBible())
            tevorin::writeIfChanged((folder / book.name).string(), book.bytes);
        return 0;
    });
}
