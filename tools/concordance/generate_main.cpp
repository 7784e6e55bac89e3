// Writes the full-scale stand-in pair: concordance-generate List.txt Conc.txt
// [--figures]. A file that already holds the same bytes is left alone.

#include "cli.h"
#include "figures.h"
#include "generator.h"

#include <iostream>

int main(int argc, char *argv[])
{
    return tevorin::runPairTool(argc, argv, "concordance-generate", [](const tevorin::PairArguments &args) {
        const tevorin::GeneratedPair pair = tevorin::generatePair();
        tevorin::writeIfChanged(args.list, pair.list);
        tevorin::writeIfChanged(args.conc, pair.conc);
        if (args.figures)
            std::cout << tevorin::describe(tevorin::measurePair(pair.list, pair.conc));
        return 0;
    });
}
