// Builds the word list and the concordance text from Bible books in USFM:
// concordance-build [--excluded FILE] [--text FILE] List.txt Conc.txt INPUT...
// INPUT is USFM files or folders of them; --text also writes the verse
// texts. The files are written only when they are complete and pass the
// validator; then the tool prints a summary and exits with 0. Otherwise it
// writes nothing, names the fault (file:line: message) and exits with 1.

#include "builder.h"
#include "cli.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string excludedFile;
    std::string textFile;
    while (args.size() >= 2 && (args[0] == "--excluded" || args[0] == "--text")) {
        (args[0] == "--excluded" ? excludedFile : textFile) = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() < 3 || args[0].rfind("--", 0) == 0) {
        std::cerr << "usage: concordance-build [--excluded FILE] [--text FILE] List.txt Conc.txt INPUT...\n";
        return 2;
    }
    return tevorin::runTool("concordance-build", [&] {
        const std::vector<std::string> inputs(args.begin() + 2, args.end());
        std::cout << tevorin::summaryText(tevorin::buildFiles(args[0], args[1], inputs, excludedFile, textFile));
        return 0;
    });
}
