/*
 * Turns the paths a reader names into an OpenedText, by one of two routes that classify picks. A
 * ready pair is read, validated and copied; books are read into a Scripture and built into a pair,
 * whose strings are moved out. On either route the indexing callback comes after reading, and a
 * failure leaves by exception, so the caller gets no half-filled result.
 */
#include "opentext.h"

#include "format.h"
#include "validator.h"

namespace tevorin {

namespace {

// How many of the validator's problems a message names.
constexpr std::size_t kProblemsNamed = 5;

std::string firstLine(const std::string &text)
{
    return text.substr(0, text.find('\n'));
}

} // namespace

OpenedText openText(const std::vector<std::string> &paths, const OpenProgress &progress, const ReadLimits &limits)
{
    const TextPaths what = classify(paths);
    const ReadProgress reading{progress.read, progress.cancelled};
    OpenedText opened;
    if (what.kind == TextPaths::Kind::Pair) {
        PairParts pair = readPair(what.pair, reading, limits);
        // Calling an empty std::function throws, so the callback is tested first.
        if (progress.indexing)
            progress.indexing();
        const Report report = validatePair(pair.list, pair.conc, {what.pair.list, what.pair.conc}, kProblemsNamed);
        if (!report.passed()) {
            // The number covers all problems found, though at most kProblemsNamed are listed after
            // it.
            std::string message = "the pair fails its check (" + std::to_string(report.count()) + " problems):";
            for (const Problem &p : report.kept())
                message += "\n" + p.text();
            throw PairCheckError(message);
        }
        opened.list.assign(pair.list.begin(), pair.list.end());
        opened.conc.assign(pair.conc.begin(), pair.conc.end());
        opened.name = pathsName(paths);
        opened.summary = "a concordance pair made already";
        return opened;
    }
    const Scripture scripture = readScripture(readBooks(what.books, reading, limits), progress.cancelled);
    if (progress.indexing)
        progress.indexing();
    BuiltPair pair = buildPair(scripture, {}, {}, false, progress.cancelled);
    opened.list = std::move(pair.list);
    opened.conc = std::move(pair.conc);
    opened.verses = std::move(pair.text);
    opened.name = textName(scripture, paths);
    opened.bookTitles = bookTitles(scripture);
    // The summary is a member of its own and can still be read after the strings were moved out.
    opened.summary = firstLine(summaryText(pair.summary));
    for (const std::string &line : pair.summary.missingChapters)
        opened.notice += (opened.notice.empty() ? "" : "\n") + line;
    return opened;
}

} // namespace tevorin
