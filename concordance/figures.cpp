/*
 * Measures a word list and its concordance and formats the result as a text table. measurePair
 * fills one Figures: measureList takes the list's share, then a single pass over the concordance
 * lines counts and carries the state of the open entry until the next header line or the end
 * closes it. describe formats the finished struct and measures nothing more. The words and lines
 * handled on the way are views into the caller's text, which has to outlive them; the names kept
 * in Figures are copied into strings.
 */
#include "figures.h"

#include "bytestring.h"
#include "concordanceformat.h"
#include "khmertext.h"

#include <algorithm>
#include <cstdio>

namespace tevorin {

// An empty text gives no lines, while a text that ends with a break gives an empty last line: "a"
// CR LF yields "a" and "".
std::vector<std::string_view> splitCrLf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (true) {
        const std::size_t end = text.find(kCrLf, pos);
        if (end == std::string_view::npos) {
            if (pos < text.size() || !lines.empty())
                lines.push_back(text.substr(pos));
            return lines;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + kCrLf.size();
    }
}

std::vector<std::string_view> wordsBeginningWith(const std::vector<std::string_view> &words, std::string_view prefix)
{
    std::vector<std::string_view> found;
    for (std::string_view w : words) {
        if (beginsWith(w, prefix))
            found.push_back(w);
    }
    return found;
}

std::size_t countPrefixWords(std::vector<std::string_view> words)
{
    // In byte order the words that begin with w follow w directly.
    std::sort(words.begin(), words.end());
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        // The length test keeps a duplicate from counting as its own prefix. For ក, ក, កក the
        // first pair has equal sizes and the second counts, so n is 1. A word with several longer
        // words after it counts once.
        if (words[i + 1].size() > words[i].size() && beginsWith(words[i + 1], words[i]))
            ++n;
    }
    return n;
}

namespace {

void measureList(std::string_view list, Figures &f)
{
    const std::vector<std::string_view> words = splitCrLf(list);
    f.listBytes = list.size();
    f.words = words.size();
    for (std::string_view w : words) {
        const std::size_t characters = countCharacters(w);
        if (const auto n = parseKhmerNumber(w)) {
            ++f.numerals;
            // The fields start at 0, so the first numeral sets the minimum outright; without that
            // test the smallest value would stay 0.
            if (f.numerals == 1 || n->value < f.smallestNumeral)
                f.smallestNumeral = n->value;
            f.largestNumeral = std::max(f.largestNumeral, n->value);
            f.singleDigitWords += characters == 1;
        } else {
            ++f.khmerWords;
            f.singleLetterWords += characters == 1;
        }
        f.hyphenWords += w.find('-') != std::string_view::npos;
    }
    f.prefixWords = countPrefixWords(words);
}

} // namespace

Figures measurePair(std::string_view list, std::string_view conc)
{
    Figures f;
    measureList(list, f);
    const std::vector<std::string_view> lines = splitCrLf(conc);
    f.concBytes = conc.size();
    f.concLines = lines.size();

    std::string_view headword, before;
    std::string_view book, chapter, verse;
    std::vector<std::size_t> contexts;
    std::size_t entryLines = 0, entryBytes = 0;
    // Books the entry just finished into the totals. It runs before a header line resets the
    // counters and once more after the loop, since no header follows the last entry. Before the
    // first header the headword is empty and nothing is booked.
    const auto closeEntry = [&] {
        if (headword.empty())
            return;
        f.singleLineEntries += entryLines == 1;
        f.entriesOver1000 += entryLines > 1000;
        // A new largest entry hands the old one down to second place. Entries of 5, 9 and 7 lines
        // leave 9 as largest and 7 as second. The comparison is strict, so of two equal largest
        // entries the earlier keeps first place.
        if (entryLines > f.largestEntry) {
            f.secondWord = f.largestWord;
            f.secondEntry = f.largestEntry;
            f.largestWord = std::string(headword);
            f.largestEntry = entryLines;
            f.largestEntryBytes = entryBytes;
        } else if (entryLines > f.secondEntry) {
            f.secondWord = std::string(headword);
            f.secondEntry = entryLines;
        }
        if (parseKhmerNumber(headword) && entryLines > f.topNumeralEntry) {
            f.topNumeral = std::string(headword);
            f.topNumeralEntry = entryLines;
        }
    };
    for (std::string_view line : lines) {
        if (beginsWith(line, kHeaderMark)) {
            closeEntry();
            ++f.headerLines;
            // Without a U+00A0 find gives npos; the length is still huge after the subtraction and
            // substr takes the rest of the line.
            headword = line.substr(kHeaderMark.size(), line.find(kNoBreakSpace) - kHeaderMark.size());
            if (line.size() > f.longestHeader) {
                f.longestHeader = line.size();
                f.longestHeaderWord = std::string(headword);
            }
            entryLines = 0;
            entryBytes = line.size() - kHeaderMark.size();
            // Clearing the line before keeps the first body line of an entry from counting as a
            // repeat of the previous entry's last reference.
            before = {};
            continue;
        }
        ++f.bodyLines;
        ++entryLines;
        entryBytes += kCrLf.size() + line.size();
        f.longestBody = std::max(f.longestBody, line.size());
        const BodyFields field = bodyFields(line);
        contexts.push_back(countCharacters(field[4]));
        // Empty book and chapter fields mean that the line inherits both, so an equal verse field
        // makes the reference the same. This has to be read before verse is overwritten below.
        const bool sameReference = !before.empty() && field[0].empty() && field[1].empty() && field[3] == verse;
        if (!field[0].empty()) {
            ++f.bookFilled;
            book = field[0];
        }
        if (!field[1].empty()) {
            ++f.chapterFilled;
            chapter = field[1];
        }
        verse = field[3];
        f.headingLines += verse == kHeadingVerse;
        f.repeatedReferences += sameReference;
        f.identicalToBefore += sameReference && line == before;
        before = line;
    }
    closeEntry();
    // With no contexts, size() - 1 in the index below would wrap around.
    if (!contexts.empty()) {
        const auto percentile = [&contexts](std::size_t p) {
            // The index is rounded down: 11 contexts give the indexes 1, 5 and 9. nth_element
            // reorders contexts, which does not matter, since each call selects afresh.
            const auto at = contexts.begin() + static_cast<std::ptrdiff_t>((contexts.size() - 1) * p / 100);
            std::nth_element(contexts.begin(), at, contexts.end());
            return *at;
        };
        f.contextTenth = percentile(10);
        f.contextMedian = percentile(50);
        f.contextNinetieth = percentile(90);
    }
    return f;
}

namespace {

std::string row(const std::string &name, std::size_t value, const std::string &note = {})
{
    std::string text = name;
    // Pads to column 44 but never cuts a longer name.
    text.resize(std::max<std::size_t>(text.size(), 44), ' ');
    return text + std::to_string(value) + (note.empty() ? "" : "  " + note) + "\n";
}

} // namespace

std::string describe(const Figures &f)
{
    std::string s;
    s += row("List bytes", f.listBytes);
    s += row("List lines", f.words);
    s += row("  numerals", f.numerals,
             "values " + std::to_string(f.smallestNumeral) + " to " + std::to_string(f.largestNumeral));
    s += row("  Khmer words", f.khmerWords);
    s += row("  proper prefixes of another word", f.prefixWords);
    s += row("  words with a hyphen", f.hyphenWords);
    s += row("  one-character words", f.singleDigitWords + f.singleLetterWords,
             std::to_string(f.singleDigitWords) + " digits, " + std::to_string(f.singleLetterWords) + " letters");
    s += row("Conc bytes", f.concBytes);
    s += row("Conc lines", f.concLines);
    s += row("  header lines", f.headerLines);
    s += row("  body lines", f.bodyLines);
    s += row("Largest entry, body lines", f.largestEntry, f.largestWord);
    s += row("Largest entry, bytes joined by CR LF", f.largestEntryBytes);
    s += row("Second largest entry", f.secondEntry, f.secondWord);
    s += row("Numeral with most occurrences", f.topNumeralEntry, f.topNumeral);
    s += row("Entries with a single body line", f.singleLineEntries);
    s += row("Entries with more than 1,000 body lines", f.entriesOver1000);
    s += row("Body lines with the book field filled", f.bookFilled);
    s += row("Body lines with the chapter field filled", f.chapterFilled);
    s += row("Body lines repeating the reference before", f.repeatedReferences);
    s += row("  of them byte-identical to the line before", f.identicalToBefore);
    s += row("Heading lines", f.headingLines);
    s += row("Longest header line, bytes", f.longestHeader, f.longestHeaderWord);
    s += row("Longest body line, bytes", f.longestBody);
    // Guards both divisions. 1,000 bytes over 300 lines show as 3 with the note (3.3), the value
    // being an integer quotient.
    if (f.bodyLines > 0) {
        char perLine[32];
        std::snprintf(perLine, sizeof perLine, "%.1f",
                      static_cast<double>(f.concBytes) / static_cast<double>(f.bodyLines));
        s += row("Conc bytes per body line", f.concBytes / f.bodyLines, std::string("(") + perLine + ")");
    }
    s += row("Context characters, median", f.contextMedian,
             "10th percentile " + std::to_string(f.contextTenth) + ", 90th " + std::to_string(f.contextNinetieth));
    return s;
}

} // namespace tevorin
