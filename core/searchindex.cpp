/*
 * Turns typed text into a query of folded terms, builds an index of the verses' words, and matches
 * the one against the other. The index numbers every word position of all verses in one running
 * sequence of places, and most steps work on ranges of places. The Builder collects words and
 * verses in canonical order, and finish() sorts the words and derives the lists of places that
 * searching needs. A search finds each term's matches, keeps the verses that all terms share, and
 * turns matches into byte ranges. Searches over several texts run on each index separately and are
 * then merged by reference.
 */
#include "searchindex.h"

#include "bytestring.h"
#include "khmerfold.h"
#include "khmertext.h"
#include "textruns.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace tevorin {

namespace {

bool isQuote(char32_t c)
{
    // Straight and curly quotes are interchangeable: any of the three opens a phrase or closes
    // one, so a phrase opened with a curly quote may end with a straight one.
    return c == '"' || c == 0x201C || c == 0x201D;
}

// The spaces that part the terms of a query: Unicode's space separators and
// the ASCII white space. U+200B is none: folding drops it, so that a word
// pasted from a text that writes it between its parts stays one word.
bool isSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == kNbsp
           || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0x1680;
}

// The lowest bit set of `bits`, which is not 0.
int lowestBit(std::uint64_t bits)
{
#if defined(__GNUC__) || defined(__clang__)
    // The builtin is undefined for 0, hence the precondition; the loop in matchesOf() stops before
    // it would pass 0.
    return __builtin_ctzll(bits);
#else
    int low = 0;
    for (; !(bits & 1); bits >>= 1)
        ++low;
    return low;
#endif
}

// Adds the words of `written`, which holds no space, to `term`.
void addWords(std::string_view written, QueryTerm &term)
{
    const std::string folded = foldKhmer(written);
    for (const Run &run : findRuns(folded)) {
        // Only the run directly before the `*` becomes a prefix. In "ab-cd*", if the hyphen parts
        // two runs, "ab" must match in full and "cd" may be continued.
        const bool prefix = run.end < folded.size() && folded[run.end] == '*';
        term.words.push_back({folded.substr(run.begin, run.end - run.begin), prefix});
    }
}

} // namespace

Query parseQuery(std::string_view typed)
{
    Query query;
    QueryTerm term;
    const auto endTerm = [&] {
        // Query terms are few, so a linear search is enough to drop a repeated one.
        if (!term.words.empty() && std::find(query.terms.begin(), query.terms.end(), term) == query.terms.end())
            query.terms.push_back(std::move(term));
        // Resets the term in every case: after the move its state is unspecified, and a dropped
        // duplicate would otherwise leak its words into the next term.
        term = {};
    };
    bool quoted = false;
    std::size_t wordStart = 0;
    for (std::size_t pos = 0; pos < typed.size();) {
        const Decoded d = decodeAt(typed, pos);
        const bool quote = isQuote(d.cp);
        if (quote || isSpace(d.cp)) {
            // Words are added at every space, even inside quotes, but the term goes on there. For
            // `a "b c" d` the terms are [a], [b c] and [d].
            addWords(typed.substr(wordStart, pos - wordStart), term);
            // A quote opens or closes a phrase; outside one a space ends a
            // term.
            if (quote || !quoted)
                endTerm();
            quoted = quote ? !quoted : quoted;
            wordStart = pos + d.length;
        }
        pos += d.length;
    }
    // The text may end without a space or quote, so the last word and its term are closed here,
    // including a phrase still open.
    addWords(typed.substr(wordStart), term);
    endTerm();
    return query;
}

SearchScope wholeBible()
{
    return {1, kBookCount};
}

SearchScope oldTestament()
{
    // Both ends of a scope are inclusive, so this one stops at the book before the first of the
    // New Testament.
    return {1, kFirstNewTestamentBook - 1};
}

SearchScope newTestament()
{
    return {kFirstNewTestamentBook, kBookCount};
}

SearchScope oneBook(int book)
{
    return {book, book};
}

VerseReference resultReference(const SearchResults &results, std::size_t row)
{
    // The row is not checked here; it must be below results.verses.size().
    const SearchResults::Verse &verse = results.verses[row];
    return {verse.book, verse.chapter, verse.verse};
}

SearchResults searchTexts(const std::vector<SearchedText> &texts, const Query &query, const SearchScope &scope)
{
    // A result stores the number of its text in 16 bits.
    if (texts.size() > 0xFFFF)
        throw std::invalid_argument("more texts to search than results can name");
    std::vector<SearchResults> found;
    std::size_t verseCount = 0;
    std::size_t hitCount = 0;
    for (const SearchedText &text : texts) {
        found.push_back(text.index->search(query, scope));
        verseCount += found.back().verses.size();
        hitCount += found.back().hitCount();
    }
    SearchResults merged;
    merged.verses.reserve(verseCount);
    merged.hits.reserve(hitCount);
    const auto key = [](const SearchResults::Verse &v) {
        // Chapter and verse are 8 bits each, so the three numbers never overlap and keys compare
        // in canonical order. Book 19, chapter 119, verse 5 gives 19 * 65536 + 119 * 256 + 5 =
        // 1275653.
        return static_cast<std::uint32_t>(v.book) << 16 | static_cast<std::uint32_t>(v.chapter) << 8 | v.verse;
    };
    // A few texts: the next verse is the least of their next ones.
    std::vector<std::size_t> next(found.size(), 0);
    for (;;) {
        // found.size() stands for no candidate yet, and if it is still there after the loop, every
        // list is used up. The comparison is strict, so on equal keys the earlier text wins, which
        // keeps the order of `texts`.
        std::size_t least = found.size();
        for (std::size_t t = 0; t < found.size(); ++t) {
            if (next[t] < found[t].verses.size()
                && (least == found.size() || key(found[t].verses[next[t]]) < key(found[least].verses[next[least]])))
                least = t;
        }
        if (least == found.size())
            break;
        const std::size_t row = next[least]++;
        SearchResults::Verse verse = found[least].verses[row];
        // Hit positions count from the start of each text's own list, so the first hit is set anew
        // to where this verse's hits are about to go in the merged list. This has to happen before
        // they are appended.
        verse.firstHit = static_cast<std::uint32_t>(merged.hits.size());
        verse.text = static_cast<std::uint16_t>(least);
        merged.verses.push_back(verse);
        // Asks the original list, not the changed copy, because hitsOf() finds the end of a
        // verse's hits from the firstHit of the next verse in the same list.
        const auto [first, last] = found[least].hitsOf(row);
        merged.hits.insert(merged.hits.end(), first, last);
    }
    return merged;
}

std::string versesWithReferences(const SearchResults &results, const std::vector<std::size_t> &rows,
                                 const std::vector<SearchedText> &texts, bool named)
{
    std::string text;
    for (const std::size_t row : rows) {
        // Every result picks its own text, so the rows may mix texts. They are written in the
        // order given.
        const SearchedText &of = texts[results.verses[row].text];
        text += referenceText(resultReference(results, row));
        if (named)
            text += " (" + of.name + ")";
        text += kFieldSeparator;
        text += of.verses->text(results.verses[row].line);
        text += '\n';
    }
    return text;
}

std::string versesWithReferences(const SearchResults &results, const std::vector<std::size_t> &rows,
                                 const VerseTexts &verses)
{
    // The index may be null because writing reads only the verse texts. The results must come from
    // a single search, whose `text` is 0, the only element of this list.
    return versesWithReferences(results, rows, {{std::string(), &verses, nullptr}}, false);
}

BookCounts countByBook(const SearchResults &results)
{
    BookCounts counts;
    for (std::size_t i = 0; i < results.verses.size(); ++i) {
        const int bookNumber = results.verses[i].book;
        const auto b = static_cast<std::size_t>(bookNumber - 1);
        // The count before the increment is 0 only at a book's first verse, so firstLine is set
        // once and keeps the lowest row.
        if (counts.lines[b]++ == 0)
            counts.firstLine[b] = i;
        ++(bookNumber < kFirstNewTestamentBook ? counts.oldTestament : counts.newTestament);
    }
    return counts;
}

std::uint32_t SearchIndex::Builder::word(std::string_view written)
{
    // The same spelling comes up again and again in the verses, so it is looked up as written
    // first and folding is left for new spellings.
    const auto found = m_writtenIds.find(written);
    if (found != m_writtenIds.end())
        return found->second;
    // The next free id is offered, but emplace() keeps an existing entry. If two spellings fold
    // alike, the second gets the id of the first and m_folded does not grow.
    const auto [folded, added] = m_foldedIds.emplace(foldKhmer(written), static_cast<std::uint32_t>(m_folded.size()));
    if (added)
        m_folded.push_back(&folded->first);
    m_writtenIds.emplace(written, folded->second);
    return folded->second;
}

void SearchIndex::Builder::reserve(std::size_t places, std::size_t verses)
{
    // A place after each verse's last word.
    for (Array *v : {&m_index.m_places, &m_index.m_begin, &m_index.m_end})
        v->reserve(places + verses);
    m_index.m_verseLine.reserve(verses);
    for (std::vector<std::uint8_t> *v : {&m_index.m_verseBook, &m_index.m_verseChapter, &m_index.m_verseNumber})
        v->reserve(verses);
    // One more than the verses, for the closing entry that finish() adds.
    m_index.m_verseStart.reserve(verses + 1);
}

void SearchIndex::Builder::addVerse(std::size_t line, const VerseReference &at, const std::vector<Place> &places)
{
    SearchIndex &index = m_index;
    const int book = at.book;
    // The same book may come again but never an earlier one, as finish() finds each book's first
    // verse by binary search. The range is checked first, so the lookup of the book's chapters
    // below gets a valid number.
    if (book < 1 || book > kBookCount || (!index.m_verseBook.empty() && book < index.m_verseBook.back()))
        throw std::invalid_argument("verses to index out of canonical order");
    // The namespace is spelled out because the local variable `book` hides the function. Verse 0
    // is accepted, as it marks a psalm's heading.
    if (at.chapter < 1 || at.chapter > tevorin::book(book).chapters || at.verse < 0 || at.verse > kMaxVerse)
        throw std::invalid_argument("a verse to index beyond the chapters and verses of its book");
    index.m_verseLine.push_back(static_cast<std::uint32_t>(line));
    index.m_verseBook.push_back(static_cast<std::uint8_t>(book));
    index.m_verseChapter.push_back(static_cast<std::uint8_t>(at.chapter));
    index.m_verseNumber.push_back(static_cast<std::uint8_t>(at.verse));
    // Taken before the words are appended, so it is the place of the verse's first word.
    index.m_verseStart.push_back(static_cast<std::uint32_t>(index.m_places.size()));
    for (const Place &place : places) {
        // Ids must come from word() of this builder, since finish() uses them to index its rank
        // table.
        if (place.word >= m_folded.size() || place.begin > place.end)
            throw std::invalid_argument("a word to index that the index does not know");
        index.m_places.push_back(place.word);
        index.m_begin.push_back(place.begin);
        index.m_end.push_back(place.end);
    }
    // This extra place stops a phrase from running on into the next verse. It also gives a verse
    // without words a place of its own, so first places strictly rise. The byte arrays get a dummy
    // entry to stay in step with m_places.
    index.m_places.push_back(kNoWord);
    index.m_begin.push_back(0);
    index.m_end.push_back(0);
}

SearchIndex SearchIndex::Builder::finish()
{
    SearchIndex index = std::move(m_index);
    // The words in byte order, so that the words that begin with the same
    // bytes stand side by side.
    const std::size_t count = m_folded.size();
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [this](std::uint32_t a, std::uint32_t b) { return *m_folded[a] < *m_folded[b]; });
    // The reverse of `order`: from a word's old id to its new one. If c, a, b came in that order,
    // `order` is 1, 2, 0 and `rank` is 2, 0, 1.
    std::vector<std::uint32_t> rank(count);
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; ++i) {
        rank[order[i]] = static_cast<std::uint32_t>(i);
        bytes += m_folded[order[i]]->size();
    }
    index.m_words.reserve(bytes);
    index.m_wordEnd.reserve(count);
    for (const std::uint32_t id : order) {
        index.m_words += *m_folded[id];
        index.m_wordEnd.push_back(static_cast<std::uint32_t>(index.m_words.size()));
    }

    // From here on the places hold the sorted ids, which the counting below relies on.
    for (std::uint32_t &place : index.m_places) {
        if (place != kNoWord)
            place = rank[place];
    }
    // A counting sort of places by word. Each count goes one slot up, so that the running sum
    // leaves in slot i the start of word i. With places 1, 0, none, 1, none the starts become 0,
    // 1, 3 and the postings 1, 0, 3.
    index.m_postingStart.assign(count + 1, 0);
    for (const std::uint32_t id : index.m_places) {
        if (id != kNoWord)
            ++index.m_postingStart[id + 1];
    }
    std::partial_sum(index.m_postingStart.begin(), index.m_postingStart.end(), index.m_postingStart.begin());
    index.m_postings.resize(index.m_postingStart.back());
    // A write position for each word, kept apart because m_postingStart itself must stay
    // unchanged.
    Array next(index.m_postingStart.begin(), index.m_postingStart.end() - 1);
    // Going through the places in ascending order leaves each word's postings sorted, which the
    // binary searches in matchesOf() need.
    for (std::size_t place = 0; place < index.m_places.size(); ++place) {
        if (index.m_places[place] != kNoWord)
            index.m_postings[next[index.m_places[place]]++] = static_cast<std::uint32_t>(place);
    }

    // The closing entry lets verse v always end at m_verseStart[v + 1], the last verse included.
    index.m_verseStart.push_back(static_cast<std::uint32_t>(index.m_places.size()));
    for (int b = 1; b <= kBookCount; ++b) {
        // A book without verses gets the start of the next book that has some, or the verse count.
        // Its range is then empty, which is what hasBook() tests and what makes a search of it
        // find nothing.
        index.m_bookStart[static_cast<std::size_t>(b - 1)] = static_cast<std::uint32_t>(
            std::lower_bound(index.m_verseBook.begin(), index.m_verseBook.end(), b) - index.m_verseBook.begin());
    }
    index.m_bookStart.back() = static_cast<std::uint32_t>(index.m_verseBook.size());
    for (Array *v : {&index.m_wordEnd, &index.m_postings, &index.m_places, &index.m_begin, &index.m_end,
                     &index.m_verseLine, &index.m_verseStart})
        v->shrink_to_fit();
    for (std::vector<std::uint8_t> *v : {&index.m_verseBook, &index.m_verseChapter, &index.m_verseNumber})
        v->shrink_to_fit();
    *this = Builder();
    return index;
}

bool SearchIndex::hasBook(int book) const
{
    return book >= 1 && book <= kBookCount
           && m_bookStart[static_cast<std::size_t>(book - 1)] < m_bookStart[static_cast<std::size_t>(book)];
}

std::size_t SearchIndex::memoryBytes() const noexcept
{
    // Counts capacity rather than size, so spare room is included.
    std::size_t bytes = m_words.capacity() + m_verseBook.capacity() + m_verseChapter.capacity()
                        + m_verseNumber.capacity() + sizeof(m_bookStart);
    for (const Array *v :
         {&m_wordEnd, &m_postingStart, &m_postings, &m_places, &m_begin, &m_end, &m_verseLine, &m_verseStart})
        bytes += v->capacity() * sizeof(std::uint32_t);
    return bytes;
}

std::string_view SearchIndex::word(std::uint32_t id) const
{
    // Only ends are stored: a word starts where the one before it ends. With ends 2 and 5, word 1
    // is the three bytes from 2 on.
    const std::uint32_t start = id == 0 ? 0 : m_wordEnd[id - 1];
    return std::string_view(m_words).substr(start, m_wordEnd[id] - start);
}

std::vector<std::uint32_t> SearchIndex::firstWords(const QueryWord &first) const
{
    const std::string_view folded = first.folded;
    // The first word of the words in byte order that does not come before
    // `bytes`.
    const auto lowerBound = [this](std::string_view bytes) {
        // A binary search by hand, because the words lie in one string and are not elements of a
        // container. It returns the word count when all words come before `bytes`.
        std::uint32_t low = 0;
        auto high = static_cast<std::uint32_t>(m_wordEnd.size());
        while (low < high) {
            const std::uint32_t mid = low + (high - low) / 2;
            if (word(mid) < bytes)
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    };
    std::vector<std::uint32_t> ids;
    // The query's word, or a word that the words after it go on from: the
    // word's first characters.
    for (std::size_t end = 0; end < folded.size();) {
        // Steps by whole characters, so a part never ends inside a multibyte one.
        end += decodeAt(folded, end).length;
        const std::string_view part = folded.substr(0, end);
        const std::uint32_t id = lowerBound(part);
        // With a prefix the full word is left to the loop below, which would otherwise add it
        // twice. For "abc*" this loop can add "a" and "ab", and the next one "abc" and "abcd".
        if (id < m_wordEnd.size() && word(id) == part && (end < folded.size() || !first.prefix))
            ids.push_back(id);
    }
    if (first.prefix) {
        // Words with the same beginning are neighbours in byte order, so the first that differs
        // ends the run.
        for (std::uint32_t id = lowerBound(folded); id < m_wordEnd.size() && beginsWith(word(id), folded); ++id)
            ids.push_back(id);
    }
    return ids;
}

std::uint32_t SearchIndex::matchEnd(const QueryTerm &term, std::uint32_t place) const
{
    for (const QueryWord &queryWord : term.words) {
        std::string_view rest = queryWord.folded;
        // An empty word would match without using up a place, so it counts as no match.
        if (rest.empty())
            return 0;
        // The words from `place` on, as long as they spell the query's word
        // from its start; the last may go on past its end when it is a
        // prefix.
        while (!rest.empty()) {
            const std::uint32_t id = m_places[place];
            // The place after a verse's last word ends the attempt. As the last place of the index
            // is such a one, reading on from a valid place cannot pass the end of m_places.
            if (id == kNoWord)
                return 0;
            const std::string_view here = word(id);
            ++place;
            // Takes a word of the verse that is a beginning of what remains. For "abcd*" against
            // "ab" "cdef", "ab" leaves "cd", and "cdef" then completes the prefix, two places on.
            // No backtracking is needed, because each place offers just one word.
            if (here.size() <= rest.size() && rest.compare(0, here.size(), here) == 0)
                rest.remove_prefix(here.size());
            else if (queryWord.prefix && here.compare(0, rest.size(), rest) == 0)
                rest = {};
            else
                return 0;
        }
    }
    // At least one word was matched, so this is never 0, the value for no match.
    return place;
}

std::vector<SearchIndex::Match> SearchIndex::matchesOf(const QueryTerm &term, std::uint32_t firstPlace,
                                                       std::uint32_t endPlace) const
{
    std::vector<Match> found;
    if (term.words.empty())
        return found;
    const std::vector<std::uint32_t> ids = firstWords(term.words.front());
    const auto placesOf = [&](std::uint32_t id) {
        const std::uint32_t *first = m_postings.data() + m_postingStart[id];
        const std::uint32_t *last = m_postings.data() + m_postingStart[id + 1];
        // The postings are sorted, so two binary searches cut out those in [firstPlace, endPlace)
        // without a look at the rest.
        return std::make_pair(std::lower_bound(first, last, firstPlace), std::lower_bound(first, last, endPlace));
    };
    // Shared by all calls of add() and only moved forward, so add() must be called with ascending
    // places. This saves a search for the verse of each match.
    std::uint32_t verse = 0;
    const auto add = [&](std::uint32_t begin) {
        const std::uint32_t end = matchEnd(term, begin);
        if (end == 0)
            return;
        while (m_verseStart[verse + 1] <= begin)
            ++verse;
        found.push_back({verse, begin, end});
    };
    // The postings of a single word are already in text order and need no merging.
    if (ids.size() == 1) {
        for (auto [place, last] = placesOf(ids.front()); place != last; ++place)
            add(*place);
        return found;
    }
    // The places of several words, in the order of the text: a bit for each
    // place of the scope.
    std::vector<std::uint64_t> starts((endPlace - firstPlace + 63) / 64, 0);
    for (const std::uint32_t id : ids) {
        for (auto [place, last] = placesOf(id); place != last; ++place) {
            // Counted from the scope's first place: the place 70 after it is bit 6 of word 1.
            const std::uint32_t bit = *place - firstPlace;
            starts[bit / 64] |= std::uint64_t(1) << (bit % 64);
        }
    }
    for (std::size_t w = 0; w < starts.size(); ++w) {
        // Each step clears the lowest set bit, as 12 & 11 gives 8, so places come out ascending,
        // as add() needs.
        for (std::uint64_t bits = starts[w]; bits != 0; bits &= bits - 1)
            add(firstPlace + static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(lowestBit(bits))));
    }
    return found;
}

SearchResults SearchIndex::search(const Query &query, const SearchScope &scope) const
{
    SearchResults results;
    // A scope reaching beyond the book table is cut to it; one that lies wholly outside or runs
    // backwards ends up empty and finds nothing.
    const int firstBook = std::max(scope.firstBook, 1);
    const int lastBook = std::min(scope.lastBook, kBookCount);
    // The check for an empty index comes before the array reads below, as a default-made index has
    // no entry in m_verseStart.
    if (query.empty() || empty() || firstBook > lastBook)
        return results;
    // Goes from book to first verse to first place. The end is the first place of the book after
    // lastBook, or the closing entry if there is none.
    const std::uint32_t firstPlace = m_verseStart[m_bookStart[static_cast<std::size_t>(firstBook - 1)]];
    const std::uint32_t endPlace = m_verseStart[m_bookStart[static_cast<std::size_t>(lastBook)]];

    std::vector<std::vector<Match>> matches;
    for (const QueryTerm &term : query.terms) {
        matches.push_back(matchesOf(term, firstPlace, endPlace));
        // All terms are required, so one without a match settles the result.
        if (matches.back().empty())
            return results;
    }
    // The verses of the term with the fewest matches that hold the others.
    const auto fewest = std::min_element(matches.begin(), matches.end(),
                                         [](const auto &a, const auto &b) { return a.size() < b.size(); });
    std::vector<std::uint32_t> verses;
    for (const Match &m : *fewest) {
        // Matches come in verse order, so comparing with the last verse is enough to keep each one
        // once.
        if (verses.empty() || verses.back() != m.verse)
            verses.push_back(m.verse);
    }
    for (const std::vector<Match> &other : matches) {
        // Both lists ascend by verse, so one pass with a cursor that never goes back does it. The
        // cursor lives outside the lambdas, which refer to it, so copies of the predicate share
        // it.
        std::size_t at = 0;
        const auto held = [&](std::uint32_t verse) {
            while (at < other.size() && other[at].verse < verse)
                ++at;
            return at < other.size() && other[at].verse == verse;
        };
        verses.erase(std::remove_if(verses.begin(), verses.end(), [&](std::uint32_t v) { return !held(v); }),
                     verses.end());
    }

    // One cursor for each term, kept from verse to verse, so every match list is walked just once.
    std::vector<std::size_t> next(matches.size(), 0);
    std::vector<ByteRange> ranges;
    results.verses.reserve(verses.size());
    for (const std::uint32_t verse : verses) {
        ranges.clear();
        for (std::size_t t = 0; t < matches.size(); ++t) {
            const std::vector<Match> &termMatches = matches[t];
            std::size_t &i = next[t];
            while (i < termMatches.size() && termMatches[i].verse < verse)
                ++i;
            // A match's end is the place after its last word, hence the - 1. A match of places 10
            // and 11 has end 12 and covers the bytes from the start of word 10 to the end of word
            // 11.
            for (; i < termMatches.size() && termMatches[i].verse == verse; ++i)
                ranges.push_back({m_begin[termMatches[i].begin], m_end[termMatches[i].end - 1]});
        }
        // Terms were gathered one after the other, so their ranges are not yet in text order,
        // which the merging below needs.
        std::sort(ranges.begin(), ranges.end(),
                  [](const ByteRange &a, const ByteRange &b) { return a.begin < b.begin; });
        // Added before its hits, so that firstHit is the number of hits so far.
        results.verses.push_back({m_verseLine[verse], m_verseBook[verse],
                                  static_cast<std::uint32_t>(results.hits.size()), m_verseChapter[verse],
                                  m_verseNumber[verse]});
        for (const ByteRange &range : ranges) {
            // The first test keeps the merging within this verse, as byte positions start anew in
            // each. Ranges that only touch stay apart: [0, 6) and [3, 9) become [0, 9), while [0,
            // 6) and [6, 9) remain two.
            const bool overlaps =
                results.hits.size() > results.verses.back().firstHit && range.begin < results.hits.back().end;
            if (overlaps)
                results.hits.back().end = std::max(results.hits.back().end, range.end);
            else
                results.hits.push_back(range);
        }
    }
    return results;
}

} // namespace tevorin
