// Writes the full-scale stand-in pair: concordance-generate List.txt Conc.txt
// [--figures]. A file that already holds the same bytes is left alone.

#include "fileio.h"
#include "figures.h"
#include "generator.h"

#include <cstring>
#include <exception>
#include <iostream>

int main(int argc, char *argv[])
{
    const bool figures = argc == 4 && std::strcmp(argv[3], "--figures") == 0;
    if (argc != 3 && !figures) {
        std::cerr << "usage: concordance-generate List.txt Conc.txt [--figures]\n";
        return 2;
    }
    try {
        const concordance::GeneratedPair pair = concordance::generatePair();
        concordance::writeIfChanged(argv[1], pair.list);
        concordance::writeIfChanged(argv[2], pair.conc);
        if (figures)
            std::cout << concordance::describe(concordance::measurePair(pair.list, pair.conc));
    } catch (const std::exception &e) {
        std::cerr << "concordance-generate: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
