#pragma once

// The builder's work as concordance-build does it: from input files to the
// files of the pair.

#include "builder.h"

#include <string>
#include <vector>

namespace tevorin {

// The command line's work: reads the inputs (books as classify decides and
// readBooks reads them: files, folders and zip archives of books) and, when
// `excludedFile` is named, the words it leaves out too, builds the pair and
// writes `list` and `conc` together, and the verse texts into `text` when it
// is named. Returns the summary. Throws as classify, readBooks, readScripture and buildPair do, a
// SourceError for inputs that are a concordance pair, and
// std::runtime_error when a file cannot be written; then no file is
// replaced.
BuildSummary buildFiles(const std::string &list, const std::string &conc, const std::vector<std::string> &inputs,
                        const std::string &excludedFile = {}, bool keepUnits = false, const std::string &text = {});

} // namespace tevorin
