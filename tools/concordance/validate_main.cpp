// Checks a (List, Conc) pair: concordance-validate List.txt Conc.txt
// [--figures]. Prints the first 50 problems and their count and exits with 1
// when there is any; --figures then prints the shape of a pair that passes.

#include "fileio.h"
#include "figures.h"
#include "validator.h"

#include <cstring>
#include <exception>
#include <iostream>

int main(int argc, char *argv[])
{
    const bool figures = argc == 4 && std::strcmp(argv[3], "--figures") == 0;
    if (argc != 3 && !figures) {
        std::cerr << "usage: concordance-validate List.txt Conc.txt [--figures]\n";
        return 2;
    }
    try {
        const std::string list = concordance::readBytes(argv[1]);
        const std::string conc = concordance::readBytes(argv[2]);
        const concordance::Report report = concordance::validatePair(list, conc, {argv[1], argv[2]});
        for (const concordance::Problem &p : report.kept())
            std::cerr << p.text() << '\n';
        if (!report.passed()) {
            std::cerr << report.count() << (report.count() == 1 ? " problem" : " problems") << " in the pair\n";
            return 1;
        }
        if (figures)
            std::cout << concordance::describe(concordance::measurePair(list, conc));
    } catch (const std::exception &e) {
        std::cerr << "concordance-validate: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
