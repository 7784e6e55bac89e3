#include "builder.h"

#include "backgroundtasks.h"
#include "concordanceformat.h"
#include "excerpt.h"
#include "excludedwords.h"
#include "khmerfold.h"
#include "khmerorder.h"
#include "khmertext.h"
#include "linelist.h"
#include "pagedmemory.h"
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
    // The excerpt the rule prefers, when it was chosen as the verse was read:
    // it fits the bounds of every body line the occurrence may get.
    Excerpt excerpt;
    bool chosen = false;
};

// What a context may take of a body line whose reference fields take
// `shortest` bytes at least and `longest` at most.
ContextBytes contextRoom(std::size_t shortest, std::size_t longest)
{
    return {shortest < kMinBodyLine ? kMinBodyLine - shortest : 0, std::min(kContextBytes, kMaxBodyLine - longest)};
}

// What a context may take of any body line of the verse at `here`: its
// fields are shortest after a line of the same chapter, longest when they
// give the book.
ContextBytes contextRoom(const VerseReference &here)
{
    std::string fields;
    appendReferenceFields(fields, here, std::nullopt);
    const std::size_t longest = fields.size();
    fields.clear();
    appendReferenceFields(fields, here, here);
    return contextRoom(fields.size(), longest);
}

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

// Fewer verses are read, and written as verse texts, on one thread.
constexpr std::size_t kVersesForTwoThreads = 2000;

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

        // The verses are read one by one, each on its own: a large text's
        // second half on a thread of its own, whose words then follow those
        // of the first half as they would one after the other. Each half
        // first finds its verses' runs, once for both passes over them; the
        // own words of both then read them.
        const std::size_t verses = scripture.verses.size();
        std::size_t half = verses;
        if (verses >= kVersesForTwoThreads) {
            // Halves of the text's bytes, not of its verses, take alike.
            std::size_t bytes = 0;
            for (half = 0; half < verses && bytes < scripture.text.size() / 2; ++half)
                bytes += scripture.verses[half].length;
        }
        m_breaksOf.resize(verses);
        Runs runs(verses);
        OwnWords own;
        const Reading reading{scripture, runs, own, m_excluded, keepUnits};
        if (half < verses) {
            runTogether([&] { runs.find(scripture, 0, half, separated, 0); },
                        [&] { runs.find(scripture, half, verses, separated, 1); });
            runs.addOwnWords(own);
            runTogether([&] { m_words.read(reading, 0, half, 0); }, [&] { m_later.read(reading, half, verses, 1); });
            joinLater();
            m_breaks[1] = std::move(m_later.breaks);
            keepBreaks(m_later, 1);
        } else {
            runs.find(scripture, 0, verses, separated, 0);
            runs.addOwnWords(own);
            m_words.read(reading, 0, verses, 0);
        }
        m_breaks[0] = std::move(m_words.breaks);
        keepBreaks(m_words, 0);
        addCounts(m_summary, m_words.counts);

        // A count has at most four digits: a word of more occurrences is left
        // out as an excluded word is.
        std::vector<std::string> tooCommon;
        for (std::size_t id = 0; id < m_words.words.size(); ++id)
            if (occurrences(id).size() > kMaxCount)
                tooCommon.emplace_back(m_words.words[id]);
        sortWordList(tooCommon);
        for (const std::string &word : tooCommon) {
            const auto id = static_cast<std::size_t>(m_words.ids.at(word));
            m_summary.tooCommon.emplace_back(word, occurrences(id).size());
            m_summary.excluded += occurrences(id).size();
            m_words.occurrences[id].clear();
            if (id < m_laterIds.size() && m_laterIds[id] >= 0)
                m_later.occurrences[static_cast<std::size_t>(m_laterIds[id])].clear();
        }
    }

    // Where a word occurs: in the verses of the first half, then in those of
    // the second.
    struct Occurrences {
        const std::vector<Occurrence> &first;
        const std::vector<Occurrence> &later;
        std::size_t size() const { return first.size() + later.size(); }
    };

    // The words to list, each with at least one occurrence.
    std::vector<std::string> words() const
    {
        std::vector<std::string> listed;
        for (std::size_t id = 0; id < m_words.words.size(); ++id)
            if (occurrences(id).size() > 0)
                listed.emplace_back(m_words.words[id]);
        return listed;
    }
    Occurrences occurrences(std::string_view word) const
    {
        return occurrences(static_cast<std::size_t>(m_words.ids.at(word)));
    }
    // Where the runs of each verse were cut into words.
    const std::vector<WordBreaks> &breaks() const { return m_breaksOf; }

private:
    static constexpr int kExcluded = -1;
    static constexpr int kNoWord = -2;

    // The runs of every verse, found by parts of the verses at once. A part
    // knows each distinct run once, by its text and whether its book writes
    // its words apart, and each run where it stands which that is.
    class Runs {
    public:
        struct Placed {
            std::uint32_t begin;
            std::uint32_t end;
            std::uint32_t distinct;
        };
        struct Distinct {
            std::string_view text;
            RunKind kind;
            bool separated;
        };
        struct Part {
            std::vector<Placed> placed;
            std::vector<Distinct> distinct;                             // in the order they first stand
            std::unordered_map<std::string_view, std::uint32_t> ids[2]; // without and with separators
        };
        struct Span {
            const Placed *first;
            const Placed *last;
            const Placed *begin() const { return first; }
            const Placed *end() const { return last; }
        };

        explicit Runs(std::size_t verses) : m_of(verses) {}

        // Finds the runs of verses [first, last), part `part` of the text.
        void find(const Scripture &scripture, std::size_t first, std::size_t last, const std::vector<bool> &separated,
                  std::size_t part)
        {
            Part &p = m_parts[part];
            // A run and what parts it from the next take two bytes at least.
            std::size_t bytes = 0;
            for (std::size_t v = first; v < last; ++v)
                bytes += scripture.verses[v].length;
            p.placed.reserve(bytes / 2 + last - first);
            offerHugePages(p.placed.data(), p.placed.capacity() * sizeof(Placed));
            // A text's distinct runs are some thousands: room for them at once.
            for (auto &ids : p.ids)
                ids.reserve(std::size_t(1) << 14);
            std::vector<Run> found;
            std::vector<std::pair<std::size_t, std::size_t>> at(last - first);
            for (std::size_t v = first; v < last; ++v) {
                const VerseText &verse = scripture.verses[v];
                const std::string_view text = scripture.textOf(verse);
                const bool apart = separated[static_cast<std::size_t>(verse.book)];
                found.clear();
                appendRuns(text, found);
                at[v - first].first = p.placed.size();
                for (const Run &run : found) {
                    const std::string_view runText = text.substr(run.begin, run.end - run.begin);
                    const auto [id, added] =
                        p.ids[apart].try_emplace(runText, static_cast<std::uint32_t>(p.distinct.size()));
                    if (added)
                        p.distinct.push_back({runText, run.kind, apart});
                    p.placed.push_back(
                        {static_cast<std::uint32_t>(run.begin), static_cast<std::uint32_t>(run.end), id->second});
                }
                at[v - first].second = p.placed.size();
            }
            // The part's runs stay where they are from here on.
            for (std::size_t v = first; v < last; ++v)
                m_of[v] = {p.placed.data() + at[v - first].first, p.placed.data() + at[v - first].second};
        }

        // The text's own words: the runs that books writing their words apart
        // hold as words.
        void addOwnWords(OwnWords &own) const
        {
            for (const Part &p : m_parts)
                for (const Distinct &d : p.distinct)
                    if (d.separated && d.kind == RunKind::Word)
                        own.add(d.text);
        }

        Span of(std::size_t verse) const { return m_of[verse]; }
        const Part &part(std::size_t part) const { return m_parts[part]; }

    private:
        Part m_parts[2];
        std::vector<Span> m_of;
    };

    // What reading a verse needs, the same for every verse.
    struct Reading {
        const Scripture &scripture;
        const Runs &runs;
        const OwnWords &own;
        const std::unordered_set<std::string> &excluded; // folded
        bool keepUnits;
    };

    // The words of a stretch of verses, by id in the order they first occur.
    struct Part {
        std::unordered_map<std::string_view, int> ids; // every word seen
        std::vector<std::string_view> words;           // by id
        std::vector<std::vector<Occurrence>> occurrences;
        BuildSummary counts; // of the verses read
        // Where runs were cut into words, verse by verse: verse v's from
        // breaks[breaksOf[v - first].first] up to the second.
        std::size_t first = 0;
        std::vector<std::uint32_t> breaks;
        std::vector<std::pair<std::size_t, std::size_t>> breaksOf;

        // A run as read, the same wherever it stands: its words with their
        // ids, and how it was cut.
        struct ReadRun {
            struct Word {
                std::uint32_t begin;
                std::uint32_t end;
                std::uint32_t characters;
                int id;
            };
            std::vector<Word> words;
            RunWords::Split split = RunWords::Split::None;
            std::size_t unitsSplit = 0;
        };

        // Reads verses [from, last), part `part` of the text.
        void read(const Reading &r, std::size_t from, std::size_t last, std::size_t part)
        {
            // Each distinct run is read once, in the order the runs first
            // stand.
            WordFinder finder(r.own, r.excluded, r.keepUnits);
            std::vector<ReadRun> reads;
            for (const Runs::Distinct &d : r.runs.part(part).distinct)
                reads.push_back(readRun(r, finder, d.text, d.kind, d.separated));

            VerseExcerpts excerpts;
            std::vector<VerseWord> verseWords;
            std::vector<std::pair<int, Occurrence>> listable; // a verse's, in order
            first = from;
            breaksOf.resize(last - from);
            for (std::size_t v = from; v < last; ++v) {
                breaksOf[v - from].first = breaks.size();
                verseWords.clear();
                listable.clear();
                for (const Runs::Placed &run : r.runs.of(v)) {
                    const ReadRun &words = reads[run.distinct];
                    counts.runsSplitByOwnWords += words.split == RunWords::Split::OwnWords;
                    counts.runsSplitByDictionary += words.split == RunWords::Split::Dictionary;
                    counts.unitsSplit += words.unitsSplit;
                    for (const ReadRun::Word &w : words.words) {
                        verseWords.push_back({run.begin + w.begin, run.begin + w.end, w.characters, w.begin > 0});
                        if (w.begin > 0)
                            breaks.push_back(run.begin + w.begin);
                        if (count(w.id))
                            listable.emplace_back(w.id, at(v, run.begin + w.begin, run.begin + w.end));
                    }
                }
                breaksOf[v - from].second = breaks.size();
                if (listable.empty())
                    continue;
                // The verse is read once for the excerpts of all its
                // occurrences.
                const VerseText &verse = r.scripture.verses[v];
                excerpts.readWords(r.scripture.textOf(verse), verseWords);
                const ContextBytes room = contextRoom({verse.book, verse.chapter, verse.verse});
                for (auto &[id, o] : listable) {
                    if (const std::optional<Excerpt> e = excerpts.preferred(o.begin, o.end, room)) {
                        o.excerpt = *e;
                        o.chosen = true;
                    }
                    occurrences[static_cast<std::size_t>(id)].push_back(o);
                }
            }
        }

        ReadRun readRun(const Reading &r, WordFinder &finder, std::string_view run, RunKind kind, bool separated)
        {
            ReadRun words;
            // A number is no letters to cut.
            const auto characters = [](std::string_view word) {
                return static_cast<std::uint32_t>(countCharacters(word));
            };
            if (isKhmerDigit(decodeAt(run, 0).cp)) {
                words.words.push_back({0, static_cast<std::uint32_t>(run.size()), characters(run), idOf(r, run, kind)});
                return words;
            }
            const RunWords &found = finder.wordsOf(run, separated);
            words.split = found.split;
            words.unitsSplit = found.unitsSplit;
            for (const auto &[begin, end] : found.words) {
                const std::string_view word = run.substr(begin, end - begin);
                words.words.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end),
                                       characters(word), idOf(r, word, classifyLetters(word))});
            }
            return words;
        }

        int idOf(const Reading &r, std::string_view word, RunKind kind)
        {
            const auto found = ids.find(word);
            if (found != ids.end())
                return found->second;
            int id = kNoWord;
            if (r.excluded.count(foldKhmer(word))) {
                id = kExcluded;
            } else if (kind != RunKind::NoWord) {
                id = static_cast<int>(words.size());
                words.push_back(word);
                occurrences.emplace_back();
            }
            ids.emplace(word, id);
            return id;
        }

        // Counts a word of id `id`; true for one that may be listed.
        bool count(int id)
        {
            if (id == kNoWord) {
                ++counts.noWords;
                return false;
            }
            ++counts.words;
            counts.excluded += id == kExcluded;
            return id != kExcluded;
        }
    };

    static Occurrence at(std::size_t verse, std::size_t begin, std::size_t end)
    {
        return {static_cast<std::uint32_t>(verse),
                static_cast<std::uint32_t>(begin),
                static_cast<std::uint32_t>(end),
                {},
                false};
    }

    // The words of the second half, read from the verses after the first's,
    // join those of the first; their occurrences stay where they are.
    void joinLater()
    {
        m_laterIds.assign(m_words.words.size(), -1);
        for (std::size_t id = 0; id < m_later.words.size(); ++id) {
            const auto [found, added] = m_words.ids.emplace(m_later.words[id], static_cast<int>(m_words.words.size()));
            if (added) {
                m_words.words.push_back(m_later.words[id]);
                m_words.occurrences.emplace_back();
                m_laterIds.push_back(static_cast<int>(id));
            } else if (found->second >= 0) {
                // A run is a word, or not, whichever verses it is in.
                m_laterIds[static_cast<std::size_t>(found->second)] = static_cast<int>(id);
            }
        }
        addCounts(m_words.counts, m_later.counts);
    }

    Occurrences occurrences(std::size_t id) const
    {
        static const std::vector<Occurrence> kNone;
        const int later = id < m_laterIds.size() ? m_laterIds[id] : -1;
        return {m_words.occurrences[id], later >= 0 ? m_later.occurrences[static_cast<std::size_t>(later)] : kNone};
    }

    // Once a part's breaks are where they stay, the verses' views of them.
    void keepBreaks(const Part &part, std::size_t kept)
    {
        const std::uint32_t *all = m_breaks[kept].data();
        for (std::size_t i = 0; i < part.breaksOf.size(); ++i)
            m_breaksOf[part.first + i] = {all + part.breaksOf[i].first, all + part.breaksOf[i].second};
    }

    BuildSummary &m_summary;
    std::unordered_set<std::string> m_excluded; // folded
    Part m_words;                               // all words; the first half's occurrences
    Part m_later;                               // the second half's occurrences
    std::vector<int> m_laterIds;                // by id of m_words, the id in m_later or -1
    std::vector<std::uint32_t> m_breaks[2];     // the parts'
    std::vector<WordBreaks> m_breaksOf;         // by verse
};

// Writes the entries and the word list, one word at a time, and checks each
// line as it is written.
class Writer {
public:
    Writer(const Scripture &scripture, const std::vector<WordBreaks> &breaks, const PairNames &names,
           std::size_t problemsKept, BuildSummary &summary)
        : m_scripture(scripture), m_breaks(breaks), m_summary(summary), m_problems(problemsKept),
          m_check(names, m_problems)
    {}

    // Room for the longest possible lines, so that the text is never moved as
    // it grows; pages never written cost nothing.
    void reserve(std::size_t words, std::size_t occurrences)
    {
        m_list.reserve(words * (kMaxWordBytes + kCrLf.size()));
        m_conc.reserve(words * (kMaxHeaderLine + kCrLf.size()) + occurrences * (kMaxBodyLine + kCrLf.size()));
        offerHugePages(m_conc.data(), m_conc.capacity());
    }

    // The word's entry, written in place: the header with the number of
    // occurrences, corrected if some get no line, then a body line for each.
    void add(const std::string &word, const Index::Occurrences &occurrences)
    {
        const std::size_t entryStart = m_conc.size();
        if (!m_list.empty())
            m_conc += kCrLf;
        const std::size_t countAt = appendHeaderLine(m_conc, word, static_cast<unsigned>(occurrences.size()));
        const std::size_t plannedBytes = m_conc.size() - countAt;
        const std::size_t header = m_lines + 1;

        std::size_t lines = 0;
        std::optional<VerseReference> before;
        for (const std::vector<Occurrence> *part : {&occurrences.first, &occurrences.later})
            for (const Occurrence &o : *part) {
                const VerseText &v = m_scripture.verses[o.verse];
                const VerseReference here{v.book, v.chapter, v.verse};
                const std::size_t lineStart = m_conc.size();
                m_conc += kCrLf;
                appendReferenceFields(m_conc, here, before);
                const std::size_t prefixBytes = m_conc.size() - lineStart - kCrLf.size();
                const std::string_view verse = m_scripture.textOf(v);
                // An excerpt near the bounds depends on the line's own.
                std::optional<Excerpt> excerpt;
                if (o.chosen) {
                    excerpt = o.excerpt;
                } else {
                    m_excerpts.read(verse, m_breaks[o.verse]);
                    excerpt = m_excerpts.around(o.begin, o.end, contextRoom(prefixBytes, prefixBytes));
                }
                if (!excerpt) {
                    m_conc.resize(lineStart);
                    ++m_summary.withoutContext;
                    continue;
                }
                const std::size_t stop = appendExcerpt(m_conc, verse, o.begin, o.end, *excerpt);
                const std::string_view text = std::string_view(m_conc).substr(lineStart + kCrLf.size());
                const std::size_t faultsBefore = m_problems.count();
                m_check.bodyLine(header + lines + 1, word,
                                 {text,
                                  text.substr(prefixBytes),
                                  stop,
                                  excerpt->beforeCharacters,
                                  excerpt->afterCharacters,
                                  here,
                                  before,
                                  verse,
                                  o.verse + std::size_t{1},
                                  {o.begin, o.end}});
                if (m_problems.count() > faultsBefore && !m_faultVerse)
                    m_faultVerse = o.verse;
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
        m_lines += 1 + lines;
        ++m_summary.listed;
        m_summary.bodyLines += lines;
    }

    std::string takeList() { return std::move(m_list); }
    std::string takeConc() { return std::move(m_conc); }
    // The lines written, header and body lines.
    std::size_t lines() const { return m_lines; }
    // The problems of the lines written, their lines counted from the first
    // line this writer wrote.
    const Report &problems() const { return m_problems; }
    // The verse of the first line that failed its check.
    std::optional<std::size_t> faultVerse() const { return m_faultVerse; }

private:
    const Scripture &m_scripture;
    const std::vector<WordBreaks> &m_breaks;
    VerseExcerpts m_excerpts; // for an excerpt near the bounds
    BuildSummary &m_summary;
    std::string m_list;
    std::string m_conc;
    std::size_t m_lines = 0;
    Report m_problems;
    WrittenPairCheck m_check;
    std::optional<std::size_t> m_faultVerse;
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
    // How many of the check's problems a fault of the builder names.
    constexpr std::size_t kProblemsNamed = 5;
    Report concProblems(kProblemsNamed);
    std::optional<std::size_t> faultVerse;
    // The entries are written one by one, each on its own: those of a large
    // text's second half on a thread of their own, joined after the first.
    constexpr std::size_t kWordsForTwoThreads = 1000;
    const auto write = [&] {
        // Halves of the lines, not of the words, take alike.
        const std::size_t lines = summary.words - summary.excluded;
        std::size_t half = words.size();
        if (words.size() >= kWordsForTwoThreads) {
            std::size_t written = 0;
            for (half = 0; half < words.size() && written < lines / 2; ++half)
                written += index.occurrences(words[half]).size();
        }
        const auto writeWords = [&](Writer &writer, std::size_t first, std::size_t last) {
            // The first half's text takes the second's after it.
            writer.reserve(last - first, lines);
            for (std::size_t i = first; i < last; ++i) {
                if ((i - first) % kWordsBetweenChecks == 0 && cancelled && cancelled())
                    return false;
                writer.add(words[i], index.occurrences(words[i]));
            }
            return true;
        };
        BuildSummary laterCounts;
        Writer later(scripture, index.breaks(), names, kProblemsNamed, laterCounts);
        Writer writer(scripture, index.breaks(), names, kProblemsNamed, summary);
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
        concProblems = Report(kProblemsNamed);
        concProblems.append(writer.problems());
        concProblems.append(later.problems(), writer.lines());
        faultVerse = writer.faultVerse() ? writer.faultVerse() : later.faultVerse();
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
    // A text without a word to list is told at its first verse, or at the
    // start of its first file.
    const auto place = [&scripture](std::optional<std::size_t> verse,
                                    const std::string &message) -> std::optional<SourceError> {
        if (!verse && !scripture.verses.empty())
            verse = 0;
        if (verse) {
            const VerseText &v = scripture.verses[*verse];
            return SourceError(scripture.files.at(v.file), v.line, message);
        }
        if (!scripture.files.empty())
            return SourceError(scripture.files.front(), 1, message);
        return std::nullopt;
    };
    if (pair.list.empty()) {
        const std::string message = "no word to list in the verse text";
        if (const auto at = place({}, message))
            throw *at;
        throw std::runtime_error(message);
    }
    stopIfCancelled();
    Report problems(kProblemsNamed);
    WrittenPairCheck check(names, problems);
    check.wordList(pair.list);
    problems.append(concProblems);
    // The verse texts in two halves at once, the second joined after the
    // first.
    const auto reference = [&scripture](std::size_t i) {
        const VerseText &v = scripture.verses[i];
        return VerseReference{v.book, v.chapter, v.verse};
    };
    const auto writeVerses = [&](std::string &into, std::size_t first, std::size_t last, WrittenPairCheck &checked) {
        std::optional<VerseReference> before;
        if (first > 0)
            before = reference(first - 1);
        for (std::size_t i = first; i < last; ++i) {
            appendVerseLine(into, reference(i), scripture.textOf(scripture.verses[i]));
            checked.verseLine(i + 1, reference(i), before);
            before = reference(i);
        }
    };
    const std::size_t verses = scripture.verses.size();
    pair.text.reserve(scripture.text.size() + verses * (kMaxVerseLinePrefix + kCrLf.size()));
    offerHugePages(pair.text.data(), pair.text.capacity());
    if (verses >= kVersesForTwoThreads) {
        const std::size_t half = verses / 2;
        std::string laterText;
        laterText.reserve(pair.text.capacity());
        Report laterProblems(kProblemsNamed);
        WrittenPairCheck laterCheck(names, laterProblems);
        runTogether([&] { writeVerses(pair.text, 0, half, check); },
                    [&] { writeVerses(laterText, half, verses, laterCheck); });
        pair.text += kCrLf;
        pair.text += laterText;
        problems.append(laterProblems);
    } else {
        writeVerses(pair.text, 0, verses, check);
    }
    if (!problems.passed()) {
        // Named at the verse of the first line that failed, the builder's
        // fault that the verse shows.
        std::string message = "the pair fails its check, so it was not written:";
        if (const auto at = place(faultVerse, message))
            message = at->what();
        for (const Problem &p : problems.kept())
            message += "\n" + p.text();
        throw PairCheckError(message);
    }
    return pair;
}

} // namespace tevorin
