// The verse texts and what the verse pane's lines stand for, in the data
// core: the verse texts' lines and their index, a word in its verse, the
// whole references of the pane's lines, copying with references and the
// counts by book.

#include "bytelists.h"
#include "bytestring.h"
#include "occurrences.h"
#include "paneentry.h"
#include "versetexts.h"

#include <QTest>

#include <optional>
#include <string>
#include <vector>

using testsupport::bytesOf;
using testsupport::joinLines;
using tevorin::ByteRange;
using tevorin::PaneEntry;
using tevorin::VerseReference;

// Lets a QVariant hold a list of strings, which addColumn and QFETCH need for the columns of
// contexts and of pane lines below. It stands outside the unnamed namespace because the macro
// specializes a template of Qt's and has to be at global scope.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// The tests compare texts as QByteArray rather than std::string, since a failed QCOMPARE then
// prints the non-ASCII bytes escaped. Separators that would be invisible in plain output can be
// told apart that way.
QByteArray bytes(const std::string &s)
{
    return QByteArray::fromStdString(s);
}

// The entry of the example: three lines for "ទឹក", the first two for one
// verse (the second with its book and chapter left out), the marker inside,
// at the end and at the start.
const std::string kWord = "ទឹក";
const std::vector<std::string> kExample = {
    "ទឹក" SEP "៣",
    "លោក\t២\t:\t៤\tដី" ZW "ថ្មី" ZW " ទ. " ZW "ត្រជាក់",
    "\t\t\t៤\tផ្កា ឈើ" NB "ទ.",
    "និក្ខ\t១\t:\t៧\tទ." NB "ហូរ" ZW "ស្រោច",
};
// The verse of its first two lines.
const std::string kGenesis2v4 = "ដី" ZW "ថ្មី" ZW "ទឹក" ZW "ត្រជាក់ ផ្កា ឈើ ទឹក";

// The vector of views ends with this function, but the views point into the strings of the
// caller's list. Each caller keeps that list in a variable that outlives its use of the entry; a
// new test should do the same and not pass a temporary list.
PaneEntry entryOf(const std::string &word, const std::vector<std::string> &lines)
{
    std::vector<std::string_view> views(lines.begin(), lines.end());
    return PaneEntry(word, views);
}

// Turns a missing reference into the word "none", so that lines with and without a reference can
// be compared with one list of expected strings.
std::string reference(const PaneEntry &entry, std::size_t line)
{
    const auto at = entry.reference(line);
    return at ? tevorin::referenceText(*at) : std::string("none");
}

} // namespace

// Qt Test runs each slot as a test, except that a slot whose name ends in _data fills the table
// for the slot of the same name without the ending, which then runs once for each row. The class
// has no fields: every test builds its own texts and entries, so no test depends on another having
// run.
class TestVerseTexts : public QObject {
    Q_OBJECT
private slots:
    void verseLinesAreWrittenAndReadBack();
    void aLineThatIsNoVerseLineSaysWhy_data();
    void aLineThatIsNoVerseLineSaysWhy();
    void theIndexFindsVersesAndChapters();
    void aChapterShowsEachVerseWithItsNumber();
    void wordOccurrencesAreWholeRuns_data();
    void wordOccurrencesAreWholeRuns();
    void eachLineStandsForTheOccurrenceItsContextShows_data();
    void eachLineStandsForTheOccurrenceItsContextShows();
    void theHeadwordTakesTheMarkersPlace_data();
    void theHeadwordTakesTheMarkersPlace();
    void paneLinesTakeTheReferencesLeftOut();
    void steppingThroughTheOccurrences();
    void copyingWithReferencesWritesThemOut();
    void copyWritesTheExcerptAsTheVerseDoes_data();
    void copyWritesTheExcerptAsTheVerseDoes();
    void countsByBook_data();
    void countsByBook();
};

// Writes three lines and reads them back, so the writer and the reader are held to the same
// format. The references are the edges: the first verse of book 1, a heading, which is verse 0,
// and a verse of book 66.
void TestVerseTexts::verseLinesAreWrittenAndReadBack()
{
    std::string text;
    tevorin::appendVerseLine(text, {1, 1, 1}, "ដើម" ZW "ដំបូង");
    tevorin::appendVerseLine(text, {19, 3, 0}, "ចម្រៀង" ZW "ពន្លឺ");
    tevorin::appendVerseLine(text, {66, 22, 21}, "ព្រះ" ZW "គុណ #1.");
    // The written form is fixed byte for byte: numbers in Khmer digits, verse 0 as ច., and a
    // carriage return and line feed after each line, the last one too. The text after the third
    // tab goes in unchanged, ASCII digits and signs included.
    QCOMPARE(bytes(text), bytes("លោក\t១\t១\tដើម" ZW "ដំបូង\r\n"
                                "ទំនុក\t៣\tច.\tចម្រៀង" ZW "ពន្លឺ\r\n"
                                "វិវរ\t២២\t២១\tព្រះ" ZW "គុណ #1."));

    const std::vector<std::pair<VerseReference, std::string>> expected = {
        {{1, 1, 1}, "ដើម" ZW "ដំបូង"}, {{19, 3, 0}, "ចម្រៀង" ZW "ពន្លឺ"}, {{66, 22, 21}, "ព្រះ" ZW "គុណ #1."}};
    const std::vector<std::string_view> lines = tevorin::splitAt(text, '\n');
    // Three lines give three pieces although the text ends with a line feed, so no empty piece
    // follows the last. The check must come before the loop, which uses the same index for the
    // expected values.
    QCOMPARE(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        // Splitting at the line feed leaves the carriage return on the piece. Here it has to go
        // before reading, or it would count as part of the verse text and the comparison of the
        // texts would fail.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string fault;
        const auto read = tevorin::readVerseLine(line, &fault);
        QVERIFY2(read, fault.c_str());
        QCOMPARE(read->reference.book, expected[i].first.book);
        QCOMPARE(read->reference.chapter, expected[i].first.chapter);
        QCOMPARE(read->reference.verse, expected[i].first.verse);
        QCOMPARE(bytes(std::string(read->text)), bytes(expected[i].second));
    }
}

void TestVerseTexts::aLineThatIsNoVerseLineSaysWhy_data()
{
    // Each row breaks a single rule and gives the exact message for it, so a change of wording in
    // the reader has to be made here as well. The messages give numbers in ASCII digits though the
    // line has Khmer ones, as in "chapter 4 is outside 1 to 3".
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("fault");
    QTest::newRow("three fields") << QByteArray("លោក\t១\tដើម") << QByteArray("verse line has 2 tabs, expected 3");
    QTest::newRow("a tab in the text") << QByteArray("លោក\t១\t១\tដើម\tដំបូង")
                                       << QByteArray("verse line has 4 tabs, expected 3");
    QTest::newRow("unknown book") << QByteArray("លោកា\t១\t១\tដើម") << QByteArray("unknown book \"លោកា\"");
    QTest::newRow("chapter in ASCII digits")
        << QByteArray("លោក\t1\t១\tដើម") << QByteArray("chapter \"1\" is not a number in Khmer digits");
    QTest::newRow("chapter with a leading zero")
        << QByteArray("លោក\t០១\t១\tដើម") << QByteArray("chapter has a leading zero");
    QTest::newRow("chapter beyond the book")
        << QByteArray("យ៉ូល\t៤\t១\tដើម") << QByteArray("chapter 4 is outside 1 to 3 of \"យ៉ូល\"");
    QTest::newRow("verse empty") << QByteArray("លោក\t១\t\tដើម") << QByteArray("verse field is empty");
    QTest::newRow("verse 177") << QByteArray("ទំនុក\t១១៩\t១៧៧\tដើម") << QByteArray("verse 177 is outside 1 to 176");
    // A lone zero is refused by the rule on leading zeros and not by the range, so the message
    // differs from that for verse 177. In a verse line the number 0 is written only as ច., for a
    // heading.
    QTest::newRow("verse 0") << QByteArray("លោក\t១\t០\tដើម") << QByteArray("verse has a leading zero");
    QTest::newRow("heading outside the Psalms")
        << QByteArray("លោក\t១\tច.\tដើម") << QByteArray("heading line outside the book \"ទំនុក\"");
    QTest::newRow("empty text") << QByteArray("លោក\t១\t១\t") << QByteArray("verse text is empty");
}

void TestVerseTexts::aLineThatIsNoVerseLineSaysWhy()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, fault);
    std::string why;
    QVERIFY(!tevorin::readVerseLine(bytesOf(line), &why));
    QCOMPARE(bytes(why), fault);
    // The place for the reason may be left out; the same line has to be refused then too.
    QVERIFY(!tevorin::readVerseLine(bytesOf(line)));
}

void TestVerseTexts::theIndexFindsVersesAndChapters()
{
    // Lines of no verse, and a verse given twice, stand among the verses:
    // the index leaves the first out and takes the first of the two.
    const std::string text = joinLines({
        "លោក\t១\t១\tពន្លឺ",                                         // 0
        "លោក\t១\t២\tងងឹត",                                         // 1
        "not a verse line",                                       // 2
        "លោក\t២\t១\tដី",                                           // 3
        "ទំនុក\t២៣\tច.\tចម្រៀង",                                     // 4
        "ទំនុក\t២៣\t១\tគង្វាល",                                      // 5
        "ទំនុក\t២៣\t១\tម្ដង​ទៀត", // 6
        "លោក\t១\t៣\tពន្លឺ" ZW "ថ្ងៃ",                                // 7: out of order, still indexed
        "វិវរ\t២២\t២១\tព្រះ" ZW "គុណ",                               // 8
    });
    tevorin::VerseTexts verses;
    QVERIFY(verses.empty());
    verses.loadFromBytes(text);
    QVERIFY(!verses.empty());
    // The line that is no verse still counts among the lines, so a line number is the position in
    // the loaded text, as in the remarks beside the strings, and not a position among the verses.
    QCOMPARE(verses.lines().size(), std::size_t(9));

    // The finds without a line cover a verse missing from a chapter that is there, a chapter and a
    // book without lines, and numbers out of range: chapter 51 of a book with 50, book 67 after
    // the last, and book 0. These must give nothing and not reach outside the index.
    const std::vector<std::pair<VerseReference, std::optional<std::size_t>>> finds = {
        {{1, 1, 1}, 0},   {{1, 1, 2}, 1},    {{1, 2, 1}, 3},  {{19, 23, 0}, 4}, {{19, 23, 1}, 5},
        {{1, 1, 3}, 7},   {{66, 22, 21}, 8}, {{1, 1, 4}, {}}, {{1, 3, 1}, {}},  {{2, 1, 1}, {}},
        {{1, 51, 1}, {}}, {{67, 1, 1}, {}},  {{0, 1, 1}, {}},
    };
    for (const auto &[at, line] : finds) {
        QCOMPARE(verses.find(at), line);
        if (line)
            QVERIFY(text.find(std::string(verses.text(*line))) != std::string::npos);
    }
    QCOMPARE(bytes(std::string(verses.text(6))), bytes("ម្ដង​ទៀត"));

    // A chapter is a pair of pointers into the index, the last one past the end. For a chapter
    // without lines the loop does not run at all, so the list comes out empty.
    const auto linesOf = [&](int book, int chapter) {
        std::vector<std::size_t> lines;
        const tevorin::VerseTexts::Chapter c = verses.chapter(book, chapter);
        for (const auto *i = c.first; i != c.last; ++i)
            lines.push_back(i->line);
        return lines;
    };
    QCOMPARE(linesOf(1, 1), (std::vector<std::size_t>{0, 1, 7}));
    // Both lines for verse 1 are in the chapter's range, 5 and 6, while find gives only 5 for that
    // verse. Code that walks a chapter has to expect the same verse twice.
    QCOMPARE(linesOf(19, 23), (std::vector<std::size_t>{4, 5, 6}));
    QCOMPARE(linesOf(1, 3), std::vector<std::size_t>{});
    QCOMPARE(linesOf(1, 99), std::vector<std::size_t>{});

    verses.clear();
    QVERIFY(verses.empty());
    QCOMPARE(verses.find({1, 1, 1}), std::optional<std::size_t>());
}

void TestVerseTexts::aChapterShowsEachVerseWithItsNumber()
{
    tevorin::VerseTexts verses;
    const std::string text = joinLines({
        "ទំនុក\t២\t១\tស្ដេច",
        "ទំនុក\t៣\tច.\tចម្រៀង" ZW "ដាវីឌ",
        "ទំនុក\t៣\t១\tសត្រូវ" ZW "ច្រើន",
        "ទំនុក\t៣\t២\tមនុស្ស​ជា​ច្រើន",
        "ទំនុក\t៤\t១\tឆ្លើយ",
    });
    verses.loadFromBytes(text);
    const tevorin::ChapterText chapter = tevorin::chapterText(verses, 19, 3);
    // A paragraph is the verse's number, or ច. for a heading, then a space and the text. Line
    // feeds stand between paragraphs only, with none after the last.
    const std::string expected =
        "ច. ចម្រៀង" ZW "ដាវីឌ\n១ សត្រូវ" ZW "ច្រើន\n២ មនុស្ស​ជា​ច្រើន";
    QCOMPARE(bytes(chapter.text), bytes(expected));
    QCOMPARE(chapter.paragraphs.size(), std::size_t(3));
    const std::vector<std::string> texts = {"ចម្រៀង" ZW "ដាវីឌ", "សត្រូវ" ZW "ច្រើន",
                                            "មនុស្ស​ជា​ច្រើន"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QCOMPARE(chapter.paragraphs[i].line, i + 1);
        // The start is a byte offset into the whole chapter text, past the label. For the heading
        // it is 5: three bytes for the letter, one for the full stop and one for the space. Each
        // text occurs once in the expected string, so searching for it gives its true place.
        QCOMPARE(chapter.paragraphs[i].textStart, expected.find(texts[i]));
    }
    QCOMPARE(bytes(tevorin::chapterText(verses, 19, 5).text), QByteArray());
}

void TestVerseTexts::wordOccurrencesAreWholeRuns_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("word");
    // Each occurrence is the word's bytes at the start of what follows it
    // here: the texts before the occurrences, in order.
    QTest::addColumn<QByteArrayList>("before");
    QTest::newRow("once") << QByteArray("ដី" ZW "ទឹក" ZW "ភ្លៀង") << QByteArray("ទឹក") << QByteArrayList{"ដី" ZW};
    QTest::newRow("twice, at both ends") << QByteArray("ទឹក ភ្លៀង" NB "ទឹក") << QByteArray("ទឹក")
                                         << QByteArrayList{"", "ទឹក ភ្លៀង" NB};
    // In the text the first three letters are the word's own bytes, but letters follow without a
    // break, so they are part of a longer run. Only the second place counts, after 15 bytes of
    // that run and one space.
    QTest::newRow("the start of a longer word is none")
        << QByteArray("ទឹកដី ទឹក") << QByteArray("ទឹក") << QByteArrayList{"ទឹកដី "};
    QTest::newRow("the end of a longer word is none") << QByteArray("ភ្លៀងទឹក") << QByteArray("ទឹក") << QByteArrayList{};
    // A single hyphen joins its two sides into one word, so the part after it is not found alone.
    // Two hyphens, in the next row, part the words again.
    QTest::newRow("a part of a compound is none") << QByteArray("ដី-ទឹក") << QByteArray("ទឹក") << QByteArrayList{};
    QTest::newRow("two hyphens part words") << QByteArray("ដី--ទឹក") << QByteArray("ទឹក") << QByteArrayList{"ដី--"};
    QTest::newRow("the compound itself") << QByteArray("ដី-ទឹក ដី") << QByteArray("ដី-ទឹក") << QByteArrayList{""};
    QTest::newRow("beside punctuation and joiners")
        << QByteArray("«" ZJ "ទឹក" ZJ "» ទឹក។") << QByteArray("ទឹក") << QByteArrayList{"«" ZJ, "«" ZJ "ទឹក" ZJ "» "};
    QTest::newRow("a numeral, not a longer one")
        << QByteArray("១០០ ១០" ZW "ឆ្នាំ") << QByteArray("១០") << QByteArrayList{"១០០ "};
    // Letters and digits form separate runs even with nothing between them, so the numeral counts
    // here, though a digit beside a digit, as in the row before, makes a longer numeral.
    QTest::newRow("a numeral after a letter") << QByteArray("ខ១") << QByteArray("១") << QByteArrayList{"ខ"};
    QTest::newRow("a one-letter word") << QByteArray("កក ក") << QByteArray("ក") << QByteArrayList{"កក "};
    QTest::newRow("absent") << QByteArray("ដី" ZW "ភ្លៀង") << QByteArray("ទឹក") << QByteArrayList{};
}

void TestVerseTexts::wordOccurrencesAreWholeRuns()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, word);
    QFETCH(QByteArrayList, before);
    std::vector<ByteRange> expected;
    // Each text runs from the very start of the verse, earlier occurrences included, so its length
    // is the byte offset of the occurrence. For "១០០ ១០" the text before has 10 bytes and the word
    // 6, which gives the range 10 to 16.
    for (const QByteArray &b : before)
        expected.push_back({std::size_t(b.size()), std::size_t(b.size() + word.size())});
    QCOMPARE(tevorin::wordOccurrences(bytesOf(text), bytesOf(word)), expected);
}

void TestVerseTexts::eachLineStandsForTheOccurrenceItsContextShows_data()
{
    QTest::addColumn<QByteArray>("verse");
    QTest::addColumn<std::vector<std::string>>("contexts");
    // For each line: the occurrence (0 for the first), and whether its
    // context agrees; -1 for none.
    QTest::addColumn<QList<int>>("occurrences");
    QTest::addColumn<QList<bool>>("agree");

    const std::vector<std::string> example = {"ដី" ZW "ថ្មី" ZW " ទ. " ZW "ត្រជាក់", "ផ្កា ឈើ" NB "ទ."};
    QTest::newRow("two lines, two occurrences")
        << bytes(kGenesis2v4) << example << QList<int>{0, 1} << QList<bool>{true, true};
    QTest::newRow("the first line alone")
        << bytes(kGenesis2v4) << std::vector<std::string>{example[0]} << QList<int>{0} << QList<bool>{true};
    // An occurrence without a line of its own: the line's context shows
    // the second.
    QTest::newRow("the second occurrence's line alone")
        << bytes(kGenesis2v4) << std::vector<std::string>{example[1]} << QList<int>{1} << QList<bool>{true};
    // The first line takes the second occurrence, the one its context shows. The second line's
    // context fits only the occurrence before that, and lines do not go back, so it gets the
    // occurrence of its own number, 1 again, marked as not agreeing.
    QTest::newRow("the lines swapped") << bytes(kGenesis2v4) << std::vector<std::string>{example[1], example[0]}
                                       << QList<int>{1, 1} << QList<bool>{true, false};
    QTest::newRow("a context from another verse")
        << bytes(kGenesis2v4) << std::vector<std::string>{"ទ." NB "ហូរ"} << QList<int>{0} << QList<bool>{false};
    // Both contexts fit the single occurrence, but it goes to the first line alone. The second
    // line would need a second occurrence and so gets none.
    QTest::newRow("more lines than occurrences")
        << QByteArray("ដី" ZW "ទឹក") << std::vector<std::string>{"ដី" ZW " ទ.", "ដី" ZW " ទ."} << QList<int>{0, -1}
        << QList<bool>{true, false};
    QTest::newRow("spaces beside the occurrence give way to the marker's")
        << QByteArray("ភ្លៀង ទឹក" NB "។") << std::vector<std::string>{"ភ្លៀង" NB "ទ. " NB "។"} << QList<int>{0}
        << QList<bool>{true};
    // A text written without separators: the builder cuts its words out of
    // the runs, between syllables.
    QTest::newRow("a word cut out of a run")
        << QByteArray("ភ្លៀងទឹកហូរ") << std::vector<std::string>{"ភ្លៀង ទ. ហូរ"} << QList<int>{0} << QList<bool>{true};
    QTest::newRow("a whole run, then a word cut out of a run")
        << QByteArray("ទឹក ភ្លៀងទឹកហូរ") << std::vector<std::string>{"ទ. ភ្លៀង", "ភ្លៀង ទ. ហូរ"} << QList<int>{0, 1}
        << QList<bool>{true, true};
    // The first line's context, the word at its start, agrees with both.
    QTest::newRow("a word cut out of a run, then the same word whole")
        << QByteArray("ភ្លៀងទឹក" NB "ហូរ ទឹក" NB "ហូរ") << std::vector<std::string>{"ទ. " NB "ហូរ", "ហូរ ទ. " NB "ហូរ"}
        << QList<int>{0, 1} << QList<bool>{true, true};
    // The word's bytes do occur here, but its first letter is written under the one before it. A
    // cut at that place would tear a syllable apart, so the line gets no occurrence even though
    // its context spells the same letters.
    QTest::newRow("never from under a COENG")
        << QByteArray("ស្ទឹក") << std::vector<std::string>{"ស្ ទ."} << QList<int>{-1} << QList<bool>{false};
    // The vowel sign after the word's last letter belongs to that letter, so ending the word
    // before it would split the syllable. The context agrees letter for letter and is refused all
    // the same.
    QTest::newRow("never without the vowel after it")
        << QByteArray("ភ្លៀងទឹកាហូរ") << std::vector<std::string>{"ភ្លៀង ទ. ាហូរ"} << QList<int>{-1} << QList<bool>{false};
}

void TestVerseTexts::eachLineStandsForTheOccurrenceItsContextShows()
{
    QFETCH(QByteArray, verse);
    QFETCH(std::vector<std::string>, contexts);
    QFETCH(QList<int>, occurrences);
    QFETCH(QList<bool>, agree);
    const std::vector<std::string_view> views(contexts.begin(), contexts.end());
    const std::vector<tevorin::LineOccurrence> found = tevorin::lineOccurrences(bytesOf(verse), kWord, views);
    QCOMPARE(found.size(), contexts.size());
    const std::string text = verse.toStdString();
    std::vector<std::size_t> starts;
    // Lists every place where the word's bytes occur, inside longer runs as well, because a line
    // may stand for a word cut out of a run. The numbers in the occurrences column count these
    // places, not the whole runs that wordOccurrences gives.
    for (std::size_t at = text.find(kWord); at != std::string::npos; at = text.find(kWord, at + 1))
        starts.push_back(at);
    for (std::size_t k = 0; k < found.size(); ++k) {
        const int o = occurrences[static_cast<int>(k)];
        // The number must be tested before it is used as an index, since -1 stands for no
        // occurrence. The flag for agreement is checked in both cases; the rows with no occurrence
        // expect it to be false.
        if (o < 0) {
            QVERIFY(!found[k].at);
        } else {
            QVERIFY(found[k].at);
            QCOMPARE(found[k].at->begin, starts[static_cast<std::size_t>(o)]);
            QCOMPARE(found[k].at->end, starts[static_cast<std::size_t>(o)] + kWord.size());
        }
        QCOMPARE(found[k].agrees, agree[static_cast<int>(k)]);
    }
}

void TestVerseTexts::theHeadwordTakesTheMarkersPlace_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("headword");
    QTest::addColumn<QByteArray>("written");
    // The spaces around the marker stay here, as the pane shows them. Copying with references,
    // tested further down, takes out those that only the format has set.
    QTest::newRow("inside") << QByteArray("ដី" ZW " ទ. " ZW "ត្រជាក់") << QByteArray("ទឹក")
                            << QByteArray("ដី" ZW " ទឹក " ZW "ត្រជាក់");
    QTest::newRow("at the start") << QByteArray("ដ." NB "ឡើង") << QByteArray("ដុះ") << QByteArray("ដុះ" NB "ឡើង");
    QTest::newRow("at the end") << QByteArray("ផ្កា ឈើ" NB "ទ.") << QByteArray("ទឹក") << QByteArray("ផ្កា ឈើ" NB "ទឹក");
    // Only the marker is replaced. The same word already written out in the context stays as it is
    // and is not taken for the marker.
    QTest::newRow("the word written out beside it")
        << QByteArray("ទឹក" NB "ទ.") << QByteArray("ទឹក") << QByteArray("ទឹក" NB "ទឹក");
    QTest::newRow("a numeral") << QByteArray("ឆ្នាំ ១." NB "ថ្ងៃ") << QByteArray("១០") << QByteArray("ឆ្នាំ ១០" NB "ថ្ងៃ");
    QTest::newRow("a compound") << QByteArray("ទី អ." NB "នោះ") << QByteArray("អែល-បេត-អែល")
                                << QByteArray("ទី អែល-បេត-អែល" NB "នោះ");
    QTest::newRow("no marker") << QByteArray("ដី" NB "ភ្លៀង") << QByteArray("ទឹក") << QByteArray("ដី" NB "ភ្លៀង");
}

void TestVerseTexts::theHeadwordTakesTheMarkersPlace()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, headword);
    QFETCH(QByteArray, written);
    QCOMPARE(bytes(tevorin::contextWithHeadword(bytesOf(context), bytesOf(headword))), written);
}

void TestVerseTexts::paneLinesTakeTheReferencesLeftOut()
{
    // Two entries for the word, as a lookup shows them when the word has
    // two header lines, and body lines that give no reference.
    std::vector<std::string> lines = kExample;
    lines.insert(lines.end(), {
                                  "\t២\t:\tច.\tទ. " ZW "ដាវីឌ",    // 4: a chapter without a book
                                  "ទំនុក\t៣\t:\tច.\tទ. " ZW "ដាវីឌ", // 5
                                  "\t\t\t១\tទ." NB "ហូរ",          // 6
                                  "\t\t\t១\tទ." NB "ហូរ",          // 7: byte-identical
                                  "\t៤\t:\t២\tទ.",                // 8
                                  "ទឹក" SEP "២",                   // 9: a second entry
                                  "\t\t\t៥\tទ.",                  // 10: nothing given before it
                                  "ម៉ាថ\t\t\t៥\tទ.",               // 11: a book without a chapter
                                  "ម៉ាថ\t៥\t:\tx\tទ.",             // 12: no verse
                                  "ម៉ាថ\t៥\t:\t៦",                 // 13: no context
                              });
    const PaneEntry entry = entryOf(kWord, lines);
    QCOMPARE(entry.size(), lines.size());
    QCOMPARE(bytes(entry.word()), bytes(kWord));

    const std::vector<std::string> references = {
        "none",    "លោក ២:៤", "លោក ២:៤", "និក្ខ ១:៧", "និក្ខ ២:ច.", "ទំនុក ៣:ច.", "ទំនុក ៣:១",
        "ទំនុក ៣:១", "ទំនុក ៤:២", "none",    "none",    "none",     "none",     "ម៉ាថ ៥:៦",
    };
    const std::vector<std::size_t> sameStart = {0, 1, 1, 3, 4, 5, 6, 6, 8, 9, 10, 11, 12, 13};
    const std::vector<std::size_t> entryStart = {0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9, 9, 9};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QCOMPARE(QString::fromStdString(reference(entry, i)), QString::fromStdString(references[i]));
        QCOMPARE(entry.isHeader(i), i == 0 || i == 9);
        QCOMPARE(entry.sameReferenceStart(i), sameStart[i]);
        QCOMPARE(entry.entryStart(i), entryStart[i]);
        // The end is one past the entry's last line, so the first entry's end, 9, is the second
        // one's header, and the second entry ends with the list.
        QCOMPARE(entry.entryEnd(i), i < 9 ? std::size_t(9) : lines.size());
    }
    QCOMPARE(entry.occurrenceLines(), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 13}));

    // A word that is a proper prefix of the headword finds no header line.
    const PaneEntry prefix = entryOf("ទឹ", kExample);
    QVERIFY(!prefix.isHeader(0));
    QCOMPARE(QString::fromStdString(reference(prefix, 0)), QString("none"));
    QCOMPARE(PaneEntry().size(), std::size_t(0));
}

void TestVerseTexts::steppingThroughTheOccurrences()
{
    const std::vector<std::string> lines = {
        "ទឹក" SEP "៧",
        "លោក\t១\t:\t១\tទ.", // 1
        "\t\t\t២\tទ.",      // 2
        "\t២\t:\t៣\tទ.",    // 3
        "\t\t\t៣\tទ.",      // 4
        "និក្ខ\t\t\t១\tទ.",   // 5: no chapter
        "និក្ខ\t១\t:\t១\tទ.", // 6
        "\t៣\t:\t២\tទ.",    // 7
    };
    const PaneEntry entry = entryOf(kWord, lines);
    using Line = std::optional<std::size_t>;
    const std::vector<Line> next = {1, 2, 3, 4, 6, 6, 7, {}};
    const std::vector<Line> previous = {{}, {}, 1, 2, 3, 4, 4, 6};
    const std::vector<Line> nextChapter = {1, 3, 3, 6, 6, 6, 7, {}};
    const std::vector<Line> previousChapter = {{}, {}, {}, 1, 1, 4, 3, 6};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QCOMPARE(entry.step(i, 1), next[i]);
        QCOMPARE(entry.step(i, -1), previous[i]);
        QCOMPARE(entry.chapterStep(i, 1), nextChapter[i]);
        QCOMPARE(entry.chapterStep(i, -1), previousChapter[i]);
    }
    QCOMPARE(entry.step(1, 5), Line(7));
    QCOMPARE(entry.step(1, 6), Line());
    QCOMPARE(entry.occurrenceIndex(6), std::size_t(4));
}

void TestVerseTexts::copyingWithReferencesWritesThemOut()
{
    const PaneEntry entry = entryOf(kWord, kExample);
    std::string text;
    tevorin::appendVerseLine(text, {1, 2, 4}, kGenesis2v4);
    // This verse has an ordinary space after the word where the pane's line has a no-break space.
    // The copied line below has the ordinary one, which shows that the spacing comes from the
    // verse.
    tevorin::appendVerseLine(text, {2, 1, 7}, "ទឹក ហូរ" ZW "ស្រោច" ZW "ដី");
    tevorin::VerseTexts verses;
    verses.loadFromBytes(text);
    // The excerpts' words as the verses write them.
    const std::string header = "ទឹក" SEP "៣\n";
    // Each copied line is the reference in full, a tab, the excerpt with the word in the marker's
    // place, and a line feed. The header is copied without a reference. The second line gets the
    // same reference as the first, though the pane leaves it out there.
    const std::string first = "លោក ២:៤\tដី" ZW "ថ្មី" ZW "ទឹក" ZW "ត្រជាក់\n";
    const std::string second = "លោក ២:៤\tផ្កា ឈើ ទឹក\n";
    const std::string third = "និក្ខ ១:៧\tទឹក ហូរ" ZW "ស្រោច\n";
    QCOMPARE(bytes(tevorin::linesWithReferences(entry, 0, 4, verses)), bytes(header + first + second + third));
    // The lines copied run from the first number up to but not including the second, so 2 to 3 is
    // one line and 2 to 2 is none.
    QCOMPARE(bytes(tevorin::linesWithReferences(entry, 2, 3, verses)), bytes(second));
    QCOMPARE(bytes(tevorin::linesWithReferences(entry, 2, 2, verses)), QByteArray());

    // A line without a reference goes as it stands.
    const std::vector<std::string> oddLines = {"\t\t\t៥\tទ. " ZW "ដី"};
    const PaneEntry odd = entryOf(kWord, oddLines);
    QCOMPARE(bytes(tevorin::linesWithReferences(odd, 0, 1, verses)), bytes("\t\t\t៥\tទ. " ZW "ដី\n"));
}

void TestVerseTexts::copyWritesTheExcerptAsTheVerseDoes_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QByteArray>("context");
    // The verse at លោក ១:១ in the verse texts; none when empty.
    QTest::addColumn<QByteArray>("verse");
    QTest::addColumn<QByteArray>("copied");

    const QByteArray water = "ទឹក";
    const QByteArray jesus = "យេស៊ូវ";
    const QByteArray christ = "គ្រីស្ទ";
    const QByteArray verse = "ដី" ZW "ថ្មី" ZW "ទឹក" ZW "ត្រជាក់ ផ្កា ឈើ ទឹក";
    const QByteArray unit = "ព្រះយេស៊ូវ" ZW "គ្រីស្ទ";
    QTest::newRow("words apart") << water << QByteArray("ដី" ZW "ថ្មី" ZW " ទ. " ZW "ត្រជាក់") << verse
                                 << QByteArray("ដី" ZW "ថ្មី" ZW "ទឹក" ZW "ត្រជាក់");
    QTest::newRow("the verse's space beside the word")
        << water << QByteArray("ផ្កា ឈើ" NB "ទ.") << verse << QByteArray("ផ្កា ឈើ ទឹក");
    // The pane sets a no-break space between the parts, but the verse writes them as one unit, so
    // the space goes. The next row has the same unit whole in its context; both give the same
    // copied text.
    QTest::newRow("a unit read as its parts") << jesus << QByteArray("ព្រះ" NB "យ. " ZW "គ្រីស្ទ") << unit << unit;
    QTest::newRow("a unit kept whole") << christ << QByteArray("ព្រះយេស៊ូវ" ZW " គ.") << unit << unit;
    QTest::newRow("a no-break space in the verse")
        << water << QByteArray("ទ. " NB "។") << QByteArray("ទឹក" NB "។") << QByteArray("ទឹក" NB "។");
    // The verse has two spaces before the word and three after it, while the context has a single
    // no-break space on each side. All five of the verse's spaces come back.
    QTest::newRow("spaces of the verse on both sides")
        << water << QByteArray("ផ្កា" NB "ទ." NB "ឈើ") << QByteArray("ផ្កា  ទឹក   ឈើ") << QByteArray("ផ្កា  ទឹក   ឈើ");
    // Without the verse, or with one the context does not agree with: the
    // spaces the format sets beside a separator of the verse go, those that
    // may be the verse's own stay.
    QTest::newRow("words apart, no verse texts") << water << QByteArray("ដី" ZW "ថ្មី" ZW " ទ. " ZW "ត្រជាក់")
                                                 << QByteArray() << QByteArray("ដី" ZW "ថ្មី" ZW "ទឹក" ZW "ត្រជាក់");
    QTest::newRow("a unit kept whole, no verse texts")
        << christ << QByteArray("ព្រះយេស៊ូវ" ZW " គ.") << QByteArray() << unit;
    // With the verse at hand, the same context gives an ordinary space, as in the second row.
    // Without it nothing tells whether the space is the verse's own, so the no-break space stays
    // as the pane has it.
    QTest::newRow("a no-break space beside the word, no verse texts")
        << water << QByteArray("ផ្កា ឈើ" NB "ទ.") << QByteArray() << QByteArray("ផ្កា ឈើ" NB "ទឹក");
    QTest::newRow("a no-break space in the verse, no verse texts")
        << water << QByteArray("ទ. " NB "។") << QByteArray() << QByteArray("ទឹក" NB "។");
    // The verse is there and has the word, but another word follows it than in the context. The
    // excerpt keeps the context's words, and the verse's text must not be put in their place.
    QTest::newRow("a verse the context does not agree with")
        << water << QByteArray("ដី" ZW " ទ. " ZW "ភ្លៀង") << verse << QByteArray("ដី" ZW "ទឹក" ZW "ភ្លៀង");
    QTest::newRow("no marker") << water << QByteArray("ដី" NB "ភ្លៀង") << QByteArray() << QByteArray("ដី" NB "ភ្លៀង");
}

void TestVerseTexts::copyWritesTheExcerptAsTheVerseDoes()
{
    QFETCH(QByteArray, word);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, verse);
    QFETCH(QByteArray, copied);
    // The entry is the same for every row but for the word and the context: a header and one line
    // at លោក ១:១, the reference under which the row's verse is stored.
    const std::vector<std::string> lines = {word.toStdString() + SEP "១", "លោក\t១\t:\t១\t" + context.toStdString()};
    const PaneEntry entry = entryOf(word.toStdString(), lines);
    std::string text;
    // With an empty column no verse line is written, so the verse texts are loaded from no bytes
    // and have nothing at the line's reference.
    if (!verse.isEmpty())
        tevorin::appendVerseLine(text, {1, 1, 1}, bytesOf(verse));
    tevorin::VerseTexts verses;
    verses.loadFromBytes(text);
    QCOMPARE(bytes(tevorin::linesWithReferences(entry, 1, 2, verses)), "លោក ១:១\t" + copied + "\n");
}

void TestVerseTexts::countsByBook_data()
{
    QTest::addColumn<std::vector<std::string>>("lines");
    // Book number, lines and first line, for the books with lines.
    QTest::addColumn<QList<QList<int>>>("books");
    QTest::addColumn<int>("oldTestament");
    QTest::addColumn<int>("newTestament");

    QTest::newRow("the example") << kExample << QList<QList<int>>{{1, 2, 1}, {2, 1, 3}} << 3 << 0;
    // Book 39 is the last counted for the Old Testament and 40 the first for the New, so this row
    // guards the border between the two sums. Two lines give the same verse of book 40 and count
    // as two: lines are counted, not verses.
    QTest::newRow("both testaments, their last and first books")
        << std::vector<std::string>{"ទឹក" SEP "៤", "ម៉ាឡ\t៤\t:\t៦\tទ.", "ម៉ាថ\t១\t:\t១\tទ.", "\t\t\t១\tទ.",
                                    "វិវរ\t២២\t:\t២១\tទ."}
        << QList<QList<int>>{{39, 1, 1}, {40, 2, 2}, {66, 1, 4}} << 1 << 3;
    QTest::newRow("a line without a reference is not counted")
        << std::vector<std::string>{"ទឹក" SEP "២", "\t\t\t១\tទ.", "ហេ\t៩\t:\t៩\tទ."} << QList<QList<int>>{{58, 1, 2}}
        << 0 << 1;
    QTest::newRow("nothing shown") << std::vector<std::string>{} << QList<QList<int>>{} << 0 << 0;

    // The largest: a line for every verse 1 to 30 of the first chapter of
    // every book, its book given on the first.
    std::vector<std::string> largest = {"ទឹក" SEP "១៩៨០"};
    QList<QList<int>> every;
    for (int book = 1; book <= tevorin::kBookCount; ++book) {
        // The size is taken before the book's lines are added, so it is the position of its first
        // line: 1 for book 1, 31 for book 2 and 1951 for book 66.
        every.append({book, 30, static_cast<int>(largest.size())});
        // Thirty verses are written even where the chapter has fewer, as in the first Psalm. The
        // counts still include them, so a line counts by its reference and need not have a verse
        // in the texts.
        for (int verse = 1; verse <= 30; ++verse)
            largest.push_back((verse == 1 ? std::string(tevorin::book(book).abbreviation) + "\t១\t:\t" : "\t\t\t")
                              + tevorin::khmerNumber(static_cast<unsigned>(verse)) + "\tទ.");
    }
    // The sums are 1170 and 810, together the 1980 lines that the header gives.
    QTest::newRow("every book") << largest << every << 39 * 30 << 27 * 30;
}

void TestVerseTexts::countsByBook()
{
    QFETCH(std::vector<std::string>, lines);
    QFETCH(QList<QList<int>>, books);
    QFETCH(int, oldTestament);
    QFETCH(int, newTestament);
    const tevorin::BookCounts counts = tevorin::countByBook(entryOf(kWord, lines));
    QList<QList<int>> got;
    for (int b = 1; b <= tevorin::kBookCount; ++b) {
        const auto i = static_cast<std::size_t>(b - 1);
        // Books without lines are passed over, so the test says nothing about the first line
        // stored for them. The arrays start at 0 for book 1, and the loop gives the books in
        // rising order, which the rows have to follow.
        if (counts.lines[i] > 0)
            got.append({b, static_cast<int>(counts.lines[i]), static_cast<int>(counts.firstLine[i])});
    }
    QCOMPARE(got, books);
    QCOMPARE(static_cast<int>(counts.oldTestament), oldTestament);
    QCOMPARE(static_cast<int>(counts.newTestament), newTestament);
}

// Makes a main function without an application object, which these tests of plain data do without.
// The class is defined in a source file and not in a header, so the generated moc code has to be
// included after it.
QTEST_APPLESS_MAIN(TestVerseTexts)
#include "tst_versetexts.moc"
