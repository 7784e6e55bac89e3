// Writes the full-scale stand-in pair: concordance-generate List.txt Conc.txt
// [--figures]. A file that already holds the same bytes is left alone.

#include "cli.h"
#include "figures.h"
#include "generator.h"

#include <iostream>

int main(int argc, char *argv[])
{
    return concordance::runPairTool(argc, argv, "concordance-generate", [](const concordance::PairArguments &args) {
        const concordance::GeneratedPair pair = concordance::generatePair();
        concordance::writeIfChanged(args.list, pair.list);
        concordance::writeIfChanged(args.conc, pair.conc);
        if (args.figures)
            std::cout << concordance::describe(concordance::measurePair(pair.list, pair.conc));
        return 0;
    });
}
