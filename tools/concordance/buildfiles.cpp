#include "buildfiles.h"

#include "cli.h"
#include "format.h"
#include "textsource.h"

namespace tevorin {

namespace {

// The builder's texts into the files: the word list, the concordance text
// and, when they are written, the verse texts.
class Output : public PairOutput {
public:
    Output(FilesInPieces &files, bool writesText) : m_files(files), m_writesText(writesText) {}

    void open(Part, std::size_t) override {}
    void put(Part part, std::size_t offset, std::string_view bytes) override
    {
        if (part != Part::Text || m_writesText)
            m_files.put(static_cast<std::size_t>(part), offset, bytes);
    }

private:
    FilesInPieces &m_files;
    bool m_writesText;
};

} // namespace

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
    // The files are written as the builder makes them, and replace those
    // named only once the whole pair has passed its check.
    std::vector<std::string> paths = {list, conc};
    if (!text.empty())
        paths.push_back(text);
    FilesInPieces files(paths);
    Output output(files, !text.empty());
    const BuildSummary summary =
        buildPair(readScripture(readBooks(what.books)), moreExcluded, output, names, keepUnits);
    files.commit();
    return summary;
}

} // namespace tevorin
