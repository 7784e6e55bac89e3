// Builds the word list and the concordance text from Bible books in USFM,
// USX or OSIS: concordance-build [--excluded FILE] [--keep-units] [--text
// FILE] List.txt Conc.txt INPUT... (installed as tevorin-build).
// INPUT is book files, folders of them, zip archives of them or digital
// library bundles. --keep-units
// keeps a unit of an excluded word and the words after it as one word;
// --text also writes the verse texts. The files are written only when they
// are complete and pass the validator; then the tool prints a summary and
// exits with 0. Otherwise it writes nothing, names the fault (file:line:
// message) and exits with 1.

#include "buildfiles.h"
#include "cli.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    const std::string name = tevorin::toolName(argv[0], "concordance-build");
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string excludedFile;
    bool keepUnits = false;
    std::string textFile;
    for (;;) {
        if (args.size() >= 2 && (args[0] == "--excluded" || args[0] == "--text")) {
            (args[0] == "--excluded" ? excludedFile : textFile) = args[1];
            args.erase(args.begin(), args.begin() + 2);
        } else if (!args.empty() && args[0] == "--keep-units") {
            keepUnits = true;
            args.erase(args.begin());
        } else {
            break;
        }
    }
    if (args.size() < 3 || args[0].rfind("--", 0) == 0) {
        std::cerr << "usage: " << name
                  << " [--excluded FILE] [--keep-units] [--text FILE] List.txt Conc.txt INPUT...\n";
        return 2;
    }
    return tevorin::runTool(name, [&] {
        const std::vector<std::string> inputs(args.begin() + 2, args.end());
        std::cout << tevorin::summaryText(
            tevorin::buildFiles(args[0], args[1], inputs, excludedFile, keepUnits, textFile));
        return 0;
    });
}
