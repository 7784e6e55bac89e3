#include "opentext.h"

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
        PairBytes pair = readPair(what.pair, reading, limits);
        if (progress.indexing)
            progress.indexing();
        const Report report = validatePair(pair.list, pair.conc, {what.pair.list, what.pair.conc}, kProblemsNamed);
        if (!report.passed()) {
            std::string message = "the pair fails its check (" + std::to_string(report.count()) + " problems):";
            for (const Problem &p : report.kept())
                message += "\n" + p.text();
            throw PairCheckError(message);
        }
        opened.list = std::move(pair.list);
        opened.conc = std::move(pair.conc);
        opened.name = textName({}, paths);
        opened.summary = "a concordance pair made already";
        return opened;
    }
    const std::vector<SourceFile> books = readBooks(what.books, reading, limits);
    if (progress.indexing)
        progress.indexing();
    BuiltPair pair = buildPair(books, {}, {}, false, progress.cancelled);
    opened.list = std::move(pair.list);
    opened.conc = std::move(pair.conc);
    opened.verses = std::move(pair.text);
    opened.name = textName(books, paths);
    opened.summary = firstLine(summaryText(pair.summary));
    return opened;
}

} // namespace tevorin
