#pragma once

// Searching the verse texts: the query a reader types, and the index of the
// verses' words that it is matched against. Words are compared with their
// spellings folded (foldKhmer), and a query's word matches whole words of a
// verse, one or several side by side, never a part of one, so that a unit
// such as ព្រះយេស៊ូវ matches ព្រះ យេស៊ូវ written apart as well as the unit
// written as one.

#include "concordanceformat.h"
#include "occurrences.h"
#include "pagedmemory.h"
#include "paneentry.h"
#include "versetexts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tevorin {

// A word of a query, folded, and whether it stands for every word that
// begins with it.
struct QueryWord {
    std::string folded;
    bool prefix = false;
    bool operator==(const QueryWord &other) const { return folded == other.folded && prefix == other.prefix; }
};

// Words that must stand next to each other in a verse, in this order: a
// phrase, a single word, or the pieces of a word that punctuation parts.
struct QueryTerm {
    std::vector<QueryWord> words;
    bool operator==(const QueryTerm &other) const { return words == other.words; }
};

// The verses that hold every term, in any order.
struct Query {
    std::vector<QueryTerm> terms;
    bool empty() const { return terms.empty(); }
};

// Reads a query as typed: terms parted by spaces (of any kind), every word
// between double quotes ("…" or “…”) one term, a phrase, running to the end
// of the text while its closing quote is still to be typed. A word followed
// by `*` stands for the words that begin with it. Each word is folded and cut
// into its runs of letters or of digits (findRuns), which then must stand
// side by side; what no run holds (punctuation, a lone `*`) is left out, and
// so is a term left without a word. A term given twice counts once.
Query parseQuery(std::string_view typed);

// The books a search covers: firstBook to lastBook of the book table.
struct SearchScope {
    int firstBook = 1;
    int lastBook = kBookCount;
    bool operator==(const SearchScope &other) const
    {
        return firstBook == other.firstBook && lastBook == other.lastBook;
    }
};
SearchScope wholeBible();
SearchScope oldTestament();
SearchScope newTestament();
SearchScope oneBook(int book);

// The verses that a search found, in the order of the index (canonical), each
// with its hits: the bytes of its text that a term matched, in text order,
// those that overlap made one.
struct SearchResults {
    struct Verse {
        std::uint32_t line; // in the verse texts
        int book;
        std::uint32_t firstHit; // in hits
        std::uint8_t chapter;
        std::uint8_t verse; // 0 for a psalm's heading
        // Of several texts searched together (searchTexts), the one that
        // holds the verse; 0 otherwise.
        std::uint16_t text = 0;
    };
    std::vector<Verse> verses;
    std::vector<ByteRange> hits;

    std::size_t hitCount() const { return hits.size(); }
    // The hits of verses[i].
    std::pair<const ByteRange *, const ByteRange *> hitsOf(std::size_t i) const
    {
        const std::size_t end = i + 1 < verses.size() ? verses[i + 1].firstHit : hits.size();
        return {hits.data() + verses[i].firstHit, hits.data() + end};
    }
};

// Where the verse of results.verses[row] stands.
VerseReference resultReference(const SearchResults &results, std::size_t row);

class SearchIndex;

// A text searched, with the name the reader knows it by; its verse texts and
// their index. Neither is owned.
struct SearchedText {
    std::string name;
    const VerseTexts *verses = nullptr;
    const SearchIndex *index = nullptr;
};

// The verses of `scope` that hold every term of `query` in each of `texts`,
// merged in canonical order of their references, the same verse of several
// texts in the order of `texts`; each result's `text` is the place of its
// text in `texts`, which must be fewer than 65,536.
SearchResults searchTexts(const std::vector<SearchedText> &texts, const Query &query, const SearchScope &scope);

// The results `rows` as Copy with References writes them, each ended by LF:
// the verse's whole reference (referenceText), a tab and the verse as the
// text writes it. Where `named`, the name of the verse's text comes after
// the reference in parentheses ("លោក ១:១ (NAME)\t…"); a result's text is
// texts[result.text].
std::string versesWithReferences(const SearchResults &results, const std::vector<std::size_t> &rows,
                                 const std::vector<SearchedText> &texts, bool named);
// The same for the results of one text, unnamed.
std::string versesWithReferences(const SearchResults &results, const std::vector<std::size_t> &rows,
                                 const VerseTexts &verses);

// How the verses found spread over the books: the verses of each book, and
// the first of them among the results.
BookCounts countByBook(const SearchResults &results);

// The words of the verse texts, indexed for searching: for each distinct
// folded word where it stands, and for each place which word stands there
// and where in its verse.
class SearchIndex {
public:
    // The index's arrays, the large ones straight from the kernel: the
    // memory of those made and dropped on the way goes back at once.
    using Array = std::vector<std::uint32_t, PageAllocator<std::uint32_t>>;

    // Makes an index (below).
    class Builder;

    bool empty() const noexcept { return m_verseLine.empty(); }
    std::size_t verseCount() const noexcept { return m_verseLine.size(); }
    // Whether book `book` has a verse in the index.
    bool hasBook(int book) const;

    // The verses of `scope` that hold every term of `query`. An empty query
    // finds nothing.
    SearchResults search(const Query &query, const SearchScope &scope = {}) const;

    // The bytes the index takes.
    std::size_t memoryBytes() const noexcept;

private:
    // A match of a term: its first place and the place after its last.
    struct Match {
        std::uint32_t verse;
        std::uint32_t begin;
        std::uint32_t end;
    };
    static constexpr std::uint32_t kNoWord = 0xFFFFFFFF;

    std::vector<Match> matchesOf(const QueryTerm &term, std::uint32_t firstPlace, std::uint32_t endPlace) const;
    // The place after a match of `term` that begins at `place`, or 0 when
    // none begins there.
    std::uint32_t matchEnd(const QueryTerm &term, std::uint32_t place) const;
    std::string_view word(std::uint32_t id) const;
    // The ids of the words that a match of `first` may begin with.
    std::vector<std::uint32_t> firstWords(const QueryWord &first) const;

    // The distinct folded words in byte order, back to back; word i ends at
    // m_wordEnd[i].
    std::string m_words;
    Array m_wordEnd;
    // The places of word i, in order: m_postings[m_postingStart[i]] on.
    Array m_postingStart;
    Array m_postings;
    // By place: the word there (kNoWord after each verse's last word), and
    // its bytes in its verse's text.
    Array m_places;
    Array m_begin;
    Array m_end;
    // By verse, in canonical order: its line, its book, chapter and verse
    // and its first place; then where the places end.
    Array m_verseLine;
    std::vector<std::uint8_t> m_verseBook;
    std::vector<std::uint8_t> m_verseChapter;
    std::vector<std::uint8_t> m_verseNumber;
    Array m_verseStart;
    // The first verse of each book, by book number less one; then the count.
    std::array<std::uint32_t, kBookCount + 1> m_bookStart{};
};

// Makes a search index, taking the verses one by one in canonical order.
class SearchIndex::Builder {
public:
    // The id of a word as a verse writes it, `written`, whose bytes must
    // outlive the builder: its spelling is folded once.
    std::uint32_t word(std::string_view written);
    // A word of a verse: its id and bytes [begin, end) of the verse's
    // text.
    struct Place {
        std::uint32_t word;
        std::uint32_t begin;
        std::uint32_t end;
    };
    // Room for `places` words in `verses` verses, so that the index is
    // never moved as it grows.
    void reserve(std::size_t places, std::size_t verses);
    // Verse `line` of the verse texts, at `at`, with its words in text
    // order. Throws std::invalid_argument for a book out of canonical order
    // or a chapter or verse beyond those the verse texts hold.
    void addVerse(std::size_t line, const VerseReference &at, const std::vector<Place> &places);
    SearchIndex finish();

private:
    std::unordered_map<std::string_view, std::uint32_t> m_writtenIds;
    // The folded words, by the order in which they first came; the map's
    // elements stay where they are as it grows.
    std::unordered_map<std::string, std::uint32_t> m_foldedIds;
    std::vector<const std::string *> m_folded;
    // The index, its words by first coming until finish() puts them in
    // order.
    SearchIndex m_index;
};

} // namespace tevorin
