#include "buildfiles.h"

#include "cli.h"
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
    const BuiltPair pair = buildPair(readBooks(inputs), moreExcluded, names, keepUnits);
    std::vector<FileBytes> files = {{list, pair.list}, {conc, pair.conc}};
    if (!text.empty())
        files.push_back({text, pair.text});
    replaceFiles(files);
    return pair.summary;
}

} // namespace tevorin
