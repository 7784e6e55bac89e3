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

QByteArrayList filtered(const LineList &words, const QByteArray &typed)
{
    return testsupport::byteArrays(tevorin::matchingWords(words, testsupport::bytesOf(typed)));
}

} // namespace

class TestWordFilter : public QObject {
    Q_OBJECT
private slots:
    void listsTheWordsThatBeginWithTheText_data();
    void listsTheWordsThatBeginWithTheText();
    void emptyTextListsEveryWordInOrder();
    void keepsDuplicatesAndOrder();
};

void TestWordFilter::listsTheWordsThatBeginWithTheText_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArrayList>("words");

    QTest::newRow("consonant alone, any subscript, vowel or sign")
        << QByteArray("ក") << QByteArrayList{"ក", "កក់", "កូន", "កូនេលាស", "ក្រ", "ក្របី", "ក៏"};
    QTest::newRow("consonant and subscript") << QByteArray("ក្រ") << QByteArrayList{"ក្រ", "ក្របី"};
    QTest::newRow("word that is a proper prefix of another") << QByteArray("កូន") << QByteArrayList{"កូន", "កូនេលាស"};
    QTest::newRow("the longer word alone") << QByteArray("កូនេ") << QByteArrayList{"កូនេលាស"};
    QTest::newRow("hyphenated words") << QByteArray("យេហូវ៉ា")
                                      << QByteArrayList{"យេហូវ៉ា", "យេហូវ៉ា-នីស៊ី", "យេហូវ៉ា-យីរេ", "យេហូវ៉ា-សាឡិម"};
    QTest::newRow("text ending in a hyphen")
        << QByteArray("អែល-") << QByteArrayList{"អែល-បេត-អែល", "អែល-ប៉ារ៉ាន", "អែល-អែល៉ូហេ-អ៊ីស្រាអែល"};
    QTest::newRow("numeral one") << QByteArray("១") << QByteArrayList{"១", "១០", "១១", "១០០", "១០៥", "១០១៧", "១០៥២"};
    QTest::newRow("numeral ten") << QByteArray("១០") << QByteArrayList{"១០", "១០០", "១០៥", "១០១៧", "១០៥២"};
    QTest::newRow("letter found only further on in words") << QByteArray("ល") << QByteArrayList{};
    QTest::newRow("leading space") << QByteArray(" ក") << QByteArrayList{};
    QTest::newRow("space alone") << QByteArray(" ") << QByteArrayList{};
    QTest::newRow("trailing space") << QByteArray("ក ") << QByteArrayList{};
    QTest::newRow("Latin letter") << QByteArray("k") << QByteArrayList{};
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
    QByteArrayList stored = QByteArray(kWords).split('\n');
    for (QByteArray &word : stored)
        word = word.chopped(word.endsWith('\r') ? 1 : 0);
    QCOMPARE(all, stored);
}

void TestWordFilter::keepsDuplicatesAndOrder()
{
    LineList list;
    list.loadFromBytes("b\r\na\r\nab\r\na\r\n\r\nba");
    QCOMPARE(filtered(list, "a"), (QByteArrayList{"a", "ab", "a"}));
    QCOMPARE(filtered(list, ""), (QByteArrayList{"b", "a", "ab", "a", "", "ba"}));
}

QTEST_APPLESS_MAIN(TestWordFilter)
#include "tst_wordfilter.moc"
