#include "builder.h"

#include "backgroundtasks.h"
#include "concordanceformat.h"
#include "excerpt.h"
#include "excludedwords.h"
#include "khmerfold.h"
#include "khmerorder.h"
#include "khmertext.h"
#include "linelist.h"
#include "textruns.h"
#include "errors.h"
#include "versetexts.h"
#include "wordsplit.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace tevorin {

namespace {

struct Occurrence {
    std::uint32_t verse; // index into Scripture::verses
    std::uint32_t begin; // bytes within the verse's text
    std::uint32_t end;
};

// Adds the counts of `part`, the summary of a part of the work done apart,
// to `into`.
void addCounts(BuildSummary &into, const BuildSummary &part)
{
    into.books += part.books;
    into.verses += part.verses;
    into.words += part.words;
    into.excluded += part.excluded;
    into.listed += part.listed;
    into.bodyLines += part.bodyLines;
    into.tokensOutsideVerses += part.tokensOutsideVerses;
    into.noWords += part.noWords;
    into.withoutContext += part.withoutContext;
    into.runsSplitByOwnWords += part.runsSplitByOwnWords;
    into.runsSplitByDictionary += part.runsSplitByDictionary;
    into.unitsSplit += part.unitsSplit;
}

// The words of the verse texts and where they occur.
class Index {
public:
    Index(const Scripture &scripture, const std::vector<std::string> &moreExcluded, bool keepUnits,
          BuildSummary &summary)
        : m_summary(summary)
    {
        for (std::string_view w : excludedWordList())
            m_excluded.insert(foldKhmer(w));
        for (const std::string &w : moreExcluded)
            m_excluded.insert(foldKhmer(w));

        // A book with U+200B in its verse text writes its words apart: they
        // are the text's own words, with which the runs of the other books
        // are read.
        std::vector<bool> separated(kBookCount + 1, false);
        for (const VerseText &v : scripture.verses)
            if (scripture.textOf(v).find(kZeroWidthSpace) != std::string_view::npos)
                separated[static_cast<std::size_t>(v.book)] = true;
        // The runs of every verse, found once for both passes over them.
        Runs runs;
        runs.first.reserve(scripture.verses.size() + 1);
        for (const VerseText &v : scripture.verses) {
            runs.first.push_back(runs.all.size());
            const std::vector<Run> found = findRuns(scripture.textOf(v));
            runs.all.insert(runs.all.end(), found.begin(), found.end());
        }
        runs.first.push_back(runs.all.size());
        OwnWords own;
        for (std::size_t v = 0; v < scripture.verses.size(); ++v) {
            if (!separated[static_cast<std::size_t>(scripture.verses[v].book)])
                continue;
            const std::string_view text = scripture.textOf(scripture.verses[v]);
            for (std::size_t r = runs.first[v]; r < runs.first[v + 1]; ++r)
                if (runs.all[r].kind == RunKind::Word)
                    own.add(text.substr(runs.all[r].begin, runs.all[r].end - runs.all[r].begin));
        }

        // The verses are read one by one, each on its own: a large text's
        // second half on a thread of its own, whose words then follow those
        // of the first half as they would one after the other.
        const Reading reading{scripture, runs, separated, own, m_excluded, keepUnits};
        const std::size_t verses = scripture.verses.size();
        const std::size_t half = verses >= kVersesForTwoThreads ? verses / 2 : verses;
        if (half < verses) {
            Part later;
            runTogether([&] { m_words.read(reading, 0, half); }, [&] { later.read(reading, half, verses); });
            m_words.append(later);
        } else {
            m_words.read(reading, 0, verses);
        }
        addCounts(m_summary, m_words.counts);

        // A count has at most four digits: a word of more occurrences is left
        // out as an excluded word is.
        std::vector<std::string> tooCommon;
        for (std::size_t id = 0; id < m_words.words.size(); ++id)
            if (m_words.occurrences[id].size() > kMaxCount)
                tooCommon.emplace_back(m_words.words[id]);
        sortWordList(tooCommon);
        for (const std::string &word : tooCommon) {
            std::vector<Occurrence> &occurrences = m_words.occurrences[static_cast<std::size_t>(m_words.ids.at(word))];
            m_summary.tooCommon.emplace_back(word, occurrences.size());
            m_summary.excluded += occurrences.size();
            occurrences.clear();
        }
    }

    // The words to list, each with at least one occurrence.
    std::vector<std::string> words() const
    {
        std::vector<std::string> listed;
        for (std::size_t id = 0; id < m_words.words.size(); ++id)
            if (!m_words.occurrences[id].empty())
                listed.emplace_back(m_words.words[id]);
        return listed;
    }
    const std::vector<Occurrence> &occurrences(std::string_view word) const
    {
        return m_words.occurrences[static_cast<std::size_t>(m_words.ids.at(word))];
    }

private:
    static constexpr int kExcluded = -1;
    static constexpr int kNoWord = -2;
    // Fewer verses are read on one thread.
    static constexpr std::size_t kVersesForTwoThreads = 2000;

    // The runs of the verses, verse v's from all[first[v]] to all[first[v + 1]].
    struct Runs {
        std::vector<Run> all;
        std::vector<std::size_t> first;
    };

    // What reading a verse needs, the same for every verse.
    struct Reading {
        const Scripture &scripture;
        const Runs &runs;
        const std::vector<bool> &separated;
        const OwnWords &own;
        const std::unordered_set<std::string> &excluded; // folded
        bool keepUnits;
    };

    // The words of a stretch of verses, by id in the order they first occur.
    struct Part {
        std::unordered_map<std::string_view, int> ids; // every run seen
        std::vector<std::string_view> words;           // by id
        std::vector<std::vector<Occurrence>> occurrences;
        BuildSummary counts; // of the verses read

        void read(const Reading &r, std::size_t first, std::size_t last)
        {
            WordFinder finder(r.own, r.excluded, r.keepUnits);
            for (std::size_t v = first; v < last; ++v) {
                const VerseText &verse = r.scripture.verses[v];
                const std::string_view text = r.scripture.textOf(verse);
                for (std::size_t i = r.runs.first[v]; i < r.runs.first[v + 1]; ++i) {
                    const Run &run = r.runs.all[i];
                    const std::string_view runText = text.substr(run.begin, run.end - run.begin);
                    // A number is no letters to cut.
                    if (isKhmerDigit(decodeAt(runText, 0).cp)) {
                        add(r, runText, run.kind, at(v, run.begin, run.end));
                        continue;
                    }
                    const RunWords &found = finder.wordsOf(runText, r.separated[static_cast<std::size_t>(verse.book)]);
                    counts.runsSplitByOwnWords += found.split == RunWords::Split::OwnWords;
                    counts.runsSplitByDictionary += found.split == RunWords::Split::Dictionary;
                    counts.unitsSplit += found.unitsSplit;
                    for (const auto &[begin, end] : found.words)
                        add(r, runText.substr(begin, end - begin), classifyLetters(runText.substr(begin, end - begin)),
                            at(v, run.begin + begin, run.begin + end));
                }
            }
        }

        // The words of `later`, read from the verses after these.
        void append(Part &later)
        {
            for (std::size_t id = 0; id < later.words.size(); ++id) {
                const auto [found, added] = ids.emplace(later.words[id], static_cast<int>(words.size()));
                if (added) {
                    words.push_back(later.words[id]);
                    occurrences.push_back(std::move(later.occurrences[id]));
                } else if (found->second >= 0) {
                    // A run is a word, or not, whichever verses it is in.
                    std::vector<Occurrence> &into = occurrences[static_cast<std::size_t>(found->second)];
                    into.insert(into.end(), later.occurrences[id].begin(), later.occurrences[id].end());
                }
            }
            addCounts(counts, later.counts);
        }

        void add(const Reading &r, std::string_view run, RunKind kind, Occurrence at)
        {
            auto found = ids.find(run);
            if (found == ids.end()) {
                int id = kNoWord;
                if (r.excluded.count(foldKhmer(run))) {
                    id = kExcluded;
                } else if (kind != RunKind::NoWord) {
                    id = static_cast<int>(words.size());
                    words.push_back(run);
                    occurrences.emplace_back();
                }
                found = ids.emplace(run, id).first;
            }
            const int id = found->second;
            if (id == kNoWord) {
                ++counts.noWords;
                return;
            }
            ++counts.words;
            if (id == kExcluded)
                ++counts.excluded;
            else
                occurrences[static_cast<std::size_t>(id)].push_back(at);
        }
    };

    static Occurrence at(std::size_t verse, std::size_t begin, std::size_t end)
    {
        return {static_cast<std::uint32_t>(verse), static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)};
    }

    BuildSummary &m_summary;
    std::unordered_set<std::string> m_excluded; // folded
    Part m_words;
};

// Writes the entries and the word list, one word at a time.
class Writer {
public:
    Writer(const Scripture &scripture, BuildSummary &summary) : m_scripture(scripture), m_summary(summary) {}

    // Room for the longest possible lines, so that the text is never moved as
    // it grows; pages never written cost nothing.
    void reserve(std::size_t words, std::size_t occurrences)
    {
        m_list.reserve(words * (kMaxWordBytes + kCrLf.size()));
        m_conc.reserve(words * (kMaxHeaderLine + kCrLf.size()) + occurrences * (kMaxBodyLine + kCrLf.size()));
    }

    // The word's entry, written in place: the header with the number of
    // occurrences, corrected if some get no line, then a body line for each.
    void add(const std::string &word, const std::vector<Occurrence> &occurrences)
    {
        const std::size_t entryStart = m_conc.size();
        if (!m_list.empty())
            m_conc += kCrLf;
        const std::size_t countAt = appendHeaderLine(m_conc, word, static_cast<unsigned>(occurrences.size()));
        const std::size_t plannedBytes = m_conc.size() - countAt;

        std::size_t lines = 0;
        std::optional<VerseReference> before;
        for (const Occurrence &o : occurrences) {
            const VerseText &v = m_scripture.verses[o.verse];
            const VerseReference here{v.book, v.chapter, v.verse};
            const std::size_t lineStart = m_conc.size();
            m_conc += kCrLf;
            appendReferenceFields(m_conc, here, before);
            const std::size_t prefixBytes = m_conc.size() - lineStart - kCrLf.size();
            const std::size_t budget = std::min(kContextBytes, kMaxBodyLine - prefixBytes);
            const std::size_t contextStart = m_conc.size();
            const std::size_t characters = appendContext(m_conc, m_scripture.textOf(v), o.begin, o.end, budget);
            if (characters < kMinContextCharacters || m_conc.size() - contextStart + prefixBytes < kMinBodyLine) {
                m_conc.resize(lineStart);
                ++m_summary.withoutContext;
                continue;
            }
            before = here;
            ++lines;
        }
        if (lines == 0) {
            m_conc.resize(entryStart);
            return;
        }
        if (lines != occurrences.size())
            m_conc.replace(countAt, plannedBytes, khmerNumber(static_cast<unsigned>(lines)));
        if (!m_list.empty())
            m_list += kCrLf;
        m_list += word;
        ++m_summary.listed;
        m_summary.bodyLines += lines;
    }

    std::string takeList() { return std::move(m_list); }
    std::string takeConc() { return std::move(m_conc); }

private:
    const Scripture &m_scripture;
    BuildSummary &m_summary;
    std::string m_list;
    std::string m_conc;
};

void appendNames(std::string &text, const char *what, const std::vector<std::string> &names)
{
    if (names.empty())
        return;
    text += what;
    for (const std::string &n : names)
        text += " " + n;
    text += '\n';
}

} // namespace

std::string summaryText(const BuildSummary &s)
{
    const auto n = [](std::size_t value, const char *thing) {
        return std::to_string(value) + " " + thing + (value == 1 ? "" : "s");
    };
    std::string text = n(s.books, "book") + ", " + n(s.verses, "verse") + ", " + n(s.words, "word") + " ("
                       + std::to_string(s.excluded) + " excluded), " + std::to_string(s.listed) + " listed, "
                       + n(s.bodyLines, "body line") + "; skipped " + n(s.tokensOutsideVerses, "token")
                       + " outside verses, " + n(s.noWords, "non-word run") + ", " + n(s.withoutContext, "occurrence")
                       + " without room for a context\n";
    if (s.runsSplitByOwnWords + s.runsSplitByDictionary > 0)
        text += "runs without U+200B split into words: " + std::to_string(s.runsSplitByOwnWords)
                + " by the text's own words, " + std::to_string(s.runsSplitByDictionary) + " with the dictionary\n";
    if (s.unitsSplit > 0)
        text += n(s.unitsSplit, "unit") + " of an excluded word and more read as the words after it\n";
    std::vector<std::string> tooCommon;
    for (const auto &[word, count] : s.tooCommon)
        tooCommon.push_back(word + " (" + std::to_string(count) + ")");
    appendNames(text, "left out, more occurrences than a count holds:", tooCommon);
    appendNames(text, "books skipped:", s.otherBooks);
    appendNames(text, "unknown markers, their text kept:", s.unknownMarkers);
    for (const std::string &line : s.missingChapters)
        text += line + '\n';
    return text;
}

std::vector<std::string> excludedWordsIn(std::string_view file, std::string_view bytes)
{
    std::vector<std::string> words;
    std::size_t line = 1;
    std::string word;
    const auto finish = [&] {
        if (!word.empty())
            words.push_back(std::move(word));
        word.clear();
    };
    std::size_t pos = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (pos < bytes.size()) {
        const Decoded d = decodeAt(bytes, pos);
        if (d.cp == kInvalid)
            throw SourceError(file, line, "invalid UTF-8");
        if (d.cp == ' ' || d.cp == '\t' || d.cp == '\r' || d.cp == '\n' || d.cp == kNbsp || d.cp == kZwsp)
            finish();
        else
            word.append(bytes.substr(pos, d.length));
        line += d.cp == '\n';
        pos += d.length;
    }
    finish();
    return words;
}

BuiltPair buildPair(const Scripture &scripture, const std::vector<std::string> &moreExcluded, const PairNames &names,
                    bool keepUnits, const std::function<bool()> &cancelled)
{
    const auto stopIfCancelled = [&cancelled] {
        if (cancelled && cancelled())
            throw Cancelled();
    };
    BuiltPair pair;
    BuildSummary &summary = pair.summary;
    summary.books = scripture.bookPlaces.size() - scripture.otherBooks.size();
    summary.verses = scripture.verseCount;
    summary.tokensOutsideVerses = scripture.tokensOutsideVerses;
    summary.otherBooks = scripture.otherBooks;
    summary.unknownMarkers.assign(scripture.unknownMarkers.begin(), scripture.unknownMarkers.end());
    summary.missingChapters = missingChapters(scripture);

    stopIfCancelled();
    const Index index(scripture, moreExcluded, keepUnits, summary);
    std::vector<std::string> words = index.words();
    sortWordList(words);
    // A cancel is answered within a few thousand body lines.
    constexpr std::size_t kWordsBetweenChecks = 256;
    // The entries are written one by one, each on its own: those of a large
    // text's second half on a thread of their own, joined after the first.
    constexpr std::size_t kWordsForTwoThreads = 1000;
    const auto write = [&] {
        const std::size_t half = words.size() >= kWordsForTwoThreads ? words.size() / 2 : words.size();
        const auto writeWords = [&](Writer &writer, std::size_t first, std::size_t last) {
            writer.reserve(last - first, summary.words - summary.excluded);
            for (std::size_t i = first; i < last; ++i) {
                if ((i - first) % kWordsBetweenChecks == 0 && cancelled && cancelled())
                    return false;
                writer.add(words[i], index.occurrences(words[i]));
            }
            return true;
        };
        BuildSummary laterCounts;
        Writer later(scripture, laterCounts);
        Writer writer(scripture, summary);
        bool written = false;
        bool laterWritten = true;
        if (half < words.size()) {
            runTogether([&] { written = writeWords(writer, 0, half); },
                        [&] { laterWritten = writeWords(later, half, words.size()); });
        } else {
            written = writeWords(writer, 0, half);
        }
        if (!written || !laterWritten)
            throw Cancelled();
        pair.list = writer.takeList();
        pair.conc = writer.takeConc();
        const std::string laterList = later.takeList();
        if (!laterList.empty()) {
            const std::string laterConc = later.takeConc();
            if (!pair.list.empty()) {
                pair.list += kCrLf;
                pair.conc += kCrLf;
            }
            pair.list += laterList;
            pair.conc += laterConc;
        }
        addCounts(summary, laterCounts);
    };
    write();
    // Where a word goes can depend on one that got no entry (a ឧ word sorts
    // among the អ words only after one of them): the words listed decide.
    if (!pair.list.empty() && summary.listed < words.size()) {
        LineList lines;
        lines.loadFromBytes(pair.list);
        std::vector<std::string> listed;
        for (std::string_view word : lines)
            listed.emplace_back(word);
        words = listed;
        sortWordList(words);
        if (words != listed) {
            // The same entries in another order: the summary stays.
            const BuildSummary written = summary;
            write();
            summary = written;
        }
    }
    if (pair.list.empty())
        throw std::runtime_error("no word to list in the verse text");
    stopIfCancelled();
    pair.text.reserve(scripture.text.size() + scripture.verses.size() * (kMaxVerseLinePrefix + kCrLf.size()));
    for (const VerseText &v : scripture.verses)
        appendVerseLine(pair.text, {v.book, v.chapter, v.verse}, scripture.textOf(v));

    const Report report = validatePair(pair.list, pair.conc, names, 5, pair.text);
    if (!report.passed()) {
        std::string message = "the pair fails its check, so it was not written:";
        for (const Problem &p : report.kept())
            message += "\n" + p.text();
        throw PairCheckError(message);
    }
    return pair;
}

} // namespace tevorin
