/*
 * Builds a word list, a concordance and the verse texts from USFM sources and writes them to
 * files. The sources are read into one Scripture, whose verses are sorted; Index then gathers each
 * word's occurrences, and Writer turns them into list lines and concordance entries. Index and
 * Writer count into the same BuildSummary, and the Writer's reserve needs the counts that Index
 * leaves there. The result is validated in memory, and any error is thrown before replaceFiles is
 * reached.
 */
#include "builder.h"

#include "concordanceformat.h"
#include "excerpt.h"
#include "excludedwords.h"
#include "filebytes.h"
#include "khmerfold.h"
#include "khmerorder.h"
#include "khmertext.h"
#include "textruns.h"
#include "usfm.h"
#include "versetexts.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace tevorin {

namespace {

// The verse is a position in the sorted vector, so the verses must not be reordered once an Index
// exists.
struct Occurrence {
    std::uint32_t verse; // index into Scripture::verses
    std::uint32_t begin; // bytes within the verse's text
    std::uint32_t end;
};

// The words of the verse texts and where they occur.
class Index {
public:
    Index(const Scripture &scripture, const std::vector<std::string> &moreExcluded, BuildSummary &summary)
        : m_summary(summary)
    {
        // The excluded words must be complete before the first run is added, because add() decides
        // about a spelling once and keeps the answer. Words and runs are folded alike, so an
        // excluded word also covers the spellings that fold to the same form.
        for (std::string_view w : excludedWordList())
            m_excluded.insert(foldKhmer(w));
        for (const std::string &w : moreExcluded)
            m_excluded.insert(foldKhmer(w));
        // Going through the verses in their sorted order leaves each word's occurrences in that
        // order too, and Writer relies on it for the body lines.
        for (std::size_t v = 0; v < scripture.verses.size(); ++v) {
            const std::string_view text = scripture.textOf(scripture.verses[v]);
            for (const Run &run : findRuns(text))
                add(text.substr(run.begin, run.end - run.begin), run.kind,
                    {static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(run.begin),
                     static_cast<std::uint32_t>(run.end)});
        }
    }

    std::vector<std::string> words() const { return {m_words.begin(), m_words.end()}; }
    const std::vector<Occurrence> &occurrences(std::string_view word) const
    {
        // Takes words that words() returned: for an unseen one at() throws, and an excluded one
        // has a negative id, which is no place in the vector.
        return m_occurrences[static_cast<std::size_t>(m_ids.at(word))];
    }

private:
    // Negative, so that they cannot meet the ids of listed words, which count up from 0.
    static constexpr int kExcluded = -1;
    static constexpr int kNoWord = -2;

    // Classifies a spelling when it first occurs and looks it up afterwards, so folding is done
    // once for each distinct run. The key is the exact spelling: two spellings that fold alike
    // still get entries of their own.
    void add(std::string_view run, RunKind kind, Occurrence at)
    {
        auto found = m_ids.find(run);
        if (found == m_ids.end()) {
            int id = kNoWord;
            // Exclusion is tested before the kind, so an excluded run counts as an excluded word
            // even when its kind is NoWord.
            if (m_excluded.count(foldKhmer(run))) {
                id = kExcluded;
            } else if (kind != RunKind::NoWord) {
                // The id is the size before the word is added, which keeps m_words and
                // m_occurrences in step: the first word gets 0 in both.
                id = static_cast<int>(m_words.size());
                m_words.push_back(run);
                m_occurrences.emplace_back();
            }
            found = m_ids.emplace(run, id).first;
        }
        const int id = found->second;
        if (id == kNoWord) {
            ++m_summary.noWords;
            return;
        }
        // Excluded runs are counted among the words as well, so words minus excluded is the number
        // of occurrences stored.
        ++m_summary.words;
        if (id == kExcluded)
            ++m_summary.excluded;
        else
            m_occurrences[static_cast<std::size_t>(id)].push_back(at);
    }

    BuildSummary &m_summary;
    std::unordered_set<std::string> m_excluded;         // folded
    // The views here and in m_words point into the scripture's text, which must outlive the Index
    // unchanged.
    std::unordered_map<std::string_view, int> m_ids;    // every run seen
    std::vector<std::string_view> m_words;              // by id
    std::vector<std::vector<Occurrence>> m_occurrences; // by id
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
        // Taken before the line break that separates entries, so that dropping the entry also
        // removes that break.
        const std::size_t entryStart = m_conc.size();
        // Asking the list works for both texts: a word joins it only after its entry is kept, so
        // the list is empty exactly as long as no entry stands.
        if (!m_list.empty())
            m_conc += kCrLf;
        const std::size_t countAt = appendHeaderLine(m_conc, word, static_cast<unsigned>(occurrences.size()));
        // The count ends the header line, so this is its length in bytes. It is kept because the
        // corrected number may be shorter: 10 planned and 9 written need one digit less.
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
            // The context gets its usual size or what the reference leaves of the line, whichever
            // is less. The subtraction is unsigned and relies on a prefix no longer than
            // kMaxBodyLine.
            const std::size_t budget = std::min(kContextBytes, kMaxBodyLine - prefixBytes);
            const std::size_t contextStart = m_conc.size();
            const std::size_t characters = appendContext(m_conc, m_scripture.textOf(v), o.begin, o.end, budget);
            if (characters < kMinContextCharacters || m_conc.size() - contextStart + prefixBytes < kMinBodyLine) {
                // Takes back the line break, the reference and the context together. As `before`
                // stays as it was, the next line's reference is written against the last line
                // kept, not against this one.
                m_conc.resize(lineStart);
                ++m_summary.withoutContext;
                continue;
            }
            before = here;
            ++lines;
        }
        // A word whose every occurrence was dropped gets neither a header nor a place in the list,
        // though its occurrences remain counted in withoutContext.
        if (lines == 0) {
            m_conc.resize(entryStart);
            return;
        }
        // The limit applies to the lines kept, so a word with more occurrences passes if enough of
        // them got no line.
        if (lines > kMaxCount)
            throw std::runtime_error("\"" + word + "\" occurs " + std::to_string(lines)
                                     + " times, more than an entry can count (" + std::to_string(kMaxCount)
                                     + "); name it in a file of words to leave out (--excluded)");
        if (lines != occurrences.size())
            m_conc.replace(countAt, plannedBytes, khmerNumber(static_cast<unsigned>(lines)));
        if (!m_list.empty())
            m_list += kCrLf;
        m_list += word;
        ++m_summary.listed;
        m_summary.bodyLines += lines;
    }

    // Moves the text out, so it is to be called once, after the last add().
    std::string takeList() { return std::move(m_list); }
    std::string takeConc() { return std::move(m_conc); }

private:
    const Scripture &m_scripture;
    BuildSummary &m_summary;
    std::string m_list;
    std::string m_conc;
};

// Ignores case, so "GEN.SFM" counts. It filters the contents of folders; a file named directly is
// taken whatever its extension.
bool isUsfmFile(const std::filesystem::path &path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return extension == ".usfm" || extension == ".sfm";
}

void appendNames(std::string &text, const char *what, const std::vector<std::string> &names)
{
    // Without names the whole line is left out of the summary.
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
    // Adds the plural s for every value but 1: "1 verse", "0 verses", "2 verses".
    const auto n = [](std::size_t value, const char *thing) {
        return std::to_string(value) + " " + thing + (value == 1 ? "" : "s");
    };
    std::string text = n(s.books, "book") + ", " + n(s.verses, "verse") + ", " + n(s.words, "word") + " ("
                       + std::to_string(s.excluded) + " excluded), " + std::to_string(s.listed) + " listed, "
                       + n(s.bodyLines, "body line") + "; skipped " + n(s.tokensOutsideVerses, "token")
                       + " outside verses, " + n(s.noWords, "non-word run") + ", " + n(s.withoutContext, "occurrence")
                       + " without room for a context\n";
    appendNames(text, "books skipped:", s.otherBooks);
    appendNames(text, "unknown markers, their text kept:", s.unknownMarkers);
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
        // A moved-from string has no defined content, so it is emptied before the next word is
        // collected.
        word.clear();
    };
    // A byte order mark would otherwise become part of the first word, which would then match
    // nothing.
    std::size_t pos = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (pos < bytes.size()) {
        const Decoded d = decodeAt(bytes, pos);
        if (d.cp == kInvalid)
            throw SourceError(file, line, "invalid UTF-8");
        // Several separators in a row yield no empty words, because finish() skips them.
        // Zero-width spaces separate words here just as visible ones do.
        if (d.cp == ' ' || d.cp == '\t' || d.cp == '\r' || d.cp == '\n' || d.cp == kNbsp || d.cp == kZwsp)
            finish();
        else
            word.append(bytes.substr(pos, d.length));
        // Counts line feeds alone, so CR LF is one line; the number goes into the message about
        // invalid UTF-8.
        line += d.cp == '\n';
        pos += d.length;
    }
    // The last word may end with the file instead of a separator.
    finish();
    return words;
}

std::vector<BuildSource> readSources(const std::vector<std::string> &inputs)
{
    std::vector<std::string> files;
    for (const std::string &input : inputs) {
        std::error_code error;
        // With the error argument a missing path gives false instead of throwing. It is then
        // treated as a file, and the read below reports it by name.
        if (!std::filesystem::is_directory(input, error)) {
            files.push_back(input);
            continue;
        }
        std::vector<std::string> found;
        // Looks at the folder itself, not at folders inside it. A folder that cannot be opened
        // gives an empty loop and so the message about no files.
        for (const auto &entry : std::filesystem::directory_iterator(input, error)) {
            if (entry.is_regular_file() && isUsfmFile(entry.path()))
                found.push_back(entry.path().string());
        }
        if (found.empty())
            throw std::runtime_error(input + ": no .usfm or .sfm file in the folder");
        // Directory order is unspecified; sorting makes the result repeatable. Each folder is
        // sorted by itself, so the inputs keep the order given.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    std::vector<BuildSource> sources;
    for (const std::string &file : files) {
        try {
            sources.push_back({file, readFile(file)});
        } catch (const std::runtime_error &) {
            throw SourceError(file, 1, "cannot read the file");
        }
    }
    return sources;
}

BuiltPair buildPair(const std::vector<BuildSource> &sources, const std::vector<std::string> &moreExcluded,
                    const PairNames &names)
{
    Scripture scripture;
    for (const BuildSource &source : sources)
        readUsfm(source.name, source.bytes, scripture);
    // Canonical order, a psalm's heading before its verse 1.
    std::stable_sort(scripture.verses.begin(), scripture.verses.end(), [](const VerseText &a, const VerseText &b) {
        // The sort is stable, so texts with the same book, chapter and verse stay in the order in
        // which they were read.
        return std::tie(a.book, a.chapter, a.verse) < std::tie(b.book, b.chapter, b.verse);
    });

    BuiltPair pair;
    BuildSummary &summary = pair.summary;
    summary.books = scripture.bookPlaces.size() - scripture.otherBooks.size();
    summary.verses = scripture.verseCount;
    summary.tokensOutsideVerses = scripture.tokensOutsideVerses;
    summary.otherBooks = scripture.otherBooks;
    summary.unknownMarkers.assign(scripture.unknownMarkers.begin(), scripture.unknownMarkers.end());

    // Must follow the sort, since occurrences refer to verses by position, and precede the reserve
    // below, which uses the counts made here.
    const Index index(scripture, moreExcluded, summary);
    std::vector<std::string> words = index.words();
    sortWordList(words);
    Writer writer(scripture, summary);
    writer.reserve(words.size(), summary.words - summary.excluded);
    // The words go into the list and the concordance in the same call, which gives both the same
    // order.
    for (const std::string &word : words)
        writer.add(word, index.occurrences(word));
    pair.list = writer.takeList();
    pair.conc = writer.takeConc();
    if (pair.list.empty())
        throw std::runtime_error("no word to list in the verse text");
    // Built even when no text file is wanted, because the validation below takes it too.
    pair.text.reserve(scripture.text.size() + scripture.verses.size() * (kMaxVerseLinePrefix + kCrLf.size()));
    for (const VerseText &v : scripture.verses)
        appendVerseLine(pair.text, {v.book, v.chapter, v.verse}, scripture.textOf(v));

    const Report report = validatePair(pair.list, pair.conc, names, 5, pair.text);
    if (!report.passed()) {
        std::string message = "the pair fails its check, so it was not written:";
        for (const Problem &p : report.kept())
            message += "\n" + p.text();
        // Carries all the problems the report kept, one on each line, so that they can be read
        // from a single error.
        throw PairCheckError(message);
    }
    return pair;
}

BuildSummary buildFiles(const std::string &list, const std::string &conc, const std::vector<std::string> &inputs,
                        const std::string &excludedFile, const std::string &text)
{
    std::vector<std::string> moreExcluded;
    if (!excludedFile.empty()) {
        std::string bytes;
        try {
            bytes = readFile(excludedFile);
        } catch (const std::runtime_error &) {
            throw SourceError(excludedFile, 1, "cannot read the file");
        }
        moreExcluded = excludedWordsIn(excludedFile, bytes);
    }
    PairNames names{list, conc};
    // Set only when a text file was asked for; otherwise the names keep their default.
    if (!text.empty())
        names.text = text;
    // Everything that can fail in reading, building or checking happens up to here, so a failure
    // leaves the output files untouched.
    const BuiltPair pair = buildPair(readSources(inputs), moreExcluded, names);
    std::vector<FileBytes> files = {{list, pair.list}, {conc, pair.conc}};
    if (!text.empty())
        files.push_back({text, pair.text});
    // All files go into one call, so none is replaced until the contents of all are ready.
    replaceFiles(files);
    return pair.summary;
}

} // namespace tevorin
