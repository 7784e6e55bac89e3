// Checks a (List, Conc) pair: concordance-validate [--text Text.txt] List.txt
// Conc.txt [--figures] (installed as tevorin-validate); with --text, the
// verse texts too. Prints the first 50 problems and their count and exits
// with 1 when there is any; --figures then prints the shape of a pair that
// passes.

#include "cli.h"
#include "figures.h"
#include "filebytes.h"
#include "validator.h"

#include <iostream>
#include <optional>
#include <string>

int main(int argc, char *argv[])
{
    const std::string name = tevorin::toolName(argv[0], "concordance-validate");
    return tevorin::runPairTool(
        argc, argv, name,
        [](const tevorin::PairArguments &args) {
            const std::string list = tevorin::readFile(args.list);
            const std::string conc = tevorin::readFile(args.conc);
            std::optional<std::string> text;
            if (!args.text.empty())
                text = tevorin::readFile(args.text);
            const tevorin::Report report =
                tevorin::validatePair(list, conc, {args.list, args.conc, args.text.empty() ? "Text.txt" : args.text},
                                      50, text ? std::optional<std::string_view>(*text) : std::nullopt);
            for (const tevorin::Problem &p : report.kept())
                std::cerr << p.text() << '\n';
            if (!report.passed()) {
                std::cerr << report.count() << (report.count() == 1 ? " problem" : " problems") << " in the pair\n";
                return 1;
            }
            if (args.figures)
                std::cout << tevorin::describe(tevorin::measurePair(list, conc));
            return 0;
        },
        true);
}
