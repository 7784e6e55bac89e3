// The verse pane's commands on any word and any lines: the occurrences of a
// word in a verse are the runs of the whole verse that are the word, and its
// places in runs the pieces between syllables that are the word; the
// lines' references follow the blanking rules as a plain pass over the lines
// works them out; copying with references gives a line for each line; the
// counts by book add up to the lines with a reference; stepping goes from
// one such line to the next and back. The first byte of the input gives the
// length of the word, which follows it; the rest is the text, read as the
// verse and as the pane's lines.

#include "bytestring.h"
#include "check.h"
#include "concordanceformat.h"
#include "linelist.h"
#include "occurrences.h"
#include "paneentry.h"
#include "textruns.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The reference of each line, worked out plainly: the book and the chapter
// last given since the last header line, a new book forgetting the chapter.
std::vector<std::optional<tevorin::VerseReference>> plainReferences(const std::vector<std::string_view> &lines,
                                                                    std::string_view word)
{
    std::vector<std::optional<tevorin::VerseReference>> references;
    const std::string header = std::string(word) + "\xC2\xA0";
    int book = 0;
    int chapter = 0;
    std::string fault;
    for (std::string_view line : lines) {
        references.emplace_back();
        if (line.substr(0, header.size()) == header) {
            book = chapter = 0;
            continue;
        }
        const std::vector<std::string_view> fields = tevorin::splitAt(line, '\t');
        const auto field = [&](std::size_t i) {
            if (i + 1 < 5)
                return i < fields.size() ? fields[i] : std::string_view();
            return std::string_view();
        };
        if (!field(0).empty()) {
            book = tevorin::bookNumber(field(0));
            chapter = 0;
        }
        if (!field(1).empty())
            chapter = tevorin::readChapterField(field(1), book, fault).value_or(0);
        const auto verse = tevorin::readVerseField(field(3), fault);
        if (book > 0 && chapter > 0 && verse)
            references.back() = tevorin::VerseReference{book, chapter, *verse};
    }
    return references;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto [word, text] = testsupport::splitInput(data, size);

    // The word in the text as a verse.
    std::vector<tevorin::ByteRange> plain;
    if (!word.empty()) {
        for (const tevorin::Run &run : tevorin::findRuns(text)) {
            if (text.substr(run.begin, run.end - run.begin) == word)
                plain.push_back({run.begin, run.end});
        }
    }
    FUZZ_CHECK(tevorin::wordOccurrences(text, word) == plain);
    // And where it may be cut out of a longer run: every run tried at each
    // of its syllables.
    std::vector<tevorin::ByteRange> inRuns;
    if (!word.empty()) {
        for (const tevorin::Run &run : tevorin::findRuns(text)) {
            const std::string_view letters = text.substr(run.begin, run.end - run.begin);
            const std::vector<std::size_t> starts = tevorin::syllableStarts(letters);
            for (const std::size_t start : starts) {
                for (const std::size_t end : starts) {
                    if (end == start + word.size() && letters.substr(start, end - start) == word)
                        inRuns.push_back({run.begin + start, run.begin + end});
                }
            }
        }
    }
    FUZZ_CHECK(tevorin::wordPlacesInRuns(text, word) == inRuns);

    // The pane's lines.
    tevorin::LineList list;
    list.loadFromBytes(text);
    std::vector<std::string_view> lines;
    for (std::string_view line : list)
        lines.push_back(line);
    const tevorin::PaneEntry entry{std::string(word), lines};
    const auto references = plainReferences(lines, word);
    std::vector<std::uint32_t> withReference;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto at = entry.reference(i);
        FUZZ_CHECK(at.has_value() == references[i].has_value());
        if (at) {
            FUZZ_CHECK(at->book == references[i]->book && at->chapter == references[i]->chapter
                       && at->verse == references[i]->verse);
            withReference.push_back(static_cast<std::uint32_t>(i));
        }
        FUZZ_CHECK(entry.entryStart(i) <= i && entry.entryEnd(i) > i && entry.sameReferenceStart(i) <= i);
    }
    FUZZ_CHECK(entry.occurrenceLines() == withReference);

    // The lines' contexts against the text as their verse: each line stands
    // for an occurrence of the word, or for none; those whose context agrees
    // stand for occurrences further and further into the verse, a whole run
    // or a piece of one; the others for a whole run.
    std::vector<std::string_view> contexts;
    for (std::string_view line : lines)
        contexts.push_back(tevorin::bodyFields(line)[4]);
    const std::vector<tevorin::LineOccurrence> marked = tevorin::lineOccurrences(text, word, contexts);
    FUZZ_CHECK(marked.size() == contexts.size());
    std::optional<std::size_t> lastAgreeing;
    for (std::size_t k = 0; k < marked.size(); ++k) {
        const std::vector<tevorin::ByteRange> &places = marked[k].agrees ? inRuns : plain;
        FUZZ_CHECK(!marked[k].at || std::find(places.begin(), places.end(), *marked[k].at) != places.end());
        if (!marked[k].agrees)
            continue;
        FUZZ_CHECK(marked[k].at && tevorin::contextAgrees(text, word, *marked[k].at, contexts[k]));
        FUZZ_CHECK(!lastAgreeing || marked[k].at->begin > *lastAgreeing);
        lastAgreeing = marked[k].at->begin;
        // Its words as the verse writes them: a stretch of the verse around
        // the occurrence.
        const std::optional<std::string> written = tevorin::contextAsWritten(text, word, *marked[k].at, contexts[k]);
        FUZZ_CHECK(written.has_value());
        const std::size_t from = text.find(*written);
        FUZZ_CHECK(from != std::string_view::npos && written->find(word) != std::string::npos);
    }

    // The headword in the marker's place, with the spaces beside it or, as
    // copied without verse texts, less a space on either side.
    const std::string marker = tevorin::contextMarker(word);
    for (std::string_view context : contexts) {
        const std::string written = tevorin::contextWithHeadword(context, word);
        const bool hasMarker = !word.empty() && context.find(marker) != std::string_view::npos;
        FUZZ_CHECK(written.size() == (hasMarker ? context.size() - marker.size() + word.size() : context.size()));
        const std::string copied = tevorin::contextWithoutMarkerSpaces(context, word);
        FUZZ_CHECK(copied.size() <= written.size() && copied.size() + 2 >= written.size());
        FUZZ_CHECK(hasMarker || copied == context);
    }

    const std::string copied = tevorin::linesWithReferences(entry, 0, lines.size(), tevorin::VerseTexts());
    if (word.find('\n') == std::string_view::npos)
        FUZZ_CHECK(static_cast<std::size_t>(std::count(copied.begin(), copied.end(), '\n')) == lines.size());

    const tevorin::BookCounts counts = tevorin::countByBook(entry);
    std::size_t counted = 0;
    for (std::size_t c : counts.lines)
        counted += c;
    FUZZ_CHECK(counted == withReference.size() && counts.oldTestament + counts.newTestament == counted);

    for (std::size_t k = 0; k < withReference.size(); ++k) {
        const auto next = entry.step(withReference[k], 1);
        FUZZ_CHECK(k + 1 < withReference.size() ? next == std::optional<std::size_t>(withReference[k + 1]) : !next);
        if (next)
            FUZZ_CHECK(entry.step(*next, -1) == std::optional<std::size_t>(withReference[k]));
        const auto chapter = entry.chapterStep(withReference[k], 1);
        FUZZ_CHECK(!chapter || *chapter > withReference[k]);
    }
    return 0;
}
