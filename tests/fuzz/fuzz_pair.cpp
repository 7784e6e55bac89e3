// Opening a concordance pair that a reader gives, on any bytes as its two
// files: the validator names each fault at a line of List.txt or Conc.txt, or
// the pair passes and loads as the program loads an opened text, with every
// listed word finding its entry; never a crash. The first byte of the input
// gives the length of the word list, which follows it; the rest is the
// concordance text.

#include "check.h"
#include "concordanceformat.h"
#include "concordancetexts.h"
#include "resourcestore.h"
#include "validator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The lines the validator counts in a file: those ended by LF, and a last
// one without.
std::size_t linesOf(std::string_view text)
{
    std::size_t lines = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        ++lines;
    return lines + (!text.empty() && text.back() != '\n');
}

// Every problem kept names one of the two files and a line of it, as the
// message a reader sees begins: "Conc.txt:12: ...".
void checkFaultsNamed(const tevorin::Report &report, std::string_view list, std::string_view conc,
                      const tevorin::PairNames &names)
{
    FUZZ_CHECK(!report.kept().empty());
    FUZZ_CHECK(report.count() >= report.kept().size());
    for (const tevorin::Problem &problem : report.kept()) {
        FUZZ_CHECK(problem.file == names.list || problem.file == names.conc);
        const std::size_t lines = linesOf(problem.file == names.list ? list : conc);
        FUZZ_CHECK(problem.line >= 1 && problem.line <= std::max<std::size_t>(lines, 1));
        FUZZ_CHECK(!problem.message.empty());
        const std::string where = problem.file + ":" + std::to_string(problem.line) + ": ";
        FUZZ_CHECK(problem.text() == where + problem.message);
    }
}

// Loads the pair as the program loads an opened text and looks up every
// listed word: each finds its own header line, whose count is the number of
// body lines shown, and the entries together hold every line of the text.
void checkLoads(std::string_view list, std::string_view conc)
{
    auto store = std::make_shared<tevorin::MemoryResourceStore>();
    store->add("TEXT", "List", std::string(list));
    store->add("TEXT", "Conc", std::string(conc));
    tevorin::ConcordanceLoad load(store);
    std::future<tevorin::ConcordanceTexts> loaded = load.texts();
    load.run();
    const tevorin::ConcordanceTexts texts = loaded.get();
    FUZZ_CHECK(!texts.failure);
    FUZZ_CHECK(texts.words.size() == linesOf(list));
    FUZZ_CHECK(texts.entries.headerCount() == texts.words.size());

    std::size_t shown = 0;
    for (const std::string_view word : texts.words) {
        const std::vector<std::string_view> lines = texts.entries.collect(word);
        FUZZ_CHECK(!lines.empty());
        const std::string_view header = lines.front();
        FUZZ_CHECK(header.substr(0, word.size()) == word);
        const std::string_view rest = header.substr(word.size());
        FUZZ_CHECK(rest.substr(0, tevorin::kHeaderSeparator.size()) == tevorin::kHeaderSeparator);
        const auto count = tevorin::parseKhmerNumber(rest.substr(tevorin::kHeaderSeparator.size()));
        FUZZ_CHECK(count && count->value == lines.size() - 1);
        shown += lines.size();
    }
    FUZZ_CHECK(shown == texts.concordance.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto [list, conc] = testsupport::splitInput(data, size);
    const tevorin::PairNames names;
    const tevorin::Report report = tevorin::validatePair(list, conc, names);
    if (report.passed())
        checkLoads(list, conc);
    else
        checkFaultsNamed(report, list, conc, names);
    return 0;
}
