/*
 * Checks the word list's filter by beginning and the search that falls back on other spellings.
 * Each test loads a list from UTF-8 bytes, runs the filter or the search on typed bytes, and
 * compares the resulting words with the expected ones byte for byte, order included. Several
 * literals look the same on screen but differ in their code points, and the tests depend on that
 * difference. An editor or tool that normalises the text of this source would change what is
 * tested.
 */
#include "bytelists.h"
#include "linelist.h"
#include "wordfilter.h"

#include <QByteArrayList>
#include <QTest>

using tevorin::LineList;

namespace {

// Words in the order of the real list: numerals, then words by first letter,
// with proper prefixes, subscripts, signs and hyphens.
const char *const kWords = "១\r\n២\r\n៩\r\n១០\r\n១១\r\n២០\r\n១០០\r\n១០៥\r\n១០១៧\r\n១០៥២\r\n"
                           "ក\r\nកក់\r\nកូន\r\nកូនេលាស\r\nក្រ\r\nក្របី\r\nក៏\r\nខ\r\n"
                           "យេហូវ៉ា\r\nយេហូវ៉ា-នីស៊ី\r\nយេហូវ៉ា-យីរេ\r\nយេហូវ៉ា-សាឡិម\r\nយេហូ\r\n"
                           "អែល\r\nអែល-បេត-អែល\r\nអែល-ប៉ារ៉ាន\r\nអែល-អែល៉ូហេ-អ៊ីស្រាអែល\r\nឫស្សី";

// Converts the typed bytes for the filter and its matches back into byte arrays, so that QCOMPARE
// can compare them with a literal list.
QByteArrayList filtered(const LineList &words, const QByteArray &typed)
{
    return testsupport::byteArrays(tevorin::matchingWords(words, testsupport::bytesOf(typed)));
}

// Made-up words, each stored in one of the encodings that look alike, some
// in a second one too.
const char *const kSpelledWords = "១\r\n១០\r\n១០៣\r\n២\r\n"
                                  "កណ្ដោល\r\nក៌្កាត\r\nខ្ញុំរ\r\nដោមស\r\nទើរ\r\nម្យ៉ុង\r\nស៊ីវ\r\n"
                                  "ស្ត្រែង\r\nស្រ្តែង\r\nអង្គា\r\nអាមន\r\nឱ្យរ\r\nប្រទាល\r\nពោុក";

} // namespace

// The functions share no state: each builds its own list, so they can run alone or in any order.
// Those ending in _data supply the rows for the function of the same name.
class TestWordFilter : public QObject {
    Q_OBJECT
private slots:
    void listsTheWordsThatBeginWithTheText_data();
    void listsTheWordsThatBeginWithTheText();
    void emptyTextListsEveryWordInOrder();
    void keepsDuplicatesAndOrder();
    void searchListsOtherSpellingsWhenNoWordMatches_data();
    void searchListsOtherSpellingsWhenNoWordMatches();
    void foldedWordsFollowTheList();
};

void TestWordFilter::listsTheWordsThatBeginWithTheText_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArrayList>("words");

    // Matching goes by bytes and not by whole syllables, so ក is also found where a subscript,
    // vowel or sign is attached to it.
    QTest::newRow("consonant alone, any subscript, vowel or sign")
        << QByteArray("ក") << QByteArrayList{"ក", "កក់", "កូន", "កូនេលាស", "ក្រ", "ក្របី", "ក៏"};
    QTest::newRow("consonant and subscript") << QByteArray("ក្រ") << QByteArrayList{"ក្រ", "ក្របី"};
    QTest::newRow("word that is a proper prefix of another") << QByteArray("កូន") << QByteArrayList{"កូន", "កូនេលាស"};
    // One vowel more than the row above, and the shorter word drops out, since a word must contain
    // all of the typed text.
    QTest::newRow("the longer word alone") << QByteArray("កូនេ") << QByteArrayList{"កូនេលាស"};
    QTest::newRow("hyphenated words") << QByteArray("យេហូវ៉ា")
                                      << QByteArrayList{"យេហូវ៉ា", "យេហូវ៉ា-នីស៊ី", "យេហូវ៉ា-យីរេ", "យេហូវ៉ា-សាឡិម"};
    QTest::newRow("text ending in a hyphen")
        << QByteArray("អែល-") << QByteArrayList{"អែល-បេត-អែល", "អែល-ប៉ារ៉ាន", "អែល-អែល៉ូហេ-អ៊ីស្រាអែល"};
    // The result keeps the order of the list: ១០៥ comes before ១០១៧, while sorting by bytes would
    // turn them round.
    QTest::newRow("numeral one") << QByteArray("១") << QByteArrayList{"១", "១០", "១១", "១០០", "១០៥", "១០១៧", "១០៥២"};
    QTest::newRow("numeral ten") << QByteArray("១០") << QByteArrayList{"១០", "១០០", "១០៥", "១០១៧", "១០៥២"};
    // ល occurs in words such as អែល but begins none of them.
    QTest::newRow("letter found only further on in words") << QByteArray("ល") << QByteArrayList{};
    // The three rows with spaces show that the text is not trimmed before matching.
    QTest::newRow("leading space") << QByteArray(" ក") << QByteArrayList{};
    QTest::newRow("space alone") << QByteArray(" ") << QByteArrayList{};
    QTest::newRow("trailing space") << QByteArray("ក ") << QByteArrayList{};
    QTest::newRow("Latin letter") << QByteArray("k") << QByteArrayList{};
    // This filter doesn't take ASCII digits for Khmer ones; the search tested further down does.
    QTest::newRow("ASCII digit") << QByteArray("1") << QByteArrayList{};
    QTest::newRow("longer than every word") << QByteArray("កូនេលាសកូនេលាស") << QByteArrayList{};
    QTest::newRow("whole last word") << QByteArray("ឫស្សី") << QByteArrayList{"ឫស្សី"};
    // The first two bytes of ក, E1 9E, begin every Khmer word from ក to ឿ.
    QTest::newRow("part of a character") << QByteArray("\xE1\x9E")
                                         << QByteArrayList{"ក",
                                                           "កក់",
                                                           "កូន",
                                                           "កូនេលាស",
                                                           "ក្រ",
                                                           "ក្របី",
                                                           "ក៏",
                                                           "ខ",
                                                           "យេហូវ៉ា",
                                                           "យេហូវ៉ា-នីស៊ី",
                                                           "យេហូវ៉ា-យីរេ",
                                                           "យេហូវ៉ា-សាឡិម",
                                                           "យេហូ",
                                                           "អែល",
                                                           "អែល-បេត-អែល",
                                                           "អែល-ប៉ារ៉ាន",
                                                           "អែល-អែល៉ូហេ-អ៊ីស្រាអែល",
                                                           "ឫស្សី"};
}

void TestWordFilter::listsTheWordsThatBeginWithTheText()
{
    QFETCH(QByteArray, typed);
    QFETCH(QByteArrayList, words);

    LineList list;
    list.loadFromBytes(kWords);
    QCOMPARE(filtered(list, typed), words);
}

void TestWordFilter::emptyTextListsEveryWordInOrder()
{
    LineList list;
    list.loadFromBytes(kWords);
    const QByteArrayList all = filtered(list, QByteArray());
    QCOMPARE(all.size(), qsizetype(list.size()));
    // The expected list is made independently of LineList, by splitting at the line feeds. The
    // last word has no line end, so no empty item follows it, and it has no carriage return to
    // remove.
    QByteArrayList stored = QByteArray(kWords).split('\n');
    for (QByteArray &word : stored)
        word = word.chopped(word.endsWith('\r') ? 1 : 0);
    QCOMPARE(all, stored);
}

void TestWordFilter::keepsDuplicatesAndOrder()
{
    LineList list;
    // Holds a repeated word, an empty line, and "ba", which contains the typed letter but not at
    // its start.
    list.loadFromBytes("b\r\na\r\nab\r\na\r\n\r\nba");
    QCOMPARE(filtered(list, "a"), (QByteArrayList{"a", "ab", "a"}));
    // Empty text is a beginning of every line, so the empty line is listed as well: six entries in
    // all.
    QCOMPARE(filtered(list, ""), (QByteArrayList{"b", "a", "ab", "a", "", "ba"}));
}

void TestWordFilter::searchListsOtherSpellingsWhenNoWordMatches_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArrayList>("words");
    QTest::addColumn<bool>("otherSpellings");
    // Rows whose result must not be marked as other spellings, including those that find nothing
    // at all.
    const auto exact = [](const char *name, const QByteArray &typed, const QByteArrayList &words) {
        QTest::newRow(name) << typed << words << false;
    };
    // Rows in which the typed bytes begin no stored word, so the matches come from comparing
    // spellings.
    const auto other = [](const char *name, const QByteArray &typed, const QByteArrayList &words) {
        QTest::newRow(name) << typed << words << true;
    };

    // A word typed as it is stored lists what the byte filter lists.
    exact("stored spelling", "ស្ត្រែង", {"ស្ត្រែង"});
    // An exact match suppresses the fallback: the second stored spelling of the word isn't added
    // here, whereas the last row, which matches neither exactly, lists both.
    exact("the other stored spelling of it", "ស្រ្តែង", {"ស្រ្តែង"});
    exact("a consonant", "ស", {"ស៊ីវ", "ស្ត្រែង", "ស្រ្តែង"});
    exact("Khmer digits", "១០", {"១០", "១០៣"});
    exact("empty", "",
          {"១", "១០", "១០៣", "២", "កណ្ដោល", "ក៌្កាត", "ខ្ញុំរ", "ដោមស", "ទើរ", "ម្យ៉ុង", "ស៊ីវ", "ស្ត្រែង", "ស្រ្តែង", "អង្គា", "អាមន",
           "ឱ្យរ", "ប្រទាល", "ពោុក"});
    exact("nothing in any spelling", "ហ", {});
    exact("Latin letters", "abc", {});
    // Must not behave like empty text, which lists all 18 words.
    exact("invisible characters alone", "\u200B\u200C", {});

    // Typed otherwise (tst_otherspellings types each fold into the window).
    other("ASCII digits", "10", {"១០", "១០៣"});
    other("subscript ត for subscript ដ", "កណ្តោល", {"កណ្ដោល"});
    // The vowel ោ is typed as េ and ា. The fallback, too, matches the beginning of a word and not
    // only whole words.
    other("part of a word typed in two parts", "ដេា", {"ដោមស"});
    other("both stored spellings of a word", "ស្តែ្រ", {"ស្ត្រែង", "ស្រ្តែង"});
}

void TestWordFilter::searchListsOtherSpellingsWhenNoWordMatches()
{
    QFETCH(QByteArray, typed);
    QFETCH(QByteArrayList, words);
    QFETCH(bool, otherSpellings);

    LineList list;
    list.loadFromBytes(kSpelledWords);
    // Built from the same list that is passed to the search beside it; the two belong together,
    // entry by entry.
    const tevorin::FoldedWords folded(list);
    const tevorin::WordMatches matches = tevorin::searchWords(list, folded, testsupport::bytesOf(typed));
    QCOMPARE(testsupport::byteArrays(matches.words), words);
    QCOMPARE(matches.otherSpellings, otherSpellings);
    // Whenever the byte filter finds a word, that is the list.
    const QByteArrayList exact = filtered(list, typed);
    // Skipped where the byte filter finds nothing, because there the search may rightly list more.
    if (!exact.isEmpty())
        QCOMPARE(testsupport::byteArrays(matches.words), exact);
}

void TestWordFilter::foldedWordsFollowTheList()
{
    LineList list;
    list.loadFromBytes("ស្រ្តែង\r\n\r\n10\r\nabc");
    const tevorin::FoldedWords folded(list);
    // The empty line keeps its place, so folded[i] always belongs to line i of the list.
    QCOMPARE(folded.size(), std::size_t(4));
    // The stored word has its two subscripts in the other order; folding brings both spellings to
    // this one.
    QCOMPARE(QByteArray(folded[0].data(), qsizetype(folded[0].size())), QByteArray("ស្ត្រែង"));
    QCOMPARE(QByteArray(folded[1].data(), qsizetype(folded[1].size())), QByteArray());
    // ASCII digits fold to Khmer digits, while the Latin letters below stay as they are.
    QCOMPARE(QByteArray(folded[2].data(), qsizetype(folded[2].size())), QByteArray("១០"));
    QCOMPARE(QByteArray(folded[3].data(), qsizetype(folded[3].size())), QByteArray("abc"));
    QCOMPARE(tevorin::FoldedWords().size(), std::size_t(0));
}

// No application object is created; these tests work on bytes alone.
QTEST_APPLESS_MAIN(TestWordFilter)
#include "tst_wordfilter.moc"
