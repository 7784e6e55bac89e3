// Search Verses in the data core and the text library: the query as it is
// read, a table of queries against a small made-up Bible with the verses and
// the hits that each finds, random phrases of the full-size made-up Bible
// found in the verses they come from, and the results copied and counted by
// book.

#include "builder.h"
#include "bytelists.h"
#include "format.h"
#include "paneentry.h"
#include "searchbible.h"
#include "searchindex.h"
#include "textruns.h"
#include "usfmbible.h"
#include "versetexts.h"
#include "versewords.h"

#include <QTest>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

using testsupport::bytesOf;
using tevorin::SearchScope;

// QTest keeps the cells of a data table as QVariant, so addColumn and QFETCH need SearchScope as a
// metatype. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SearchScope)

namespace {

// Verse texts with their index; the text viewed stays where it is.
struct Indexed {
    // Owns the bytes that the two members below work from. It has to be complete before they are
    // made: a string that grows later may move its buffer.
    std::string text;
    tevorin::VerseTexts verses;
    tevorin::SearchIndex index;
};

// The struct is made on the heap and handed over by pointer, so the addresses of its members stay
// the same when the caller takes it. The order is fixed: all lines appended, then loaded, then
// indexed.
std::unique_ptr<Indexed> indexed(const tevorin::Scripture &scripture)
{
    auto made = std::make_unique<Indexed>();
    for (const tevorin::VerseText &v : scripture.verses)
        tevorin::appendVerseLine(made->text, {v.book, v.chapter, v.verse}, scripture.textOf(v));
    made->verses.loadFromBytes(made->text);
    made->index = tevorin::indexVerseWords(made->verses);
    return made;
}

// Built at the first call and then shared by the tests, which can only read it. The references and
// pointers taken from it hold until the program ends.
const Indexed &smallBible()
{
    static const std::unique_ptr<Indexed> made = indexed(tevorin::readScripture(testsupport::searchBible()));
    return *made;
}

// A second made-up text beside the small Bible: a verse of Genesis that
// the first has too, a psalm's heading and verse, which the first lacks, and
// the last verse of Matthew.
const Indexed &secondBible()
{
    // Kept for the whole run like the small Bible, since bothBibles() hands out pointers to its
    // members.
    static const std::unique_ptr<Indexed> made =
        indexed(tevorin::readScripture({{"gen.usfm", "\\id GEN\n\\c 1\n\\p\n\\v 2 ពន្លឺ" ZW "ផ្កា\n"},
                                        {"psa.usfm", "\\id PSA\n\\c 3\n\\d ពន្លឺ" ZW "ចម្រៀង\n\\q1\n\\v 1 ភ្នំ" ZW "ពន្លឺ\n"},
                                        {"mat.usfm", "\\id MAT\n\\c 1\n\\p\n\\v 3 ថ្ងៃ" ZW "ពន្លឺ\n"}}));
    return *made;
}

// Each verse found as its reference, a space and its text with each hit in
// brackets; with several texts, the name of the verse's text in parentheses
// after the reference.
QStringList shown(const tevorin::SearchResults &results, const std::vector<tevorin::SearchedText> &texts)
{
    QStringList rows;
    for (std::size_t i = 0; i < results.verses.size(); ++i) {
        // A result names its text by position, so the texts must come in the same order as in the
        // search that gave the results.
        const tevorin::SearchedText &of = texts[results.verses[i].text];
        std::string text(of.verses->text(results.verses[i].line));
        const auto [first, last] = results.hitsOf(i);
        // From the last hit to the first, because an insertion moves all bytes after it. With hits
        // 0-3 and 4-7 in "abc def", the second gives "abc [def]" and leaves 0-3 valid for "[abc]
        // [def]". This relies on hits that ascend and do not overlap.
        for (const tevorin::ByteRange *hit = last; hit != first;) {
            --hit;
            // The closing bracket goes in first: an opening one put in before it would push the
            // hit's end one byte on.
            text.insert(hit->end, "]");
            text.insert(hit->begin, "[");
        }
        const std::string name = texts.size() > 1 ? " (" + of.name + ")" : std::string();
        rows << QString::fromStdString(tevorin::referenceText(tevorin::resultReference(results, i)) + name + " "
                                       + text);
    }
    return rows;
}

// For results of a single index, whose verses all have text number 0. The name can be empty and
// the index null because the other overload reads no name for a lone text and never reads the
// index.
QStringList shown(const tevorin::SearchResults &results, const tevorin::VerseTexts &verses)
{
    return shown(results, {{std::string(), &verses, nullptr}});
}

// The position in this list is the text's number in the results: 0 for the small Bible, 1 for the
// second. Repeated calls give equal lists, so one call can feed the search and another the display
// of its results.
std::vector<tevorin::SearchedText> bothBibles()
{
    return {{"ក", &smallBible().verses, &smallBible().index}, {"ខ", &secondBible().verses, &secondBible().index}};
}

// A query's terms, each as its words parted by spaces, a prefix with its *.
QStringList terms(const tevorin::Query &query)
{
    QStringList read;
    // The space between words and the separate list entries carry the meaning: "a b" as one entry
    // is a single term of two words, while "a", "b" are two terms.
    for (const tevorin::QueryTerm &term : query.terms) {
        QStringList words;
        for (const tevorin::QueryWord &word : term.words)
            words << QString::fromStdString(word.folded) + (word.prefix ? "*" : "");
        read << words.join(' ');
    }
    return read;
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// QTest runs a slot once for each row of the slot with the same name and _data after it. The tests
// share just the two constant Bibles, so they can run alone or in any order.
class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void queriesAreReadAsTermsOfWords_data();
    void queriesAreReadAsTermsOfWords();
    void queriesFindTheirVersesAndHits_data();
    void queriesFindTheirVersesAndHits();
    void theHitsAreCounted();
    void randomPhrasesFindTheVersesTheyComeFrom();
    void resultsAreCopiedAndCountedByBook();
    void severalTextsAreSearchedTogether_data();
    void severalTextsAreSearchedTogether();
    void resultsOfSeveralTextsAreCopiedWithTheirNames();
};

void TestSearch::queriesAreReadAsTermsOfWords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("terms");

    QTest::newRow("two words") << text("ពន្លឺ ភ្លឺ") << QStringList{text("ពន្លឺ"), text("ភ្លឺ")};
    // Leading and trailing spaces make no empty terms.
    QTest::newRow("spaces of every kind") << text(" ពន្លឺ" NB "\u3000ភ្លឺ\t") << QStringList{text("ពន្លឺ"), text("ភ្លឺ")};
    QTest::newRow("a phrase") << text("\"ពន្លឺ ថ្ងៃ\"") << QStringList{text("ពន្លឺ ថ្ងៃ")};
    QTest::newRow("a phrase in curly quotes and a word")
        << text("“ពន្លឺ ថ្ងៃ” ផ្កា") << QStringList{text("ពន្លឺ ថ្ងៃ"), text("ផ្កា")};
    // An open quote runs to the end of the input, so the words after it are one term, as if the
    // quote had been closed.
    QTest::newRow("a phrase still to be closed") << text("ផ្កា \"ពន្លឺ ថ្ងៃ") << QStringList{text("ផ្កា"), text("ពន្លឺ ថ្ងៃ")};
    // The quote both ends the word before it and opens a phrase, with no space needed between
    // them.
    QTest::newRow("a quote ends a word") << text("ពន្លឺ\"ថ្ងៃ\"") << QStringList{text("ពន្លឺ"), text("ថ្ងៃ")};
    QTest::newRow("a prefix") << text("ផ្កា*") << QStringList{text("ផ្កា*")};
    QTest::newRow("a prefix in a phrase") << text("\"ទឹក* ស\"") << QStringList{text("ទឹក* ស")};
    // One term of two words, the same as a quoted phrase: the comma parts the words but not the
    // term, and the mark at the end adds no word.
    QTest::newRow("punctuation parts a word's pieces") << text("ព្រះ,យេស៊ូវ។") << QStringList{text("ព្រះ យេស៊ូវ")};
    // Unlike the comma above, U+200B leaves one word, not two.
    QTest::newRow("U+200B inside a word is dropped") << text("ព្រះ" ZW "យេស៊ូវ") << QStringList{text("ព្រះយេស៊ូវ")};
    // The vowel typed as U+17C1 and U+17B6 folds to the single sign U+17C4, so both spellings give
    // the same word.
    QTest::newRow("another spelling, folded") << text("ក\u17C1\u17B6\u17C7") << QStringList{text("កោះ")};
    QTest::newRow("Latin digits") << text("12") << QStringList{text("១២")};
    // The change from digits to letters parts the words without any mark between them, and both
    // stay in one term.
    QTest::newRow("digits and letters are pieces") << text("១២ឆ្នាំ") << QStringList{text("១២ ឆ្នាំ")};
    // The second one is dropped and the first keeps its place.
    QTest::newRow("a term given twice") << text("ពន្លឺ ផ្កា ពន្លឺ") << QStringList{text("ពន្លឺ"), text("ផ្កា")};
    // A lone star, a punctuation mark and an empty pair of quotes give no term at all, rather than
    // an empty one that would have to match something.
    QTest::newRow("nothing to search") << text("* ។ \"\" ,") << QStringList{};
    QTest::newRow("empty") << QString() << QStringList{};
}

void TestSearch::queriesAreReadAsTermsOfWords()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, terms);
    const QByteArray bytes = typed.toUtf8();
    const tevorin::Query query = tevorin::parseQuery(bytesOf(bytes));
    // The fetched column hides the helper of the same name inside this function, hence the leading
    // colons.
    QCOMPARE(::terms(query), terms);
    QCOMPARE(query.empty(), terms.isEmpty());
}

void TestSearch::queriesFindTheirVersesAndHits_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<SearchScope>("scope");
    QTest::addColumn<QStringList>("found");

    const SearchScope all = tevorin::wholeBible();
    // The verses in the order of the text, three of Genesis and then one of Matthew. The scope
    // rows below cut this list at 3, so a verse added here moves their cuts.
    const QStringList light = {text("លោក ១:១ [ពន្លឺ]" ZW "ភ្លឺ" ZW "ចែងចាំង"), text("លោក ១:២ ផ្កា" ZW "ភ្លឺ [ពន្លឺ]" ZW "ថ្ងៃ"),
                               text("លោក ១:៣ ថ្ងៃ" ZW "[ពន្លឺ]" ZW "ផ្កាឈូក"), text("ម៉ាថ ១:៣ [ពន្លឺ]" ZW "ថ្ងៃ")};
    QTest::newRow("a word") << text("ពន្លឺ") << all << light;
    // Genesis 1:1 drops out because it holds just one of the two words. Each word is a hit of its
    // own even where they stand side by side.
    QTest::newRow("all words, in any order")
        << text("ថ្ងៃ ពន្លឺ") << all
        << QStringList{text("លោក ១:២ ផ្កា" ZW "ភ្លឺ [ពន្លឺ]" ZW "[ថ្ងៃ]"), text("លោក ១:៣ [ថ្ងៃ]" ZW "[ពន្លឺ]" ZW "ផ្កាឈូក"),
                       text("ម៉ាថ ១:៣ [ពន្លឺ]" ZW "[ថ្ងៃ]")};
    // Genesis 1:3 has both words but in the other order, so it is missing here. The hit is one
    // range that takes in the U+200B between the words.
    QTest::newRow("a phrase, its words in order")
        << text("\"ពន្លឺ ថ្ងៃ\"") << all
        << QStringList{text("លោក ១:២ ផ្កា" ZW "ភ្លឺ [ពន្លឺ" ZW "ថ្ងៃ]"), text("ម៉ាថ ១:៣ [ពន្លឺ" ZW "ថ្ងៃ]")};
    // A space in the verse parts the words of a phrase just as U+200B does.
    QTest::newRow("a phrase across a space")
        << text("“ភ្លឺ ពន្លឺ”") << all << QStringList{text("លោក ១:២ ផ្កា" ZW "[ភ្លឺ ពន្លឺ]" ZW "ថ្ងៃ")};
    // The first word ends Genesis 1:1 and the second begins 1:2, so they are neighbours in the
    // text and still no match.
    QTest::newRow("never a phrase across verses") << text("\"ចែងចាំង ផ្កា\"") << all << QStringList{};
    // The hit covers the whole word that begins with the prefix, not just the letters typed.
    QTest::newRow("a prefix") << text("ផ្កា*") << all
                              << QStringList{text("លោក ១:២ [ផ្កា]" ZW "ភ្លឺ ពន្លឺ" ZW "ថ្ងៃ"),
                                             text("លោក ១:៣ ថ្ងៃ" ZW "ពន្លឺ" ZW "[ផ្កាឈូក]"),
                                             text("ម៉ាថ ១:២ ទឹកដោះ" ZW "ស" ZW "[ផ្កា]")};
    QTest::newRow("a whole word, not a word that begins with it")
        << text("ផ្កា") << all
        << QStringList{text("លោក ១:២ [ផ្កា]" ZW "ភ្លឺ ពន្លឺ" ZW "ថ្ងៃ"), text("ម៉ាថ ១:២ ទឹកដោះ" ZW "ស" ZW "[ផ្កា]")};
    // The verse of Exodus has no U+200B, so its runs are cut into words when indexed. The word
    // that merely begins with the query, later in that verse, is not a hit.
    QTest::newRow("never inside another word, in a text without U+200B")
        << text("ទឹក") << all << QStringList{text("និក្ខ ១:១ [ទឹក]ភ្លៀងហូរ ទឹកដោះស"), text("ម៉ាថ ១:១ [ទឹក]" ZW "ភ្លៀង" ZW "ហូរ")};
    QTest::newRow("a word the builder cuts out of a run")
        << text("ភ្លៀង") << all
        << QStringList{text("និក្ខ ១:១ ទឹក[ភ្លៀង]ហូរ ទឹកដោះស"), text("ម៉ាថ ១:១ ទឹក" ZW "[ភ្លៀង]" ZW "ហូរ")};
    QTest::newRow("a prefix, twice in a verse")
        << text("ទឹក*") << all
        << QStringList{text("និក្ខ ១:១ [ទឹក]ភ្លៀងហូរ [ទឹកដោះ]ស"), text("ម៉ាថ ១:១ [ទឹក]" ZW "ភ្លៀង" ZW "ហូរ"),
                       text("ម៉ាថ ១:២ [ទឹកដោះ]" ZW "ស" ZW "ផ្កា")};
    // The star belongs to the first word alone. In Exodus 1:1 the first word with that beginning
    // is followed by another word, so only the second place matches.
    QTest::newRow("a prefix in a phrase")
        << text("\"ទឹក* ស\"") << all
        << QStringList{text("និក្ខ ១:១ ទឹកភ្លៀងហូរ [ទឹកដោះស]"), text("ម៉ាថ ១:២ [ទឹកដោះ" ZW "ស]" ZW "ផ្កា")};
    QTest::newRow("an excluded word") << text("ព្រះ") << all
                                      << QStringList{text("លោក ២:១ [ព្រះ]" ZW "យេស៊ូវ" ZW "គង់" ZW "នៅ" ZW "កោះ"),
                                                     text("លោក ២:២ [ព្រះ]យេស៊ូវ" ZW "យាង" ZW "ទៅ ឆ្នាំ" ZW "១២")};
    // Genesis 2:1 writes the name with U+200B inside and 2:2 without. Either way it is one hit,
    // and 2:3, which has only the second half, is not found.
    const QStringList unit = {text("លោក ២:១ [ព្រះ" ZW "យេស៊ូវ]" ZW "គង់" ZW "នៅ" ZW "កោះ"),
                              text("លោក ២:២ [ព្រះយេស៊ូវ]" ZW "យាង" ZW "ទៅ ឆ្នាំ" ZW "១២")};
    QTest::newRow("a unit, written apart and as one") << text("ព្រះយេស៊ូវ") << all << unit;
    QTest::newRow("a unit as a phrase") << text("\"ព្រះ យេស៊ូវ\"") << all << unit;
    QTest::newRow("the word after the excluded one")
        << text("យេស៊ូវ") << all
        << QStringList{text("លោក ២:១ ព្រះ" ZW "[យេស៊ូវ]" ZW "គង់" ZW "នៅ" ZW "កោះ"),
                       text("លោក ២:២ ព្រះ[យេស៊ូវ]" ZW "យាង" ZW "ទៅ ឆ្នាំ" ZW "១២"), text("លោក ២:៣ [យេស៊ូវ]" ZW "ភ្លឺ")};
    QTest::newRow("another spelling") << text("ក\u17C1\u17B6\u17C7") << all
                                      << QStringList{text("លោក ២:១ ព្រះ" ZW "យេស៊ូវ" ZW "គង់" ZW "នៅ" ZW "[កោះ]")};
    QTest::newRow("Latin digits") << text("12") << all
                                  << QStringList{text("លោក ២:២ ព្រះយេស៊ូវ" ZW "យាង" ZW "ទៅ ឆ្នាំ" ZW "[១២]")};
    // The digit is read as ១, which does not match ១២ in Genesis 2:2: without a star a number has
    // to match whole.
    QTest::newRow("a numeral is a whole word too") << text("1") << all << QStringList{};
    QTest::newRow("an excluded word and another")
        << text("ទៅ ឆ្នាំ") << all << QStringList{text("លោក ២:២ ព្រះយេស៊ូវ" ZW "យាង" ZW "[ទៅ] [ឆ្នាំ]" ZW "១២")};
    // The single word lies inside the phrase's hit, so one pair of brackets covers both. Genesis
    // 1:1 has the word but not the phrase and is left out.
    QTest::newRow("hits that overlap are one")
        << text("ភ្លឺ \"ផ្កា ភ្លឺ\"") << all << QStringList{text("លោក ១:២ [ផ្កា" ZW "ភ្លឺ] ពន្លឺ" ZW "ថ្ងៃ")};
    QTest::newRow("a word no verse holds") << text("ភ្លើង") << all << QStringList{};
    // Every term has to be found, so one that is nowhere empties the whole result.
    QTest::newRow("a word of two that no verse holds") << text("ពន្លឺ ភ្លើង") << all << QStringList{};
    QTest::newRow("nothing to search") << text("* ។") << all << QStringList{};
    QTest::newRow("the Old Testament") << text("ពន្លឺ") << tevorin::oldTestament() << light.mid(0, 3);
    QTest::newRow("the New Testament") << text("ពន្លឺ") << tevorin::newTestament() << light.mid(3);
    QTest::newRow("one book") << text("ពន្លឺ") << tevorin::oneBook(40) << light.mid(3);
    // Exodus is in the text but lacks the word; book 66 in the next row is not in the text at all.
    // Both give an empty result.
    QTest::newRow("a book without the word") << text("ពន្លឺ") << tevorin::oneBook(2) << QStringList{};
    QTest::newRow("a book the text lacks") << text("ពន្លឺ") << tevorin::oneBook(66) << QStringList{};
}

void TestSearch::queriesFindTheirVersesAndHits()
{
    QFETCH(QString, query);
    QFETCH(SearchScope, scope);
    QFETCH(QStringList, found);
    const QByteArray bytes = query.toUtf8();
    const tevorin::SearchResults results = smallBible().index.search(tevorin::parseQuery(bytesOf(bytes)), scope);
    QCOMPARE(shown(results, smallBible().verses), found);
}

void TestSearch::theHitsAreCounted()
{
    const tevorin::SearchIndex &index = smallBible().index;
    // Six verses of Genesis, one of Exodus and three of Matthew.
    QCOMPARE(index.verseCount(), std::size_t(10));
    // Books are numbered from 1, so Matthew is 40.
    QVERIFY(index.hasBook(1) && index.hasBook(2) && index.hasBook(40) && !index.hasBook(3));
    const tevorin::SearchResults results = index.search(tevorin::parseQuery("ទឹក*"));
    QCOMPARE(results.verses.size(), std::size_t(3));
    // One more than the verses, because Exodus 1:1 has two hits and the two verses of Matthew have
    // one each.
    QCOMPARE(results.hitCount(), std::size_t(4));
    // A query without terms finds nothing rather than everything, and an index that was never
    // filled can be searched too.
    QVERIFY(index.search(tevorin::Query()).verses.empty());
    QVERIFY(tevorin::SearchIndex().search(tevorin::parseQuery("ទឹក")).verses.empty());
}

void TestSearch::randomPhrasesFindTheVersesTheyComeFrom()
{
    const std::unique_ptr<Indexed> bible = indexed(tevorin::readScripture(tevorin::writeUsfmBible()));
    const tevorin::VerseTexts &verses = bible->verses;
    // Shows that the text is really full-size, and keeps the size() - 1 below from wrapping round
    // on an empty one.
    QVERIFY(verses.lines().size() > 30000);
    // A fixed seed, so that a failing phrase comes up again on the next run with the same standard
    // library.
    std::mt19937 random(31);
    for (int trial = 0; trial < 400; ++trial) {
        const std::size_t line = std::uniform_int_distribution<std::size_t>(0, verses.lines().size() - 1)(random);
        const std::string_view verse = verses.text(line);
        const std::vector<tevorin::Run> runs = tevorin::findRuns(verse);
        if (runs.empty())
            continue;
        // One to five runs side by side, written apart by spaces.
        const std::size_t first = std::uniform_int_distribution<std::size_t>(0, runs.size() - 1)(random);
        // Cut to the runs that are left: with 6 runs, first 4 and a draw of 5, the count is 2. It
        // is at least 1, so runs[first + count - 1] is always in range.
        const std::size_t count =
            std::min<std::size_t>(runs.size() - first, std::uniform_int_distribution<std::size_t>(1, 5)(random));
        std::string phrase;
        for (std::size_t r = first; r < first + count; ++r)
            phrase +=
                (phrase.empty() ? "" : " ") + std::string(verse.substr(runs[r].begin, runs[r].end - runs[r].begin));
        // The range in the verse's own bytes, including whatever stands between the runs there,
        // which may differ from the spaces put into the phrase.
        const std::size_t begin = runs[first].begin;
        const std::size_t end = runs[first + count - 1].end;

        // Quoted, the runs are one term and have to match side by side; bare, each run is a term
        // of its own. The verse must turn up both ways.
        for (const std::string &query : {"\"" + phrase + "\"", phrase}) {
            const tevorin::SearchResults results = bible->index.search(tevorin::parseQuery(query));
            const auto row = std::find_if(results.verses.begin(), results.verses.end(),
                                          [line](const auto &v) { return v.line == line; });
            // Ends the test when the verse is missing, before the iterator is turned into a row
            // number for hitsOf().
            QVERIFY2(row != results.verses.end(), query.c_str());
            // The phrase's place in the verse is a hit, or in one.
            const auto [hit, last] = results.hitsOf(static_cast<std::size_t>(row - results.verses.begin()));
            // Wider hits count as well, since hits that overlap are joined and the phrase may
            // occur in the verse more than once.
            const bool covered =
                std::any_of(hit, last, [&](const tevorin::ByteRange &h) { return h.begin <= begin && h.end >= end; });
            // The bare query is excused: its runs are separate hits, so for several runs there
            // need be no single hit over them all.
            QVERIFY2(covered || query == phrase, query.c_str());
        }
    }
}

void TestSearch::resultsAreCopiedAndCountedByBook()
{
    const Indexed &bible = smallBible();
    const tevorin::SearchResults results = bible.index.search(tevorin::parseQuery("ពន្លឺ"));
    // The numbers are rows of the results, not lines of the text: the first and fourth are copied
    // and the two between are skipped. A tab parts reference and text, and no brackets are added.
    QCOMPARE(QByteArray::fromStdString(tevorin::versesWithReferences(results, {0, 3}, bible.verses)),
             QByteArray("លោក ១:១\tពន្លឺ" ZW "ភ្លឺ" ZW "ចែងចាំង\nម៉ាថ ១:៣\tពន្លឺ" ZW "ថ្ងៃ\n"));

    const tevorin::BookCounts counts = tevorin::countByBook(results);
    // The arrays are indexed by the book's number less one: 0 is Genesis, 39 Matthew. The
    // firstLine values are rows of the results, so Matthew's is 3, after the three of Genesis.
    QCOMPARE(counts.lines[0], std::size_t(3));
    QCOMPARE(counts.firstLine[0], std::size_t(0));
    QCOMPARE(counts.lines[39], std::size_t(1));
    QCOMPARE(counts.firstLine[39], std::size_t(3));
    QCOMPARE(counts.oldTestament, std::size_t(3));
    QCOMPARE(counts.newTestament, std::size_t(1));
}

void TestSearch::severalTextsAreSearchedTogether_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<SearchScope>("scope");
    QTest::addColumn<QStringList>("found");
    // In the order of their references, a verse of both texts in the order
    // of the texts, a psalm's heading before its first verse.
    QTest::newRow("a word in both") << text("ពន្លឺ") << tevorin::wholeBible()
                                    << QStringList{text("លោក ១:១ (ក) [ពន្លឺ]" ZW "ភ្លឺ" ZW "ចែងចាំង"),
                                                   text("លោក ១:២ (ក) ផ្កា" ZW "ភ្លឺ [ពន្លឺ]" ZW "ថ្ងៃ"),
                                                   text("លោក ១:២ (ខ) [ពន្លឺ]" ZW "ផ្កា"),
                                                   text("លោក ១:៣ (ក) ថ្ងៃ" ZW "[ពន្លឺ]" ZW "ផ្កាឈូក"),
                                                   text("ទំនុក ៣:ច. (ខ) [ពន្លឺ]" ZW "ចម្រៀង"),
                                                   text("ទំនុក ៣:១ (ខ) ភ្នំ" ZW "[ពន្លឺ]"),
                                                   text("ម៉ាថ ១:៣ (ក) [ពន្លឺ]" ZW "ថ្ងៃ"),
                                                   text("ម៉ាថ ១:៣ (ខ) ថ្ងៃ" ZW "[ពន្លឺ]")};
    // The words have to meet in one verse of one text, in any order. Genesis 1:3 of the first text
    // has only a longer word that begins with the first term, so it is not found.
    QTest::newRow("all words, in one text's verse and not the other's")
        << text("ផ្កា ពន្លឺ") << tevorin::wholeBible()
        << QStringList{text("លោក ១:២ (ក) [ផ្កា]" ZW "ភ្លឺ [ពន្លឺ]" ZW "ថ្ងៃ"), text("លោក ១:២ (ខ) [ពន្លឺ]" ZW "[ផ្កា]")};
    // Genesis 1:3 of the first text holds this phrase too and is kept out by the scope; its
    // Matthew 1:3 has the two words the other way round.
    QTest::newRow("a phrase, in the second text only")
        << text("\"ថ្ងៃ ពន្លឺ\"") << tevorin::newTestament() << QStringList{text("ម៉ាថ ១:៣ (ខ) [ថ្ងៃ" ZW "ពន្លឺ]")};
    QTest::newRow("a word of the first text only")
        << text("ទឹក") << tevorin::wholeBible()
        << QStringList{text("និក្ខ ១:១ (ក) [ទឹក]ភ្លៀងហូរ ទឹកដោះស"), text("ម៉ាថ ១:១ (ក) [ទឹក]" ZW "ភ្លៀង" ZW "ហូរ")};
    QTest::newRow("none") << text("ភ្លើង") << tevorin::wholeBible() << QStringList{};
}

void TestSearch::severalTextsAreSearchedTogether()
{
    QFETCH(QString, query);
    QFETCH(SearchScope, scope);
    QFETCH(QStringList, found);
    const QByteArray bytes = query.toUtf8();
    const tevorin::SearchResults results =
        tevorin::searchTexts(bothBibles(), tevorin::parseQuery(bytesOf(bytes)), scope);
    QCOMPARE(shown(results, bothBibles()), found);
    // The counts cover both texts.
    const tevorin::BookCounts counts = tevorin::countByBook(results);
    // Each row shown is counted once in one of the testaments, a psalm's heading included.
    QCOMPARE(counts.oldTestament + counts.newTestament, std::size_t(found.size()));
}

void TestSearch::resultsOfSeveralTextsAreCopiedWithTheirNames()
{
    // The empty braces give the default scope, which takes in both testaments here: the eight
    // verses are those of the row "a word in both".
    const tevorin::SearchResults results = tevorin::searchTexts(bothBibles(), tevorin::parseQuery("ពន្លឺ"), {});
    QCOMPARE(results.verses.size(), std::size_t(8));
    QCOMPARE(results.hitCount(), std::size_t(8));
    // Row 3 is skipped, so the copy goes from Genesis 1:2 in both texts straight to the psalm's
    // heading. The list of texts has to be the one searched, as the names are looked up by
    // position.
    QCOMPARE(QByteArray::fromStdString(tevorin::versesWithReferences(results, {1, 2, 4}, bothBibles(), true)),
             QByteArray("លោក ១:២ (ក)\tផ្កា" ZW "ភ្លឺ ពន្លឺ" ZW "ថ្ងៃ\nលោក ១:២ (ខ)\tពន្លឺ" ZW "ផ្កា\n"
                        "ទំនុក ៣:ច. (ខ)\tពន្លឺ" ZW "ចម្រៀង\n"));
    // The counts by book: Psalms' first result is the fifth.
    const tevorin::BookCounts counts = tevorin::countByBook(results);
    // Three verses from the first text and one from the second, so a verse found in both texts
    // counts twice.
    QCOMPARE(counts.lines[0], std::size_t(4));
    // Index 18 is book 19, the Psalms; the heading counts as a line beside verse 1.
    QCOMPARE(counts.lines[18], std::size_t(2));
    QCOMPARE(counts.firstLine[18], std::size_t(4));
    QCOMPARE(counts.newTestament, std::size_t(2));
}

// Makes no application object, which these tests can do without: they open no window and wait for
// no event.
QTEST_APPLESS_MAIN(TestSearch)
#include "tst_search.moc"
