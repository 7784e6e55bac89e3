// Writes the made-up full-size Bible into a folder: in USFM, one file per
// book, or with --usx in USX, one file per book, or with --osis in OSIS, one
// file: usfm-bible-write [--usx | --osis] FOLDER. A file that already holds
// the same bytes is left alone.

#include "bibleformats.h"
#include "cli.h"
#include "usfmbible.h"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    const std::string format = argc == 3 ? argv[1] : "";
    if (!(argc == 2 || (argc == 3 && (format == "--usx" || format == "--osis")))) {
        std::cerr << "usage: usfm-bible-write [--usx | --osis] FOLDER\n";
        return 2;
    }
    return tevorin::runTool("usfm-bible-write", [&] {
        const std::filesystem::path folder(argv[argc - 1]);
        std::filesystem::create_directories(folder);
        std::vector<tevorin::SourceFile> books = tevorin::writeUsfmBible();
        if (format == "--usx")
            books = tevorin::usxFromUsfm(books);
        else if (format == "--osis")
            books = {tevorin::osisFromUsfm(books)};
        for (const tevorin::SourceFile &book : books)
            tevorin::writeIfChanged((folder / book.name).string(), book.bytes);
        return 0;
    });
}
