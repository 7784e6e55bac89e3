#pragma once

// Opening a reader's own Bible text: the paths named become a checked
// concordance pair, built from books in any format of the list (format.h)
// or read as a pair made already.

#include "builder.h"
#include "textsource.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tevorin {

// What an opening tells its caller and asks of it; any may be left empty.
// All are called on the opening's thread.
struct OpenProgress {
    // Files read of the total: once with 0 when the total is known, then
    // after each file.
    std::function<void(std::size_t done, std::size_t total)> read;
    // The books are read; indexing them into the pair begins.
    std::function<void()> indexing;
    // Asked between the steps; true stops the opening, which throws Cancelled.
    std::function<bool()> cancelled;
};

struct OpenedText {
    PagedString list;
    PagedString conc;
    // The verse texts of a text built here; empty for a pair made already.
    PagedString verses;
    // The name the text is shown by, and those it gives its books.
    std::string name;
    std::map<int, std::string> bookTitles;
    // The builder's summary line, or for a pair made already what it holds.
    std::string summary;
    // What a reader is to be told once the text is shown: the books that
    // lack chapters, a line each ("ROM: chapters 9–16 missing"); empty when
    // nothing is amiss.
    std::string notice;
};

// Opens `paths` (not empty) as classify() sees them: books are read and
// built into a pair, which the builder checks; a pair made already is
// read and checked with the validator. Throws PathNotFound, SourceError
// naming the file (and line) at fault, PairCheckError for a pair that fails
// its check, with the validator's first problems, std::runtime_error for a
// text with no word to list, and Cancelled.
OpenedText openText(const std::vector<std::string> &paths, const OpenProgress &progress = {},
                    const ReadLimits &limits = {});

} // namespace tevorin
