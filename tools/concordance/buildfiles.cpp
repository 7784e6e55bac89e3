#include "buildfiles.h"

#include "cli.h"
#include "format.h"
#include "textsource.h"

namespace tevorin {

BuildSummary buildFiles(const std::string &list, const std::string &conc, const std::vector<std::string> &inputs,
                        const std::string &excludedFile, bool keepUnits, const std::string &text)
{
    std::vector<std::string> moreExcluded;
    if (!excludedFile.empty())
        moreExcluded = excludedWordsIn(excludedFile, readInputFile(excludedFile));
    PairNames names{list, conc};
    if (!text.empty())
        names.text = text;
    // What the inputs hold is decided as the program decides it when a reader
    // opens them.
    const TextPaths what = classify(inputs);
    if (what.kind == TextPaths::Kind::Pair)
        throw SourceError(inputs.front(), "a concordance pair made already, not a Bible text to build one from");
    const BuiltPair pair = buildPair(readScripture(readBooks(what.books)), moreExcluded, names, keepUnits);
    std::vector<FileBytes> files = {{list, pair.list}, {conc, pair.conc}};
    if (!text.empty())
        files.push_back({text, pair.text});
    replaceFiles(files);
    return pair.summary;
}

} // namespace tevorin
