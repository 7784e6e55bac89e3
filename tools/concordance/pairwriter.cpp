/*
 * Writes the words and references as two CR LF texts, then measures the texts.
 * chooseIdenticalLines() and writeEntry() walk the repeating lines in the same order, so one flag
 * iterator runs through all entries, which must be written in the order they were given there.
 * ConcWriter carries its text, body line count and the one full-length line across entries, so
 * take() belongs after the last. checkShape() works from the two strings alone.
 */
#include "pairwriter.h"

#include "bytestring.h"
#include "concordanceformat.h"
#include "figures.h"
#include "shape.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace tevorin {

namespace {

// The break before a line of the text, none before the first.
void breakLine(std::string &text)
{
    if (!text.empty())
        text += kCrLf;
}

} // namespace

std::string writeList(const std::vector<std::string> &words)
{
    std::string list;
    for (const std::string &w : words) {
        breakLine(list);
        list += w;
    }
    return list;
}

std::vector<bool> chooseIdenticalLines(Random &r, const std::vector<std::vector<Reference>> &entries, std::size_t count)
{
    std::vector<bool> eligible;
    for (const auto &refs : entries) {
        for (std::size_t i = 0; i < refs.size(); ++i) {
            // Line k = 1 follows the first line of its reference, which leaves out book and
            // chapter only when the entry's reference before has the same ones. Lines from k = 2
            // on follow a repeat, which gives neither. An entry opening with a reference on three
            // lines thus yields false, true.
            const bool firstGivesNothing =
                i > 0 && refs[i - 1].book == refs[i].book && refs[i - 1].chapter == refs[i].chapter;
            for (unsigned k = 1; k < refs[i].lines; ++k)
                eligible.push_back(k > 1 || firstGivesNothing);
        }
    }
    Selection identical(count, static_cast<std::size_t>(std::count(eligible.begin(), eligible.end(), true)));
    std::vector<bool> chosen;
    // The short circuit matters: next() is asked for eligible lines only, as often as the total
    // given above, so exactly `count` are taken if that many are eligible.
    for (bool e : eligible)
        chosen.push_back(e && identical.next(r));
    return chosen;
}

ConcWriter::ConcWriter(Random &r, const Vocabulary &vocabulary, std::size_t bodyLines)
    : m_excerpts(r, vocabulary), m_exactLine(bodyLines / 3 + r.below(bodyLines / 3))
{
    m_text.reserve(52u << 20);
}

void ConcWriter::writeEntry(const std::string &headword, const std::vector<Reference> &refs,
                            std::vector<bool>::const_iterator &identical)
{
    std::size_t lines = 0;
    for (const Reference &ref : refs)
        lines += ref.lines;
    breakLine(m_text);
    appendHeaderLine(m_text, headword, static_cast<unsigned>(lines));

    const std::string marker = contextMarker(headword);
    std::optional<VerseReference> before;
    std::string previous;
    for (const Reference &ref : refs) {
        const VerseReference here{ref.book, ref.chapter, ref.verse};
        for (unsigned k = 0; k < ref.lines; ++k) {
            // The lines after the first of a reference repeat it.
            std::string prefix;
            // A repeat is compared with its own reference, so book and chapter drop out; on the
            // entry's first line `before` is still empty.
            appendReferenceFields(prefix, here, k == 0 ? before : here);

            std::string line;
            // The flag is read and passed only for k > 0, since a reference's first line has none;
            // stepping elsewhere would shift the flags of later entries.
            if (k > 0 && *identical++) {
                line = previous;
            } else {
                // A chance copy is drawn again, so that within an entry only flagged lines equal
                // the line before and the count in checkShape() holds.
                do
                    line = prefix + excerpt(marker, prefix.size());
                while (line == previous);
            }
            breakLine(m_text);
            m_text += line;
            previous = std::move(line);
            ++m_line;
        }
        before = here;
    }
}

std::string ConcWriter::excerpt(const std::string &marker, std::size_t prefixBytes)
{
    const std::size_t maxBytes = std::min(kContextBytes, kLongestBodyLine - prefixBytes);
    // The test on the prefix ensures that maxBytes is the room left in the line, so the excerpt
    // fills it: a 22-byte prefix leaves 173 of the 195 bytes. After a shorter prefix the context
    // bound would end the line early, so a later line is used.
    if (m_line >= m_exactLine && !m_exactDone && prefixBytes + kContextBytes >= kLongestBodyLine) {
        m_exactDone = true;
        return m_excerpts.writeExactly(marker, maxBytes);
    }
    const std::size_t minBytes = prefixBytes < kMinBodyLine ? kMinBodyLine - prefixBytes : 0;
    return m_excerpts.write(marker, minBytes, maxBytes);
}

void checkShape(const std::string &list, const std::string &conc)
{
    const Figures f = measurePair(list, conc);
    const auto require = [&f](bool ok, const std::string &what) {
        if (!ok)
            throw std::runtime_error("generated pair: wrong " + what + "; its figures:\n" + describe(f));
    };
    require(f.words == kWords && f.numerals == kNumerals && f.khmerWords == kKhmerWords, "word counts");
    require(f.smallestNumeral == 1 && f.largestNumeral == 7337, "numeral values");
    require(f.prefixWords == kPrefixWords, "prefix words: " + std::to_string(f.prefixWords));
    require(f.hyphenWords == kHyphenWords, "hyphenated words");
    require(f.singleDigitWords == 9 && f.singleLetterWords == kSingleLetters, "one-character words");
    require(f.headerLines == kWords && f.bodyLines == kBodyLines, "line counts");
    require(f.largestWord == "យេហូវ៉ា" && f.largestEntry == kLargestEntry, "largest entry");
    require(f.secondWord == "កូន" && f.secondEntry == kSecondEntry, "second entry");
    require(f.topNumeral == "១" && f.topNumeralEntry == kTopNumeralEntry, "numeral entry");
    require(f.singleLineEntries == kSingleLineEntries && f.entriesOver1000 == kEntriesOver1000, "entry sizes");
    require(f.repeatedReferences == kRepeatedReferences && f.identicalToBefore == kIdenticalRepeats, "repeats");
    require(f.headingLines == kHeadingLines, "heading lines");
    require(f.longestHeader == 77 && f.longestHeaderWord == kLongestWord, "longest header line");
    require(f.longestBody == kLongestBodyLine, "longest body line");

    const std::vector<std::string_view> words = splitCrLf(list);
    require(words.front() == "១" && words.back() == kLastWord, "first and last word");
    const auto family = [&](std::string_view prefix) { return wordsBeginningWith(words, prefix); };
    using List = std::vector<std::string_view>;
    require(family("ក").size() == kKaWords && family("ក").front() == "ក", "words of ក");
    require(family(kKra).size() == kKraWords && family(kKra).front() == kKra, "words of ក្រ");
    require(family("កូន") == List{"កូន", "កូនេលាស"}, "words of កូន");
    require(family("យេហូវ៉ា") == List{"យេហូវ៉ា", "យេហូវ៉ា-នីស៊ី", "យេហូវ៉ា-យីរេ", "យេហូវ៉ា-សាឡិម"}, "words of យេហូវ៉ា");
    require(family("អែល-") == List{"អែល-បេត-អែល", "អែល-ប៉ារ៉ាន", kLongestWord}, "words of អែល-");
    require(family("១").size() == kOneWords && family("១០") == List{"១០", "១០០", "១០៥", "១០១៧", "១០៥២"},
            "numerals of ១");
    // base() points just past the last អ word, so the count covers the list up to that word. The ឧ
    // words that keep their own group after the ឥ words lie beyond it and are not counted.
    const auto lastQa =
        std::find_if(words.rbegin(), words.rend(), [](std::string_view w) { return beginsWith(w, "អ"); });
    require(std::count_if(words.begin(), lastQa.base(), [](std::string_view w) { return beginsWith(w, "ឧ"); }) == 2,
            "two ឧ words among the អ words");
}

} // namespace tevorin
