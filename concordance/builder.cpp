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
#include "prefetch.h"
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

// How far an occurrence's excerpt is chosen.
enum class Choice : std::uint8_t {
    // Near the bounds: the line's own reference fields decide, once the
    // entry is planned.
    Open,
    Chosen,
    // No excerpt fits: the occurrence gets no line.
    None,
};

struct Occurrence {
    std::uint32_t verse; // index into Scripture::verses
    std::uint32_t begin; // bytes within the verse's text
    std::uint32_t end;
    // The excerpt the rule prefers, chosen as the verse was read when it fits
    // the bounds of every body line the occurrence may get.
    Excerpt excerpt;
    Choice choice;
    // The verse's reference (a chapter at most 150, a verse at most 176), at
    // hand where the entries are planned and written.
    std::uint8_t book;
    std::uint8_t chapter;
    std::uint8_t verseNumber;

    VerseReference reference() const { return {book, chapter, verseNumber}; }
};

// Occurrences back to back, in memory of their own.
using OccurrenceArray = std::vector<Occurrence, PageAllocator<Occurrence>>;

// A word's occurrences in one part of the text, in the order of the text.
struct OccurrenceSpan {
    Occurrence *first = nullptr;
    Occurrence *last = nullptr;

    Occurrence *begin() const { return first; }
    Occurrence *end() const { return last; }
    std::size_t size() const { return static_cast<std::size_t>(last - first); }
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
    return contextRoom(referenceFieldsSize(here, here), referenceFieldsSize(here, std::nullopt));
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

// Where the second of two halves of `count` items of about equal weight
// begins; `count` for fewer than `least` items, done in one piece.
template <typename Weight>
std::size_t halfAt(std::size_t count, std::size_t least, Weight &&weight)
{
    if (count < least)
        return count;
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i)
        total += weight(i);
    std::size_t half = 0;
    for (std::size_t sum = 0; half < count && sum < total / 2; ++half)
        sum += weight(half);
    return half;
}

// Does `work(part, first, last)` for the items [0, half), part 0, and at
// once on a thread of its own for [half, count), part 1, if there are any.
template <typename Work>
void inHalves(std::size_t half, std::size_t count, Work &&work)
{
    if (half < count)
        runTogether([&] { work(0, 0, half); }, [&] { work(1, half, count); });
    else
        work(0, 0, count);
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
            if (occurrenceCount(id) > kMaxCount)
                tooCommon.emplace_back(m_words.words[id]);
        sortWordList(tooCommon);
        for (const std::string &word : tooCommon) {
            const auto id = static_cast<std::size_t>(m_words.ids.at(word));
            m_summary.tooCommon.emplace_back(word, occurrenceCount(id));
            m_summary.excluded += occurrenceCount(id);
            m_words.spans[id].last = m_words.spans[id].first;
            if (id < m_laterIds.size() && m_laterIds[id] >= 0)
                m_later.spans[static_cast<std::size_t>(m_laterIds[id])].last =
                    m_later.spans[static_cast<std::size_t>(m_laterIds[id])].first;
        }
    }

    // Where a word occurs: in the verses of the first half, then in those of
    // the second.
    struct Occurrences {
        OccurrenceSpan first;
        OccurrenceSpan later;
        std::size_t size() const { return first.size() + later.size(); }
    };

    // The words to list, each with at least one occurrence.
    std::vector<std::string> words() const
    {
        std::vector<std::string> listed;
        for (std::size_t id = 0; id < m_words.words.size(); ++id)
            if (occurrenceCount(id) > 0)
                listed.emplace_back(m_words.words[id]);
        return listed;
    }
    Occurrences occurrences(std::string_view word)
    {
        return occurrences(static_cast<std::size_t>(m_words.ids.at(word)));
    }
    std::size_t occurrenceCount(std::string_view word) const
    {
        return occurrenceCount(static_cast<std::size_t>(m_words.ids.at(word)));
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
        // The occurrences of the words to list, by word in the order of
        // their ids, each word's in the order of the text: word `id`'s are
        // spans[id].
        OccurrenceArray occurrences;
        std::vector<OccurrenceSpan> spans;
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
                std::uint32_t width;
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
            // The occurrences as they are found, with their words' ids.
            OccurrenceArray found;
            std::vector<int, PageAllocator<int>> foundIds;
            // Room for a word of every run, which pages never written cost
            // nothing; a text cut into more words takes more.
            found.reserve(r.runs.part(part).placed.size());
            foundIds.reserve(found.capacity());
            std::vector<VerseWord> verseWords;
            // A verse's words to list, in order: their ids, which of its
            // words they are, and where they occur.
            struct Listable {
                int id;
                std::size_t word;
                Occurrence at;
            };
            std::vector<Listable> listable;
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
                        verseWords.push_back(
                            {run.begin + w.begin, run.begin + w.end, w.characters, w.width, w.begin > 0});
                        if (w.begin > 0)
                            breaks.push_back(run.begin + w.begin);
                        if (count(w.id))
                            listable.push_back({w.id, verseWords.size() - 1,
                                                at(v, r.scripture.verses[v], run.begin + w.begin, run.begin + w.end)});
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
                for (auto &[id, word, o] : listable) {
                    if (const std::optional<Excerpt> e = excerpts.preferred(word, room)) {
                        o.excerpt = *e;
                        o.choice = Choice::Chosen;
                    }
                    found.push_back(o);
                    foundIds.push_back(id);
                }
            }
            group(found, foundIds);
        }

        // Puts the occurrences found, whose words' ids are `of`, in order of
        // their words, each word's in the order they were found.
        void group(const OccurrenceArray &found, const std::vector<int, PageAllocator<int>> &of)
        {
            std::vector<std::size_t> counts(words.size() + 1, 0);
            for (const int id : of)
                ++counts[static_cast<std::size_t>(id) + 1];
            for (std::size_t id = 1; id < counts.size(); ++id)
                counts[id] += counts[id - 1];
            occurrences.resize(found.size());
            spans.resize(words.size());
            for (std::size_t id = 0; id < words.size(); ++id)
                spans[id] = {occurrences.data() + counts[id], occurrences.data() + counts[id]};
            for (std::size_t i = 0; i < found.size(); ++i)
                *spans[static_cast<std::size_t>(of[i])].last++ = found[i];
        }

        ReadRun readRun(const Reading &r, WordFinder &finder, std::string_view run, RunKind kind, bool separated)
        {
            ReadRun words;
            // A number is no letters to cut.
            const auto characters = [](std::string_view word) {
                return static_cast<std::uint32_t>(countCharacters(word));
            };
            if (isKhmerDigit(decodeAt(run, 0).cp)) {
                words.words.push_back(
                    {0, static_cast<std::uint32_t>(run.size()), characters(run), widthOf(run), idOf(r, run, kind)});
                return words;
            }
            const RunWords &found = finder.wordsOf(run, separated);
            words.split = found.split;
            words.unitsSplit = found.unitsSplit;
            for (const auto &[begin, end] : found.words) {
                const std::string_view word = run.substr(begin, end - begin);
                words.words.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end),
                                       characters(word), widthOf(word), idOf(r, word, classifyLetters(word))});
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

    static Occurrence at(std::size_t index, const VerseText &verse, std::size_t begin, std::size_t end)
    {
        return {static_cast<std::uint32_t>(index),
                static_cast<std::uint32_t>(begin),
                static_cast<std::uint32_t>(end),
                {},
                Choice::Open,
                static_cast<std::uint8_t>(verse.book),
                static_cast<std::uint8_t>(verse.chapter),
                static_cast<std::uint8_t>(verse.verse)};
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
                m_words.spans.emplace_back();
                m_laterIds.push_back(static_cast<int>(id));
            } else if (found->second >= 0) {
                // A run is a word, or not, whichever verses it is in.
                m_laterIds[static_cast<std::size_t>(found->second)] = static_cast<int>(id);
            }
        }
        addCounts(m_words.counts, m_later.counts);
    }

    Occurrences occurrences(std::size_t id)
    {
        const int later = id < m_laterIds.size() ? m_laterIds[id] : -1;
        return {m_words.spans[id], later >= 0 ? m_later.spans[static_cast<std::size_t>(later)] : OccurrenceSpan()};
    }
    std::size_t occurrenceCount(std::size_t id) const
    {
        const int later = id < m_laterIds.size() ? m_laterIds[id] : -1;
        return m_words.spans[id].size() + (later >= 0 ? m_later.spans[static_cast<std::size_t>(later)].size() : 0);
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

// What a thread writes of one text of the pair, from where its part begins:
// a piece at a time, handed to the output whenever the piece is full, so
// that the text needs no memory of its own until the output gives it some.
class PieceWriter {
public:
    PieceWriter(PairOutput &output, PairOutput::Part part, std::size_t offset)
        : m_output(output), m_part(part), m_offset(offset), m_piece(kPieceBytes)
    {}
    ~PieceWriter() = default;
    PieceWriter(const PieceWriter &) = delete;
    PieceWriter &operator=(const PieceWriter &) = delete;

    // Room for `bytes` more, at most kMostRoom, one after the other.
    char *room(std::size_t bytes)
    {
        if (m_used + bytes > m_piece.size())
            flush();
        return m_piece.data() + m_used;
    }
    // What room() gave is written up to `end`.
    void wrote(const char *end) { m_used = static_cast<std::size_t>(end - m_piece.data()); }
    // Bytes of any length.
    void append(std::string_view bytes)
    {
        if (bytes.size() > kMostRoom) {
            flush();
            m_output.put(m_part, m_offset, bytes);
            m_offset += bytes.size();
            return;
        }
        wrote(std::copy(bytes.begin(), bytes.end(), room(bytes.size())));
    }
    // Where the next byte goes in the text.
    std::size_t at() const { return m_offset + m_used; }
    // Hands what is written to the output.
    void flush()
    {
        if (m_used > 0)
            m_output.put(m_part, m_offset, std::string_view(m_piece.data(), m_used));
        m_offset += m_used;
        m_used = 0;
    }

    static constexpr std::size_t kMostRoom = std::size_t(16) << 10;

private:
    // Small enough to stay in the processor's cache while it is written.
    static constexpr std::size_t kPieceBytes = std::size_t(256) << 10;

    PairOutput &m_output;
    PairOutput::Part m_part;
    std::size_t m_offset;
    std::vector<char> m_piece;
    std::size_t m_used = 0;
};

// What an entry's occurrences give once their excerpts are all chosen: its
// body lines, and their bytes with the line break before each.
struct EntryPlan {
    unsigned lines = 0;
    std::size_t bodyBytes = 0;
};

// Plans and writes entries, one word at a time, into text whose room is
// made for them, and checks each line as it is written.
class Writer {
public:
    Writer(const Scripture &scripture, const std::vector<WordBreaks> &breaks, const PairNames &names,
           std::size_t problemsKept)
        : m_scripture(scripture), m_breaks(breaks), m_problems(problemsKept), m_check(names, m_problems)
    {}

    // Chooses the excerpts that their lines' own reference fields decide, and
    // plans the entry; an occurrence that no excerpt fits is counted in
    // `withoutContext` and gets no line.
    EntryPlan plan(const Index::Occurrences &occurrences, std::size_t &withoutContext)
    {
        EntryPlan plan;
        std::optional<VerseReference> before;
        for (const OccurrenceSpan &part : {occurrences.first, occurrences.later})
            for (Occurrence &o : part) {
                const VerseReference here = o.reference();
                const std::size_t fields = referenceFieldsSize(here, before);
                if (o.choice == Choice::Open) {
                    // An excerpt near the bounds depends on the line's own.
                    m_excerpts.read(m_scripture.textOf(m_scripture.verses[o.verse]), m_breaks[o.verse]);
                    const std::optional<Excerpt> excerpt =
                        m_excerpts.around(o.begin, o.end, contextRoom(fields, fields));
                    o.choice = excerpt ? Choice::Chosen : Choice::None;
                    if (excerpt)
                        o.excerpt = *excerpt;
                }
                if (o.choice == Choice::None) {
                    ++withoutContext;
                    continue;
                }
                ++plan.lines;
                plan.bodyBytes += kCrLf.size() + fields + o.excerpt.bytes;
                before = here;
            }
        return plan;
    }

    // Writes to `out` the entry of `word`, planned as `plan`, whose header
    // is line `header` of the concordance text, after a line break unless it
    // is the first entry.
    void write(PieceWriter &out, const std::string &word, const EntryPlan &plan, const Index::Occurrences &occurrences,
               std::size_t header)
    {
        char *to = out.room(kCrLf.size() + headerLineSize(word, plan.lines));
        if (header > 1)
            to = std::copy(kCrLf.begin(), kCrLf.end(), to);
        out.wrote(writeHeaderLine(to, word, plan.lines));
        std::size_t line = header;
        std::optional<VerseReference> before;
        const char *text = m_scripture.text.data();
        for (const OccurrenceSpan &part : {occurrences.first, occurrences.later})
            for (std::size_t k = 0; k < part.size(); ++k) {
                // The verses are read in the order of the text; their
                // references, and then their text, are asked for ahead.
                if (k + 2 * kAhead < part.size())
                    prefetch(&m_scripture.verses[part.first[k + 2 * kAhead].verse]);
                if (k + kAhead < part.size()) {
                    const Occurrence &next = part.first[k + kAhead];
                    const std::size_t at = m_scripture.verses[next.verse].begin + next.begin;
                    prefetch(text + at - std::min<std::size_t>(at, next.excerpt.before));
                    prefetch(text + at + next.excerpt.after);
                }
                const Occurrence &o = part.first[k];
                if (o.choice != Choice::Chosen)
                    continue;
                const VerseReference here = o.reference();
                char *to =
                    std::copy(kCrLf.begin(), kCrLf.end(), out.room(kCrLf.size() + kMaxReferenceFields + kContextBytes));
                char *lineStart = to;
                to = writeReferenceFields(to, here, before);
                const std::size_t prefixBytes = static_cast<std::size_t>(to - lineStart);
                const std::string_view verse = m_scripture.textOf(m_scripture.verses[o.verse]);
                std::size_t stop = 0;
                to = writeExcerpt(to, verse, o.begin, o.end, o.excerpt, stop);
                const std::string_view written(lineStart, static_cast<std::size_t>(to - lineStart));
                const std::size_t faultsBefore = m_problems.count();
                m_check.bodyLine(++line, word,
                                 {written,
                                  written.substr(prefixBytes),
                                  stop,
                                  o.excerpt.beforeCharacters,
                                  o.excerpt.afterCharacters,
                                  here,
                                  before,
                                  verse,
                                  o.verse + std::size_t{1},
                                  {o.begin, o.end}});
                if (m_problems.count() > faultsBefore && !m_faultVerse)
                    m_faultVerse = o.verse;
                before = here;
                out.wrote(to);
            }
    }

    // The problems of the lines written.
    const Report &problems() const { return m_problems; }
    // The verse of the first line that failed its check.
    std::optional<std::size_t> faultVerse() const { return m_faultVerse; }

private:
    // How many occurrences ahead their verses are asked for.
    static constexpr std::size_t kAhead = 8;

    const Scripture &m_scripture;
    const std::vector<WordBreaks> &m_breaks;
    VerseExcerpts m_excerpts; // for an excerpt near the bounds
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

BuildSummary buildPair(const Scripture &scripture, const std::vector<std::string> &moreExcluded, PairOutput &output,
                       const PairNames &names, bool keepUnits, const std::function<bool()> &cancelled)
{
    const auto stopIfCancelled = [&cancelled] {
        if (cancelled && cancelled())
            throw Cancelled();
    };
    BuildSummary summary;
    summary.books = scripture.bookPlaces.size() - scripture.otherBooks.size();
    summary.verses = scripture.verseCount;
    summary.tokensOutsideVerses = scripture.tokensOutsideVerses;
    summary.otherBooks = scripture.otherBooks;
    summary.unknownMarkers.assign(scripture.unknownMarkers.begin(), scripture.unknownMarkers.end());
    summary.missingChapters = missingChapters(scripture);

    stopIfCancelled();
    Index index(scripture, moreExcluded, keepUnits, summary);
    // The words in the order they are first read.
    const std::vector<std::string> words = index.words();
    // A cancel is answered within a few thousand body lines.
    constexpr std::size_t kWordsBetweenChecks = 256;
    // How many of the check's problems a fault of the builder names.
    constexpr std::size_t kProblemsNamed = 5;
    // The entries are planned and written one by one, each on its own: those
    // of a large text's second half on a thread of their own, each half
    // with a writer of its own.
    constexpr std::size_t kWordsForTwoThreads = 1000;
    Writer writers[2] = {Writer(scripture, index.breaks(), names, kProblemsNamed),
                         Writer(scripture, index.breaks(), names, kProblemsNamed)};
    const auto eachWord = [&](std::size_t first, std::size_t last, auto &&visit) {
        for (std::size_t i = first; i < last; ++i) {
            if ((i - first) % kWordsBetweenChecks == 0)
                stopIfCancelled();
            visit(i);
        }
    };

    // Each entry planned first, its lines and their bytes, so that each half
    // of the text is written where it stays; meanwhile the words are sorted,
    // and then the words with lines, by their place in `words`, stand in
    // list order.
    std::vector<Index::Occurrences> occurrences;
    std::vector<EntryPlan> plans(words.size());
    std::unordered_map<std::string_view, std::size_t> placeOf;
    const auto plan = [&] {
        occurrences.reserve(words.size());
        for (const std::string &word : words)
            occurrences.push_back(index.occurrences(word));
        eachWord(0, words.size(),
                 [&](std::size_t i) { plans[i] = writers[0].plan(occurrences[i], summary.withoutContext); });
        for (std::size_t i = 0; i < words.size(); ++i)
            placeOf.emplace(words[i], i);
    };
    std::vector<std::string> sorted = words;
    if (words.size() >= kWordsForTwoThreads) {
        runTogether([&] { sortWordList(sorted); }, plan);
    } else {
        plan();
        sortWordList(sorted);
    }
    // Where a word goes can depend on one that got no entry (a ឧ word sorts
    // among the អ words only after one of them): the words listed decide.
    std::vector<std::string> listed;
    for (const std::string &word : sorted)
        if (plans[placeOf.at(word)].lines > 0)
            listed.push_back(word);
    if (listed.size() < sorted.size())
        sortWordList(listed);
    std::vector<std::size_t> entries;
    for (const std::string &word : listed)
        entries.push_back(placeOf.at(word));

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
    if (entries.empty()) {
        const std::string message = "no word to list in the verse text";
        if (const auto at = place({}, message))
            throw *at;
        throw std::runtime_error(message);
    }

    // Where each entry begins, with the line break before it, and the number
    // of its header line.
    const std::size_t count = entries.size();
    std::vector<std::size_t> offsets(count + 1);
    std::vector<std::size_t> headers(count);
    std::size_t line = 1;
    std::size_t listBytes = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string &word = words[entries[k]];
        const EntryPlan &plan = plans[entries[k]];
        const std::size_t parted = k > 0 ? kCrLf.size() : 0;
        offsets[k + 1] = offsets[k] + parted + headerLineSize(word, plan.lines) + plan.bodyBytes;
        headers[k] = line;
        line += 1 + plan.lines;
        listBytes += parted + word.size();
        summary.bodyLines += plan.lines;
    }
    summary.listed = count;
    std::string list;
    list.reserve(listBytes);
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0)
            list += kCrLf;
        list += words[entries[k]];
    }
    output.open(PairOutput::Part::List, list.size());
    output.put(PairOutput::Part::List, 0, list);
    output.open(PairOutput::Part::Conc, offsets[count]);
    bool misplaced[2] = {false, false};
    inHalves(halfAt(count, kWordsForTwoThreads, [&](std::size_t k) { return plans[entries[k]].lines; }), count,
             [&](std::size_t part, std::size_t first, std::size_t last) {
                 PieceWriter out(output, PairOutput::Part::Conc, offsets[first]);
                 eachWord(first, last, [&](std::size_t k) {
                     const std::size_t i = entries[k];
                     writers[part].write(out, words[i], plans[i], occurrences[i], headers[k]);
                     misplaced[part] = misplaced[part] || out.at() != offsets[k + 1];
                 });
                 out.flush();
             });
    if (misplaced[0] || misplaced[1])
        throw std::logic_error("an entry of the concordance text took other bytes than planned");

    stopIfCancelled();
    Report problems(kProblemsNamed);
    WrittenPairCheck check(names, problems);
    check.wordList(list);
    problems.append(writers[0].problems());
    problems.append(writers[1].problems());
    const std::optional<std::size_t> faultVerse =
        writers[0].faultVerse() ? writers[0].faultVerse() : writers[1].faultVerse();

    // The verse texts in two halves at once, each written where it stays.
    const auto reference = [&scripture](std::size_t i) {
        const VerseText &v = scripture.verses[i];
        return VerseReference{v.book, v.chapter, v.verse};
    };
    const std::size_t verses = scripture.verses.size();
    const std::size_t verseHalf = verses >= kVersesForTwoThreads ? verses / 2 : verses;
    std::size_t textBytes = 0;
    std::size_t laterAt = 0;
    for (std::size_t i = 0; i < verses; ++i) {
        if (i == verseHalf)
            laterAt = textBytes;
        textBytes += (i > 0 ? kCrLf.size() : 0) + verseFieldsSize(reference(i)) + scripture.verses[i].length;
    }
    output.open(PairOutput::Part::Text, textBytes);
    Report laterProblems(kProblemsNamed);
    WrittenPairCheck laterCheck(names, laterProblems);
    inHalves(verseHalf, verses, [&](std::size_t part, std::size_t first, std::size_t last) {
        WrittenPairCheck &checked = part == 0 ? check : laterCheck;
        PieceWriter out(output, PairOutput::Part::Text, part == 0 ? 0 : laterAt);
        std::optional<VerseReference> before;
        if (first > 0)
            before = reference(first - 1);
        for (std::size_t i = first; i < last; ++i) {
            char *to = out.room(kCrLf.size() + kMaxReferenceFields);
            if (i > 0)
                to = std::copy(kCrLf.begin(), kCrLf.end(), to);
            out.wrote(writeVerseFields(to, reference(i)));
            out.append(scripture.textOf(scripture.verses[i]));
            checked.verseLine(i + 1, reference(i), before);
            before = reference(i);
        }
        out.flush();
    });
    problems.append(laterProblems);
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
    return summary;
}

namespace {

// The texts of the pair in memory, each made at once at its size.
class MemoryOutput : public PairOutput {
public:
    explicit MemoryOutput(BuiltPair &pair) : m_texts{&pair.list, &pair.conc, &pair.text} {}

    void open(Part part, std::size_t bytes) override { text(part).resize(bytes); }
    void put(Part part, std::size_t offset, std::string_view bytes) override
    {
        std::copy(bytes.begin(), bytes.end(), text(part).data() + offset);
    }

private:
    PagedString &text(Part part) { return *m_texts[static_cast<std::size_t>(part)]; }

    PagedString *m_texts[3];
};

} // namespace

BuiltPair buildPair(const Scripture &scripture, const std::vector<std::string> &moreExcluded, const PairNames &names,
                    bool keepUnits, const std::function<bool()> &cancelled)
{
    BuiltPair pair;
    MemoryOutput output(pair);
    pair.summary = buildPair(scripture, moreExcluded, output, names, keepUnits, cancelled);
    return pair;
}

} // namespace tevorin
