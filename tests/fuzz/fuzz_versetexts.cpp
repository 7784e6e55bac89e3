// The verse texts' index on any bytes: a verse is found at the first line
// that reads as it, a chapter's lines are those that read as its verses, in
// text order, and the chapter as the Verse window shows it is made of those
// lines' numbers and texts. Each is checked against a plain scan of the lines,
// split by the literal splitter and read one by one.

#include "check.h"
#include "literalscan.h"
#include "versetexts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Read {
    std::size_t line;
    tevorin::VerseLine verse;
};

bool sameReference(const tevorin::VerseReference &a, const tevorin::VerseReference &b)
{
    return a.book == b.book && a.chapter == b.chapter && a.verse == b.verse;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    tevorin::VerseTexts verses;
    verses.loadFromBytes(bytes);
    const std::vector<std::string> lines = testsupport::literalSplit(bytes);
    testsupport::checkSameLines(verses.lines(), lines);
    FUZZ_CHECK(verses.empty() == lines.empty());

    std::vector<Read> read;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto verse = tevorin::readVerseLine(lines[i]))
            read.push_back({i, *verse});
    }
    for (const Read &r : read) {
        FUZZ_CHECK(verses.text(r.line) == r.verse.text);
        std::optional<std::size_t> first;
        std::vector<std::size_t> chapter;
        for (const Read &other : read) {
            if (!first && sameReference(other.verse.reference, r.verse.reference))
                first = other.line;
            if (other.verse.reference.book == r.verse.reference.book
                && other.verse.reference.chapter == r.verse.reference.chapter)
                chapter.push_back(other.line);
        }
        FUZZ_CHECK(verses.find(r.verse.reference) == first);

        const tevorin::VerseTexts::Chapter indexed = verses.chapter(r.verse.reference.book, r.verse.reference.chapter);
        FUZZ_CHECK(static_cast<std::size_t>(indexed.last - indexed.first) == chapter.size());
        std::string shown;
        for (std::size_t k = 0; k < chapter.size(); ++k) {
            FUZZ_CHECK(indexed.first[k].line == chapter[k]);
            const tevorin::VerseLine verse = *tevorin::readVerseLine(lines[chapter[k]]);
            FUZZ_CHECK(indexed.first[k].verse == verse.reference.verse);
            if (k > 0)
                shown += '\n';
            shown += tevorin::verseField(verse.reference.verse) + " " + std::string(verse.text);
        }
        const tevorin::ChapterText text =
            tevorin::chapterText(verses, r.verse.reference.book, r.verse.reference.chapter);
        FUZZ_CHECK(text.text == shown);
        FUZZ_CHECK(text.paragraphs.size() == chapter.size());
        for (const tevorin::ChapterText::Paragraph &p : text.paragraphs)
            FUZZ_CHECK(text.text.compare(p.textStart, verses.text(p.line).size(), verses.text(p.line)) == 0);
    }
    // A reference that no line reads as is found nowhere.
    if (read.empty())
        FUZZ_CHECK(!verses.find({1, 1, 1}) && verses.chapter(1, 1).empty());
    return 0;
}
