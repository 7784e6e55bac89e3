/*
 * Tests the parts of the generator one after another: random draws, syllables, word list, entry
 * sizes, references, excerpts and the writer. They build on each other in that order, as words and
 * sizes feed the references, and references, vocabulary and excerpts feed the written entries.
 * Random draws start from fixed seeds, so a run gives the same result every time, and the
 * tolerances on drawn counts are not a source of chance failures. Where exact output depends on
 * the draws, the tests check rules, totals and ranges instead of texts.
 */
#include "bytelists.h"
#include "concordanceformat.h"
#include "entrysizes.h"
#include "excerpts.h"
#include "excludedwords.h"
#include "figures.h"
#include "khmertext.h"
#include "pairwriter.h"
#include "randomsource.h"
#include "references.h"
#include "syllables.h"
#include "validator.h"
#include "wordlist.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using testsupport::byteArrays;
using tevorin::Random;

// The units of the concordance pair's generator, each on its own and on small
// inputs; the full-size pair is checked by tst_datapair.

namespace {

// Code points, not bytes: they are compared with decoded text only.
constexpr char32_t kNbsp = 0x00A0;
constexpr char32_t kZwj = 0x200D;

// Decodes UTF-8 so that the tests can count and index characters. The position moves on by the
// length of each decoded character, so that length must not be zero.
std::u32string codePoints(std::string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const tevorin::Decoded d = tevorin::decodeAt(text, i);
        out += d.cp;
        i += d.length;
    }
    return out;
}

bool isOneOf(char32_t c, std::u32string_view set)
{
    return set.find(c) != std::u32string_view::npos;
}

// QCOMPARE can print this type when values differ, and QVERIFY2 takes it as its message.
QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The Bible of the reference tests, drawn once from a seed of their own.
const tevorin::Bible &testBible()
{
    // Static objects in a function are set up in order on the first call, so the source must stand
    // before the Bible drawn from it. Later calls return the same object, which lets the tests
    // compare addresses of its chapters.
    static Random r(2024);
    static const tevorin::Bible bible(r);
    return bible;
}

} // namespace

class TestGenerator : public QObject {
    Q_OBJECT
private slots:
    void randomGivesSplitmix64sPublishedValues();
    void belowScalesTheHighHalf_data();
    void belowScalesTheHighHalf();
    void betweenAndChanceFollowBelow();
    void selectionTakesExactlyTheWanted_data();
    void selectionTakesExactlyTheWanted();
    void selectionGivesEveryCandidateItsChance();
    void pickFollowsTheWeights();

    void syllableWordsKeepTheirShape_data();
    void syllableWordsKeepTheirShape();
    void syllableCountsStayInTheirRange();

    void numeralsComeFirstByValue_data();
    void numeralsComeFirstByValue();
    void wordListHasTheShippedShape();

    void entrySizeCurveHasTheShippedShape();
    void entrySizesGoToTheirWords();

    void bibleFollowsTheBookTable();
    void referencesStayInTheBookTableInCanonicalOrder();
    void tooFewPsalmVersesForTheHeadingsThrow();

    void excerptHasOneMarkerWithItsSpacing_data();
    void excerptHasOneMarkerWithItsSpacing();
    void excerptOfExactlyTheBytes_data();
    void excerptOfExactlyTheBytes();
    void tokensHoldNoFullStopAndNoSpace();
    void vocabularyAddsTheExcludedWords();

    void listLinesArePartedByCrLf();
    void bodyLinesGiveBookAndChapterWhereTheyChange();
    void identicalLinesCopyTheLineBefore();
    void oneBodyLineComesToTheLongestLength();
    void identicalLinesAreChosenAmongLinesThatGiveNothing();
    void checkShapeNamesTheFigureThatIsOff();

private:
    // Not a slot, so Qt Test does not run it by itself. A failing check inside it returns from
    // this helper only; a caller that has to stop must ask QTest::currentTestFailed().
    static void checkExcerpt(const std::string &text, std::string_view letter);
};

// ---------------------------------------------------------------------------
// The random source

void TestGenerator::randomGivesSplitmix64sPublishedValues()
{
    // The published first outputs of splitmix64 for the seed 1234567.
    Random r(1234567);
    QCOMPARE(r.next(), 6457827717110365317ull);
    QCOMPARE(r.next(), 3203168211198807973ull);
    QCOMPARE(r.next(), 9817491932198370423ull);
    QCOMPARE(r.next(), 4593380528125082431ull);
    QCOMPARE(r.next(), 16408922859458223821ull);
}

void TestGenerator::belowScalesTheHighHalf_data()
{
    // The high halves of the five values above are 0x599ED017, 0x2C73F084,
    // 0x883EBCE5, 0x3FBEF740 and 0xE3B83467; below(n) is each times n,
    // divided by 2^32.
    QTest::addColumn<quint64>("n");
    QTest::addColumn<QList<quint32>>("values");
    // The first high half is 1503580183; times 1000 and divided by 2^32 it is 350.08, cut down to
    // 350.
    QTest::newRow("1000") << quint64(1000) << QList<quint32>{350, 173, 532, 249, 889};
    QTest::newRow("6") << quint64(6) << QList<quint32>{2, 1, 3, 1, 5};
    QTest::newRow("1") << quint64(1) << QList<quint32>{0, 0, 0, 0, 0};
    // With n one less than 2^32 each result is one below its high half, since the tiny share taken
    // away is cut down to the next whole number: 1503580183 becomes 1503580182.
    QTest::newRow("2^32 - 1") << quint64(0xFFFFFFFF)
                              << QList<quint32>{1503580182, 745795715, 2285812964, 1069479743, 3820500070};
}

void TestGenerator::belowScalesTheHighHalf()
{
    QFETCH(quint64, n);
    QFETCH(QList<quint32>, values);
    // The same seed as in the test of the raw values, so the five draws rest on the five high
    // halves listed with the data.
    Random r(1234567);
    QList<quint32> drawn;
    for (int i = 0; i < values.size(); ++i)
        drawn.append(r.below(n));
    QCOMPARE(drawn, values);
}

void TestGenerator::betweenAndChanceFollowBelow()
{
    // between(1, 6) is 1 added to below(6): the draws 2, 1, 3, 1, 5 become 3, 2, 4, 2, 6.
    Random dice(1234567);
    QList<int> thrown;
    for (int i = 0; i < 5; ++i)
        thrown.append(dice.between(1, 6));
    QCOMPARE(thrown, (QList<int>{3, 2, 4, 2, 6}));

    // below(1000) gives 350 first: a chance of 351 in a thousand holds, one
    // of 350 does not.
    Random a(1234567), b(1234567);
    QVERIFY(a.chance(351));
    QVERIFY(!b.chance(350));
}

void TestGenerator::selectionTakesExactlyTheWanted_data()
{
    // The rows take in the edges: nothing wanted, everything wanted and a single candidate.
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("total");
    QTest::newRow("none") << 0 << 10;
    QTest::newRow("all") << 10 << 10;
    QTest::newRow("one of one") << 1 << 1;
    QTest::newRow("three of ten") << 3 << 10;
    QTest::newRow("most") << 782 << 1000;
    QTest::newRow("few of many") << 22 << 50000;
}

void TestGenerator::selectionTakesExactlyTheWanted()
{
    QFETCH(int, wanted);
    QFETCH(int, total);
    // The number taken must be exact for every seed, not just on average. For that, next has to be
    // called once for each of the candidates announced to the constructor.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Random r(seed);
        tevorin::Selection selection(static_cast<std::size_t>(wanted), static_cast<std::size_t>(total));
        int taken = 0;
        for (int i = 0; i < total; ++i)
            taken += selection.next(r);
        QCOMPARE(taken, wanted);
    }
}

void TestGenerator::selectionGivesEveryCandidateItsChance()
{
    // Three of ten, 3,000 times over: each candidate is taken about 900 times.
    std::vector<int> taken(10, 0);
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        Random r(seed);
        tevorin::Selection selection(3, 10);
        for (int &count : taken)
            count += selection.next(r);
    }
    for (int count : taken)
        QVERIFY2(count > 750 && count < 1050, qPrintable(QString::number(count)));
}

void TestGenerator::pickFollowsTheWeights()
{
    // The weights add up to 4, so the first letter is due a quarter of the 4,000 draws, about
    // 1,000; weight 0 means that a letter is not drawn.
    static constexpr tevorin::Weighted table[] = {{U'ក', 1}, {U'ខ', 0}, {U'គ', 3}};
    Random r(7);
    std::map<char32_t, int> drawn;
    for (int i = 0; i < 4000; ++i)
        ++drawn[tevorin::pick(r, table)];
    // Asked with count, because the index operator would itself put the missing letter into the
    // map.
    QCOMPARE(drawn.count(U'ខ'), std::size_t(0));
    QVERIFY2(drawn[U'ក'] > 850 && drawn[U'ក'] < 1150, qPrintable(QString::number(drawn[U'ក'])));
    // The two letters account for every draw, so nothing outside the table came up.
    QCOMPARE(drawn[U'ក'] + drawn[U'គ'], 4000);
}

// ---------------------------------------------------------------------------
// Syllables

void TestGenerator::syllableWordsKeepTheirShape_data()
{
    // The letter travels through the table as uint and is turned back into a character in the
    // test.
    QTest::addColumn<uint>("initial");
    QTest::addColumn<int>("syllables");
    QTest::newRow("ក, one syllable") << uint(U'ក') << 1;
    QTest::newRow("ប, two syllables") << uint(U'ប') << 2;
    QTest::newRow("ស, four syllables") << uint(U'ស') << 4;
    QTest::newRow("ឧ, one syllable") << uint(U'ឧ') << 1;
    QTest::newRow("ឥ, three syllables") << uint(U'ឥ') << 3;
}

void TestGenerator::syllableWordsKeepTheirShape()
{
    QFETCH(uint, initial);
    QFETCH(int, syllables);
    const char32_t first = static_cast<char32_t>(initial);
    // The independent vowels. They can open a word without a consonant, which shifts the count of
    // consonants below by one.
    const bool vowelInitial = first >= 0x17A3 && first <= 0x17B3;
    // The parts of a syllable, as the Khmer block numbers them.
    const auto consonant = [](char32_t c) { return c >= 0x1780 && c <= 0x17A2; };
    const auto vowel = [](char32_t c) { return c >= 0x17B6 && c <= 0x17C5; };
    constexpr char32_t coeng = 0x17D2, bantoc = U'់', nikahit = U'ំ', reahmuk = U'ះ';

    // The seed is made from the row's own values, so each row draws other words and yet the same
    // ones in each run.
    Random r(syllables * 1000 + static_cast<int>(initial));
    tevorin::Syllables make(r);
    for (int n = 0; n < 500; ++n) {
        const std::string word = make.word(first, syllables);
        const std::u32string w = codePoints(word);
        const QByteArray shown = bytes(word);
        QCOMPARE(w.front(), first);
        int onsetsAndFinals = 0;
        // Starts at the second character: the first has been compared already, and the character
        // before must exist.
        for (std::size_t i = 1; i < w.size(); ++i) {
            const char32_t c = w[i], before = w[i - 1];
            // Zero at the end of the word is neither consonant nor vowel, so a sign that needs a
            // follower fails there.
            const char32_t after = i + 1 < w.size() ? w[i + 1] : 0;
            if (consonant(c)) {
                // A consonant behind U+17D2 is a subscript of the one before it, so it does not
                // count as an onset or a final.
                onsetsAndFinals += before != coeng;
            } else if (c == coeng) {
                QVERIFY2(consonant(after) && before != coeng, shown);
            } else if (c == U'៉' || c == U'៊') {
                // A register sign sits on a consonant that takes it, and a
                // vowel follows.
                QVERIFY2(isOneOf(before, c == U'៉' ? U"ងញមយរវនលប" : U"សហអប"), shown);
                QVERIFY2(vowel(after), shown);
            } else if (vowel(c)) {
                QVERIFY2(!vowel(before), shown);
            } else if (c == bantoc) {
                QVERIFY2(consonant(before), shown);
            } else if (c == nikahit) {
                QVERIFY2(consonant(before) || before == U'ា' || before == U'ុ', shown);
            } else {
                // Whatever none of the branches above has taken must be this one sign, so a
                // hyphen, a digit or any other character fails here.
                QVERIFY2(c == reahmuk && (consonant(before) || vowel(before)), shown);
            }
        }
        // Each syllable brings its first consonant and perhaps a final one;
        // an independent vowel stands for the first syllable's consonant.
        const int least = syllables - (vowelInitial ? 1 : 0);
        // The loop passed over the initial, so the check below adds it back when it is a
        // consonant. Two syllables then give 2 to 4 consonants after a consonant initial, and 1 to
        // 3 after an independent vowel.
        const int most = 2 * syllables - (vowelInitial ? 1 : 0);
        QVERIFY2(onsetsAndFinals + !vowelInitial >= least && onsetsAndFinals + !vowelInitial <= most, shown);
    }
}

void TestGenerator::syllableCountsStayInTheirRange()
{
    Random r(11);
    tevorin::Syllables make(r);
    // Sets show both things at once: no length outside the range came up, and every length inside
    // it did.
    std::set<int> wordLengths, nameLengths;
    for (int i = 0; i < 2000; ++i) {
        wordLengths.insert(make.wordLength());
        nameLengths.insert(make.nameLength());
    }
    QCOMPARE(wordLengths, (std::set<int>{1, 2, 3, 4}));
    QCOMPARE(nameLengths, (std::set<int>{1, 2, 3}));
}

// ---------------------------------------------------------------------------
// The word list

void TestGenerator::numeralsComeFirstByValue_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::newRow("seed 1") << quint64(1);
    QTest::newRow("seed 99") << quint64(99);
    QTest::newRow("the pair's seed") << quint64(0x7E5012);
}

void TestGenerator::numeralsComeFirstByValue()
{
    QFETCH(quint64, seed);
    Random r(seed);
    const std::vector<unsigned> values = tevorin::makeNumerals(r);
    QCOMPARE(values.size(), std::size_t(223));
    // Looks for a neighbour that is not smaller than the next one. Finding none means strictly
    // rising values and so no duplicates.
    QVERIFY(std::adjacent_find(values.begin(), values.end(), std::greater_equal<unsigned>()) == values.end());
    // The values 1 to 19 stand at the indices 0 to 18, without gaps.
    for (unsigned v = 1; v <= 19; ++v)
        QCOMPARE(values[v - 1], v);
    QCOMPARE(values.back(), 7337u);

    std::vector<unsigned> ten;
    std::size_t one = 0;
    for (unsigned v : values) {
        const std::string decimal = std::to_string(v);
        one += decimal[0] == '1';
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the number begins with 10. The counts are those that the prefix rows for ១ and ១០ expect
        // in the full pair.
        if (decimal.rfind("10", 0) == 0)
            ten.push_back(v);
    }
    QCOMPARE(one, std::size_t(53));
    QCOMPARE(ten, (std::vector<unsigned>{10, 100, 105, 1017, 1052}));
}

void TestGenerator::wordListHasTheShippedShape()
{
    Random r(5);
    const std::vector<std::string> words = tevorin::makeWordList(r);
    QCOMPARE(words.size(), std::size_t(6789));

    // The numerals first, by value, in Khmer digits; then no numeral.
    unsigned last = 0;
    for (std::size_t i = 0; i < 223; ++i) {
        // The value is read only if the word parses as a number. Starting from 0 and demanding a
        // rise also rules out a numeral of value zero.
        const auto n = tevorin::parseKhmerNumber(words[i]);
        QVERIFY2(n && n->value > last, bytes(words[i]));
        last = n->value;
    }
    QCOMPARE(last, 7337u);
    QVERIFY(std::none_of(words.begin() + 223, words.end(),
                         [](const std::string &w) { return tevorin::parseKhmerNumber(w).has_value(); }));

    // The Khmer words by first letter in the list's group order, except two
    // words of ឧ before the last word of អ; ឫស្សី last.
    const auto initial = [](const std::string &w) { return tevorin::decodeAt(w, 0).cp; };
    // The search runs from the back, and base() of a reverse iterator points one past the element
    // found, hence the - 1.
    const std::size_t lastQa = static_cast<std::size_t>(
        std::find_if(words.rbegin(), words.rend(), [&](const std::string &w) { return initial(w) == U'អ'; }).base()
        - words.begin() - 1);
    // Starts at -1, so a first word of rank 0 passes.
    int lastGroup = -1;
    int uAmongQa = 0;
    for (std::size_t i = 223; i < words.size(); ++i) {
        // Words of ឧ ahead of the last word of អ are counted and left out of the order check, as
        // they would break it. Those after that point are checked like the others.
        if (initial(words[i]) == U'ឧ' && i < lastQa) {
            ++uAmongQa;
            continue;
        }
        const int group = tevorin::groupRank(initial(words[i]));
        QVERIFY2(group >= lastGroup, bytes(words[i]));
        lastGroup = group;
    }
    QCOMPARE(uAmongQa, 2);
    QCOMPARE(bytes(words.back()), QByteArray("ឫស្សី"));

    // The set drops duplicates, so equal sizes mean that no word occurs twice. It also serves the
    // two lookups that follow.
    const std::set<std::string> distinct(words.begin(), words.end());
    QCOMPARE(distinct.size(), words.size());
    for (std::string_view excluded : tevorin::excludedWordList())
        QVERIFY2(!distinct.count(std::string(excluded)), bytes(excluded));
    for (const char *known : {"ក", "ក្រ", "កូន", "កូនេលាស", "យេហូវ៉ា", "យេហូវ៉ា-សាឡិម", "អែល-អែល៉ូហេ-អ៊ីស្រាអែល"})
        QVERIFY2(distinct.count(known), known);

    QCOMPARE(tevorin::countPrefixWords({words.begin(), words.end()}), std::size_t(723));
    QCOMPARE(std::count_if(words.begin(), words.end(), [](const std::string &w) { return w.find('-') != w.npos; }),
             262);
    // The size is allowed to differ by 40 bytes either way, from 125362 to 125442; the other
    // figures here are exact.
    const std::size_t listBytes = tevorin::writeList(words).size();
    QVERIFY2(listBytes >= 125402 - 40 && listBytes <= 125402 + 40, qPrintable(QString::number(listBytes)));
}

// ---------------------------------------------------------------------------
// Entry sizes

void TestGenerator::entrySizeCurveHasTheShippedShape()
{
    const std::vector<unsigned> byRank = tevorin::entrySizesByRank();
    // Ranks count from 1, so element 0 belongs to no rank and the vector is one longer than the
    // list. Taking it off moves rank 8 to index 7.
    QCOMPARE(byRank.size(), std::size_t(6789 + 1));
    const std::vector<unsigned> sizes(byRank.begin() + 1, byRank.end());
    QCOMPARE(sizes[0], 6741u);
    QCOMPARE(sizes[1], 5858u);
    QCOMPARE(sizes[7], 3710u);
    QVERIFY(std::is_sorted(sizes.begin(), sizes.end(), std::greater<unsigned>()));
    // The start value sets the type of the sum, so it is given as size_t and not as a plain 0,
    // which would add up in int.
    QCOMPARE(std::accumulate(sizes.begin(), sizes.end(), std::size_t(0)), std::size_t(396460));
    QCOMPARE(std::count_if(sizes.begin(), sizes.end(), [](unsigned s) { return s > 1000; }), 56);
    QCOMPARE(std::count(sizes.begin(), sizes.end(), 1u), 1848);
}

void TestGenerator::entrySizesGoToTheirWords()
{
    // A list of the full length: the numerals, the words the sizes name and
    // made-up words of one to four syllables.
    std::vector<std::string> words;
    // These are simply 1 to 223, not the values of the real list; the entry sizes must depend on
    // the place and kind of the words, which this list keeps.
    for (unsigned n = 1; n <= 223; ++n)
        words.push_back(tevorin::khmerNumber(n));
    for (const char *w : {"កូន", "យេហូវ៉ា", "អែល-អែល៉ូហេ-អ៊ីស្រាអែល"})
        words.emplace_back(w);
    // The words have a source of their own, so changing how they are made leaves the draws for the
    // sizes as they are.
    Random wordRandom(3);
    tevorin::Syllables make(wordRandom);
    // The remainder runs through 0 to 3, so the words get one to four syllables in turn. The list
    // holds 226 words at the start, and 226 % 4 is 2, so the first made-up word has three.
    while (words.size() < 6789)
        words.push_back(make.word(make.onset(), 1 + static_cast<int>(words.size() % 4)));

    Random r(17);
    const std::vector<unsigned> sizes = tevorin::assignEntrySizes(r, words);
    QCOMPARE(sizes.size(), words.size());
    // Gives the size at the first place where the word stands, so a made-up word that happens to
    // be the same does no harm. The word must be in the list, or the index would be past the end.
    const auto sizeOf = [&](std::string_view word) {
        return sizes[static_cast<std::size_t>(std::find(words.begin(), words.end(), word) - words.begin())];
    };
    QCOMPARE(sizeOf("យេហូវ៉ា"), 6741u);
    QCOMPARE(sizeOf("កូន"), 5858u);
    QCOMPARE(sizeOf("១"), 3710u);
    QCOMPARE(sizeOf("អែល-អែល៉ូហេ-អ៊ីស្រាអែល"), 1u);
    // "១" has the largest numeral entry.
    QVERIFY(*std::max_element(sizes.begin() + 1, sizes.begin() + 223) < 3710u);

    // Every size of the curve goes to exactly one word.
    std::vector<unsigned> dealt = sizes;
    // The element without a rank is taken off, then both sides are sorted, so the comparison asks
    // for the same sizes the same number of times, whatever words they went to.
    std::vector<unsigned> curve = tevorin::entrySizesByRank();
    curve.erase(curve.begin());
    std::sort(dealt.begin(), dealt.end());
    std::sort(curve.begin(), curve.end());
    QCOMPARE(dealt, curve);
}

// ---------------------------------------------------------------------------
// References

void TestGenerator::bibleFollowsTheBookTable()
{
    const tevorin::Bible &bible = testBible();
    // The running number of verses so far, which is also the index of the next verse, counted from
    // 0 through the whole Bible. Every first-verse figure is compared with it.
    int verses = 0, headings = 0;
    for (int b = 1; b <= 66; ++b) {
        QCOMPARE(bible.bookFirstVerse(b), verses);
        for (int c = 1; c <= tevorin::book(b).chapters; ++c) {
            const tevorin::Chapter &chapter = bible.chapter(b, c);
            QCOMPARE(chapter.book, b);
            QCOMPARE(chapter.number, c);
            QCOMPARE(chapter.firstVerse, verses);
            // Two chapters of book 19 have a fixed number of verses; the rest of that book and the
            // other books each have a range.
            if (b == 19 && c == 119)
                QCOMPARE(chapter.verses, 176);
            else if (b == 19 && c == 117)
                QCOMPARE(chapter.verses, 2);
            else if (b == 19)
                QVERIFY(chapter.verses >= 5 && chapter.verses <= 24);
            else
                QVERIFY(chapter.verses >= 10 && chapter.verses <= 40);
            QVERIFY(!chapter.heading || b == 19);
            headings += chapter.heading;
            // Compares addresses, so the lookup has to return the stored chapter itself. The first
            // and the last verse are tried because a search that is off by one goes wrong there.
            QCOMPARE(&bible.chapterOf(verses), &chapter);
            verses += chapter.verses;
            QCOMPARE(&bible.chapterOf(verses - 1), &chapter);
        }
        QCOMPARE(bible.bookVerses(b), verses - bible.bookFirstVerse(b));
    }
    QCOMPARE(bible.verses(), verses);
    QCOMPARE(headings, 116);
}

void TestGenerator::referencesStayInTheBookTableInCanonicalOrder()
{
    const tevorin::Bible &bible = testBible();
    std::vector<unsigned> sizes;
    // Spreads the sizes over 1 to 400: i = 1 gives 38, i = 2 gives 75, and i = 11 gives 8, as 407
    // % 400 is 7. Small and large entries are mixed.
    for (unsigned i = 0; i < 300; ++i)
        sizes.push_back(1 + (i * 37) % 400);
    const std::size_t lines = std::accumulate(sizes.begin(), sizes.end(), std::size_t(0));
    // Many repeated lines and headings, so that a heading often takes the
    // place of a verse that follows one given on several lines.
    constexpr std::size_t repeated = 25000, headingLines = 280;

    Random r(8);
    const auto entries = tevorin::makeReferences(r, bible, sizes, repeated, headingLines);
    QCOMPARE(entries.size(), sizes.size());
    std::size_t repeats = 0, headings = 0, all = 0;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        std::size_t entryLines = 0;
        const tevorin::Reference *before = nullptr;
        for (const tevorin::Reference &ref : entries[e]) {
            QVERIFY(ref.book >= 1 && ref.book <= 66);
            QVERIFY(ref.chapter >= 1 && ref.chapter <= tevorin::book(ref.book).chapters);
            // Zero is allowed here: it marks the heading of a psalm and is checked next.
            QVERIFY(ref.verse <= bible.chapter(ref.book, ref.chapter).verses);
            QVERIFY(ref.lines >= 1);
            if (ref.verse == 0) {
                // A heading line: a psalm that has a heading, on one line.
                QCOMPARE(int(ref.book), 19);
                QVERIFY(bible.chapter(19, ref.chapter).heading);
                QCOMPARE(int(ref.lines), 1);
                ++headings;
            }
            if (before) {
                // Canonical order, each reference once; a heading before verse 1.
                const auto key = [](const tevorin::Reference &x) {
                    return std::make_tuple(x.book, x.chapter, x.verse);
                };
                // Strictly less settles both order and uniqueness. Verse 0 of a chapter sorts
                // before verse 1, so a heading falls into place without a case of its own.
                QVERIFY(key(*before) < key(ref));
            }
            before = &ref;
            entryLines += ref.lines;
            // A reference given on n lines brings n - 1 repeated lines.
            repeats += ref.lines - 1u;
        }
        // The lines must fit each entry, not only the total, because the header of an entry states
        // its own size.
        QCOMPARE(entryLines, std::size_t(sizes[e]));
        all += entryLines;
    }
    QCOMPARE(all, lines);
    QCOMPARE(repeats, repeated);
    QCOMPARE(headings, headingLines);
}

void TestGenerator::tooFewPsalmVersesForTheHeadingsThrow()
{
    Random r(8);
    // Ten entries of three lines have room for 30 lines at most, so 1,000 headings cannot be
    // placed and the call must throw instead of returning fewer.
    const std::vector<unsigned> sizes(10, 3);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, tevorin::makeReferences(r, testBible(), sizes, 0, 1000));
}

// ---------------------------------------------------------------------------
// Excerpts

namespace {

// Words and weights belong together by index: កូន has weight 5 of 13 in all.
const std::vector<std::string> kVocabularyWords = {"កូន", "ផ្ទះ", "ទឹក", "ភ្នំ", "ដើរ"};
const std::vector<unsigned> kVocabularyWeights = {5, 3, 2, 2, 1};

} // namespace

// The rules of a context: 4 to 61 characters and at most 175 bytes, no space
// character at either end, one full stop, which ends the marker; at most 49
// characters on either side of the marker, and between the marker and the
// text on either side one space character: U+0020 when the character beyond
// it is U+200B, U+200D or U+00A0, else U+00A0.
void TestGenerator::checkExcerpt(const std::string &text, std::string_view letter)
{
    const QByteArray shown = bytes(text);
    const std::u32string cps = codePoints(text);
    QVERIFY2(cps.size() >= 4 && cps.size() <= 61, shown);
    QVERIFY2(text.size() <= 175, shown);
    // U+200B counts as a space here, so an excerpt may not begin or end with it either.
    QVERIFY2(!isOneOf(cps.front(), U" \u00A0\u200B") && !isOneOf(cps.back(), U" \u00A0\u200B"), shown);
    QVERIFY2(std::count(cps.begin(), cps.end(), U'.') == 1, shown);
    // The single full stop found above belongs to the marker, so it locates the marker: its letter
    // stands just before.
    const std::size_t stop = cps.find(U'.');
    QVERIFY2(stop >= 1 && cps[stop - 1] == codePoints(letter).front(), shown);
    // The marker covers the two characters from start up to, but not including, end.
    const std::size_t start = stop - 1, end = stop + 1;
    QVERIFY2(start <= 49 && cps.size() - end <= 49, shown);

    // Takes the space next to the marker and the character on its far side. After an ordinary
    // letter the space must be U+00A0, and after U+200B it must be U+0020.
    const auto spacing = [](char32_t space, char32_t beyond) {
        return space == (isOneOf(beyond, U"\u200B\u200D\u00A0") ? U' ' : kNbsp);
    };
    // A marker at the very start has nothing before it. Otherwise there must be at least two
    // characters, the space and some text, so one space alone is a failure. The other side is
    // treated alike.
    if (start > 0)
        QVERIFY2(start >= 2 && spacing(cps[start - 1], cps[start - 2]), shown);
    if (end < cps.size())
        QVERIFY2(end + 1 < cps.size() && spacing(cps[end], cps[end + 1]), shown);
}

void TestGenerator::excerptHasOneMarkerWithItsSpacing_data()
{
    QTest::addColumn<QByteArray>("marker");
    QTest::addColumn<int>("minBytes");
    QTest::addColumn<int>("maxBytes");
    QTest::newRow("any length") << QByteArray("ក.") << 0 << 175;
    QTest::newRow("numeral") << QByteArray("១.") << 10 << 175;
    // The upper limit of 400 lies above the 175 bytes of the format, which must still win.
    QTest::newRow("longer than the limit allows") << QByteArray("ឧ.") << 0 << 400;
    QTest::newRow("short") << QByteArray("យ.") << 0 << 40;
    QTest::newRow("long") << QByteArray("ស.") << 90 << 160;
}

void TestGenerator::excerptHasOneMarkerWithItsSpacing()
{
    QFETCH(QByteArray, marker);
    QFETCH(int, minBytes);
    QFETCH(int, maxBytes);
    const std::string_view m = testsupport::bytesOf(marker);
    const tevorin::Vocabulary vocabulary(kVocabularyWords, kVocabularyWeights);
    // Each row gets another seed, for instance 10175 for 10 to 175 bytes.
    Random r(static_cast<std::uint64_t>(minBytes * 1000 + maxBytes));
    tevorin::ExcerptWriter writer(r, vocabulary);
    std::set<QByteArray> places;
    for (int i = 0; i < 400; ++i) {
        const std::string text =
            writer.write(m, static_cast<std::size_t>(minBytes), static_cast<std::size_t>(maxBytes));
        QVERIFY(text.size() >= std::size_t(minBytes) && text.size() <= std::size_t(std::min(maxBytes, 175)));
        // The helper wants the letter alone, so the full stop is cut off the marker.
        checkExcerpt(text, m.substr(0, m.size() - 1));
        // A failure in the helper does not end this test, so without this the loop would go on and
        // report further texts.
        if (QTest::currentTestFailed())
            return;
        const std::size_t at = text.find(m);
        // Sorts the text by where its marker stands. Over 400 texts all three places must come up,
        // so a writer that used only one of them would fail.
        places.insert(at == 0 ? "start" : at + m.size() == text.size() ? "end" : "inside");
    }
    QCOMPARE(places, (std::set<QByteArray>{"start", "inside", "end"}));
}

void TestGenerator::excerptOfExactlyTheBytes_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("175") << 175;
    QTest::newRow("170") << 170;
    QTest::newRow("120") << 120;
}

void TestGenerator::excerptOfExactlyTheBytes()
{
    QFETCH(int, size);
    const tevorin::Vocabulary vocabulary(kVocabularyWords, kVocabularyWeights);
    Random r(static_cast<std::uint64_t>(size));
    tevorin::ExcerptWriter writer(r, vocabulary);
    for (int i = 0; i < 5; ++i) {
        // An exact length leaves no room for the usual variety, yet the text still has to keep the
        // rules for spacing and for the characters on either side.
        const std::string text = writer.writeExactly("ទ.", static_cast<std::size_t>(size));
        QCOMPARE(text.size(), std::size_t(size));
        checkExcerpt(text, "ទ");
    }
}

void TestGenerator::tokensHoldNoFullStopAndNoSpace()
{
    const tevorin::Vocabulary vocabulary(kVocabularyWords, kVocabularyWeights);
    Random r(21);
    tevorin::ExcerptWriter writer(r, vocabulary);
    for (int i = 0; i < 3000; ++i) {
        const std::string token = writer.token();
        const std::u32string cps = codePoints(token);
        QVERIFY(!cps.empty());
        // An excerpt is recognised by its only full stop, so a token with one of its own would be
        // taken for a marker. Spaces come from the separators, not from the tokens.
        QVERIFY2(std::none_of(cps.begin(), cps.end(), [](char32_t c) { return isOneOf(c, U". \u00A0\u200B"); }),
                 bytes(token));
        // A joiner only inside quotation marks and brackets or before ៗ.
        for (std::size_t j = 0; j < cps.size(); ++j) {
            // A joiner needs a neighbour on both sides, so it may be neither the first nor the
            // last character.
            if (cps[j] == kZwj)
                QVERIFY2(j > 0 && j + 1 < cps.size(), bytes(token));
        }
    }
    // Every separator must hold something, or two tokens would run together, and it may not bring
    // in a second full stop.
    for (const auto join : {tevorin::ExcerptWriter::Join::Word, tevorin::ExcerptWriter::Join::Phrase,
                            tevorin::ExcerptWriter::Join::Sentence, tevorin::ExcerptWriter::Join::Joiner}) {
        const std::string separator = tevorin::ExcerptWriter::separator(join);
        QVERIFY2(separator.find('.') == std::string::npos && !separator.empty(), bytes(separator));
    }
}

void TestGenerator::vocabularyAddsTheExcludedWords()
{
    // Each excluded word weighs a seventieth of the words' weights together:
    // here 100 against ទឹក's 7,000.
    const tevorin::Vocabulary vocabulary({"ទឹក", "ភ្នំ"}, {7000, 0});
    const std::vector<std::string_view> excluded = tevorin::excludedWordList();
    Random r(4);
    std::map<std::string, int> drawn;
    // The weights added together: 7,000 for the one word and 100 for each excluded word. Ten times
    // as many draws make each expected count ten times the weight, so about 70,000 and 1,000.
    const int draws = 7000 + 100 * static_cast<int>(excluded.size());
    for (int i = 0; i < 10 * draws; ++i)
        ++drawn[vocabulary.pick(r)];
    // These two checks come before the index operator is used, which would add missing words to
    // the map and change its size.
    QCOMPARE(drawn.count("ភ្នំ"), std::size_t(0));
    // The one word with a weight and every excluded word, and nothing else.
    QCOMPARE(drawn.size(), excluded.size() + 1);
    QVERIFY2(drawn["ទឹក"] > 69000 && drawn["ទឹក"] < 71000, qPrintable(QString::number(drawn["ទឹក"])));
    for (std::string_view word : excluded)
        QVERIFY2(drawn[std::string(word)] > 800 && drawn[std::string(word)] < 1200, bytes(word));
}

// ---------------------------------------------------------------------------
// The writer

void TestGenerator::listLinesArePartedByCrLf()
{
    // The line break stands between words only, so the last word has none after it and an empty
    // list gives an empty text.
    QCOMPARE(bytes(tevorin::writeList({"១", "ក", "កូន"})), QByteArray("១\r\nក\r\nកូន"));
    QCOMPARE(bytes(tevorin::writeList({"ក"})), QByteArray("ក"));
    QCOMPARE(bytes(tevorin::writeList({})), QByteArray());
}

namespace {

// Shortens the test data. The fields are narrow, 8 bits for book, chapter and verse and 16 for the
// lines, so larger values would be cut; verse 0 stands for a heading.
tevorin::Reference ref(int book, int chapter, int verse, int lines = 1)
{
    return {static_cast<std::uint8_t>(book), static_cast<std::uint8_t>(chapter), static_cast<std::uint8_t>(verse),
            static_cast<std::uint16_t>(lines)};
}

// The body lines' reference fields: all but the context.
QList<QByteArrayList> referenceFields(const std::string &conc)
{
    QList<QByteArrayList> lines;
    for (std::string_view line : tevorin::splitCrLf(conc)) {
        // Header lines have no reference fields and are passed over.
        if (line.front() == '#')
            continue;
        auto fields = tevorin::bodyFields(line);
        // Leaves off the last field, the context, whose text is drawn and cannot be listed in
        // advance. The rest is copied into byte arrays, so the result does not depend on the text
        // passed in.
        lines.append(byteArrays(std::vector<std::string_view>(fields.begin(), fields.end() - 1)));
    }
    return lines;
}

} // namespace

void TestGenerator::bodyLinesGiveBookAndChapterWhereTheyChange()
{
    const std::vector<tevorin::Reference> refs = {ref(1, 1, 1, 2), ref(1, 1, 5),  ref(1, 2, 3),
                                                  ref(19, 3, 0),   ref(19, 3, 2), ref(40, 5, 9)};
    // One flag for each repeated line. Only the first reference has a second line, so there is one
    // flag, and false asks for a context of its own.
    const std::vector<bool> identical = {false};
    const tevorin::Vocabulary vocabulary(kVocabularyWords, kVocabularyWeights);
    Random r(1);
    tevorin::ConcWriter writer(r, vocabulary, 7);
    // The writer moves this iterator on past the flags it has used, so at the end it shows whether
    // exactly the right number was read.
    auto next = identical.cbegin();
    writer.writeEntry("កូន", refs, next);
    QVERIFY(next == identical.cend());
    const std::string conc = writer.take();

    QCOMPARE(bytes(tevorin::splitCrLf(conc).front()), QByteArray("#កូន\u00A0\u00A0—\u00A0\u00A0៧"));
    // The book is given where it changes, the chapter with its colon where the book or the chapter
    // changes, and the verse on every line. Verse 0 comes out as ច. and the seven lines match the
    // ៧ in the header.
    const QList<QByteArrayList> expected = {
        {"លោក", "១", ":", "១"},  {"", "", "", "១"}, {"", "", "", "៥"},      {"", "២", ":", "៣"},
        {"ទំនុក", "៣", ":", "ច."}, {"", "", "", "២"}, {"ម៉ាថ", "៥", ":", "៩"},
    };
    QCOMPARE(referenceFields(conc), expected);
    const std::vector<std::string_view> lines = tevorin::splitCrLf(conc);
    QVERIFY(lines[1] != lines[2]);
    for (std::size_t i = 1; i < lines.size(); ++i)
        checkExcerpt(std::string(tevorin::bodyFields(lines[i])[4]), "ក");

    // A word list of that one word and this text make a pair that keeps every
    // rule of the formats.
    const tevorin::Report report = tevorin::validatePair("កូន", conc);
    QVERIFY2(report.passed(), report.kept().empty() ? "" : report.kept().front().text().c_str());
}

void TestGenerator::identicalLinesCopyTheLineBefore()
{
    // Two entries; of the first's repeating lines the third copies the
    // second, of the second's none.
    const std::vector<bool> identical = {false, true, false};
    const tevorin::Vocabulary vocabulary(kVocabularyWords, kVocabularyWeights);
    Random r(2);
    tevorin::ConcWriter writer(r, vocabulary, 7);
    auto next = identical.cbegin();
    writer.writeEntry("ទឹក", {ref(2, 4, 6, 3)}, next);
    // Three lines for one reference use two flags. The iterator is then handed on, so the second
    // entry goes on with the third flag and does not start again.
    QVERIFY(next == identical.cbegin() + 2);
    writer.writeEntry("ផ្ទះ", {ref(3, 1, 1, 2)}, next);
    QVERIFY(next == identical.cend());
    const std::string conc = writer.take();
    const std::vector<std::string_view> lines = tevorin::splitCrLf(conc);
    // Two headers with three and two body lines. The first entry stands at the indices 0 to 3, the
    // second at 4 to 6.
    QCOMPARE(lines.size(), std::size_t(7));
    QVERIFY(lines[1] != lines[2]);
    // The whole line is the same, reference fields included, as both are repeats that give only
    // the verse.
    QCOMPARE(bytes(lines[3]), bytes(lines[2]));
    QVERIFY(lines[5] != lines[6]);
}

void TestGenerator::oneBodyLineComesToTheLongestLength()
{
    // Thirty lines, each in a book of its own at verse 10: every one has 20
    // bytes of reference fields or more.
    std::vector<tevorin::Reference> refs;
    for (int b = 1; b <= 30; ++b)
        refs.push_back(ref(b, 1, 10));
    // Every reference has a single line, so there are no repeats and no flags to read.
    const std::vector<bool> identical;
    const tevorin::Vocabulary vocabulary(kVocabularyWords, kVocabularyWeights);
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        Random r(seed);
        tevorin::ConcWriter writer(r, vocabulary, refs.size());
        auto next = identical.cbegin();
        writer.writeEntry("កូន", refs, next);
        const std::string conc = writer.take();
        const std::vector<std::string_view> lines = tevorin::splitCrLf(conc);
        // The chosen line is one of the middle third; any other line may only
        // come to the length by chance.
        bool middle = false;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            // With at least 20 bytes of fields and at most 175 of context, 195 can be reached on
            // every line. For book 1 the fields with their tabs take 23 bytes, which leaves 172
            // for the context.
            QVERIFY(lines[i].size() <= 195);
            // The index i counts the header too, so i - 1 is the number of the body line.
            middle |= lines[i].size() == 195 && i - 1 >= 10 && i - 1 < 20;
        }
        QVERIFY(middle);
    }
}

void TestGenerator::identicalLinesAreChosenAmongLinesThatGiveNothing()
{
    // Repeating lines in text order: the second line of (1 1:1) gives the
    // book, its third gives nothing, the second of (1 1:2) nothing, that of
    // (1 2:1) the chapter.
    const std::vector<std::vector<tevorin::Reference>> entries = {{ref(1, 1, 1, 3), ref(1, 1, 2, 2), ref(1, 2, 1, 2)}};
    Random r(9);
    // There is one flag per repeated line, 2 + 1 + 1. A copy needs a line before it with the same
    // fields, and the first lines of (1 1:1) and (1 2:1) give a book or a chapter that their
    // repeats leave out. So only the two middle flags can be set.
    QCOMPARE(tevorin::chooseIdenticalLines(r, entries, 2), (std::vector<bool>{false, true, true, false}));
    QCOMPARE(tevorin::chooseIdenticalLines(r, entries, 0), (std::vector<bool>{false, false, false, false}));
    // With one copy wanted, either of the two middle lines may be chosen, but over the seeds the
    // outer ones must stay false.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Random one(seed);
        const std::vector<bool> chosen = tevorin::chooseIdenticalLines(one, entries, 1);
        QVERIFY(chosen == (std::vector<bool>{false, true, false, false})
                || chosen == (std::vector<bool>{false, false, true, false}));
    }
}

void TestGenerator::checkShapeNamesTheFigureThatIsOff()
{
    try {
        // A small pair of one numeral and one letter, each with a single body line. Its word
        // counts cannot be those of the full pair, so the check has to throw.
        tevorin::checkShape("១\r\nក", "#១\u00A0\u00A0—\u00A0\u00A0១\r\nលោក\t១\t:\t១\t១.\r\n"
                                      "#ក\u00A0\u00A0—\u00A0\u00A0១\r\nលោក\t១\t:\t១\tក.");
        // Reached only if nothing was thrown. It reports the failure and returns, so the handler
        // below does not see it.
        QFAIL("a pair of two words passed");
    } catch (const std::runtime_error &e) {
        // The message must name the figure, not just signal an error; if it names another one, the
        // text that came is shown.
        QVERIFY2(std::string_view(e.what()).find("wrong word counts") != std::string_view::npos, e.what());
    }
}

QTEST_APPLESS_MAIN(TestGenerator)
#include "tst_generator.moc"
