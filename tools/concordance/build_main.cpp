// Builds the word list and the concordance text from Bible books in USFM:
// concordance-build [--excluded FILE] List.txt Conc.txt INPUT...
// INPUT is USFM files or folders of them. The pair is written only when it
// is complete and passes the validator; then the tool prints a summary and
// exits with 0. Otherwise it writes nothing, names the fault (file:line:
// message) and exits with 1.

#include "builder.h"
#include "cli.h"
#include "filebytes.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string excludedFile;
    if (args.size() >= 2 && args[0] == "--excluded") {
        excludedFile = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() < 3 || args[0].rfind("--", 0) == 0) {
        std::cerr << "usage: concordance-build [--excluded FILE] List.txt Conc.txt INPUT...\n";
        return 2;
    }
    return tevorin::runTool("concordance-build", [&] {
        std::vector<std::string> moreExcluded;
        if (!excludedFile.empty()) {
            std::string bytes;
            try {
                bytes = tevorin::readFile(excludedFile);
            } catch (const std::runtime_error &) {
                throw tevorin::SourceError(excludedFile, 1, "cannot read the file");
            }
            moreExcluded = tevorin::excludedWordsIn(excludedFile, bytes);
        }
        const std::vector<tevorin::BuildSource> sources =
            tevorin::readSources(std::vector<std::string>(args.begin() + 2, args.end()));
        const tevorin::BuiltPair pair = tevorin::buildPair(sources, moreExcluded, {args[0], args[1]});
        tevorin::replaceFiles({{args[0], pair.list}, {args[1], pair.conc}});
        std::cout << tevorin::summaryText(pair.summary);
        return 0;
    });
}
