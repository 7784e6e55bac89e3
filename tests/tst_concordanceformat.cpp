/*
 * Checks the text lines of a concordance byte for byte: the header line, the reference fields that
 * begin a body line, the context marker, and the cutting of a body line into five fields. Each
 * _data slot fills a table, and its partner slot runs once per row, passing the row to one tevorin
 * function and comparing the result with the literal text. No state is shared between tests, so
 * rows can be added or moved freely.
 */
#include "bytelists.h"
#include "concordanceformat.h"

#include <QByteArrayList>
#include <QTest>

#include <optional>
#include <string>

using testsupport::byteArrays;
using testsupport::bytesOf;
using tevorin::VerseReference;

// Qt Test keeps table cells by metatype, so the optional has to be declared as one before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(std::optional<VerseReference>)

// The concordance pair's lines as the core writes and cuts them, for the
// builder, the generator and the checker alike.
class TestConcordanceFormat : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds a test's table by the _data suffix, so the two slots of a pair must be renamed
    // together or QFETCH finds no columns.
    void headerLine_data();
    void headerLine();
    void referenceFields_data();
    void referenceFields();
    void contextMarker_data();
    void contextMarker();
    void bodyFields_data();
    void bodyFields();
};

void TestConcordanceFormat::headerLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("word");
    // A cell must have exactly its column's type, hence the u suffix on the counts below; a plain
    // int would be rejected when the test runs.
    QTest::addColumn<unsigned>("count");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("digits");
    QTest::newRow("one body line") << QByteArray() << QByteArray("ក") << 1u << QByteArray("#ក" SEP "១")
                                   << QByteArray("១");
    QTest::newRow("four digits") << QByteArray() << QByteArray("យេហូវ៉ា") << 6741u << QByteArray("#យេហូវ៉ា" SEP "៦៧៤១")
                                 << QByteArray("៦៧៤១");
    // The word is itself made of digits, so the count's place can't be found by looking for the
    // first digit in the line.
    QTest::newRow("a count with a zero") << QByteArray() << QByteArray("១០") << 30u << QByteArray("#១០" SEP "៣០")
                                         << QByteArray("៣០");
    // Earlier lines stay untouched and no line end is added after the count. The returned position
    // counts from the start of the whole text, not from this header.
    QTest::newRow("after the text before")
        << QByteArray("#ក" SEP "១\r\nលោក\t១\t:\t១\tក.\u00A0ខ\r\n") << QByteArray("ខ") << 2u
        << QByteArray("#ក" SEP "១\r\nលោក\t១\t:\t១\tក.\u00A0ខ\r\n#ខ" SEP "២") << QByteArray("២");
}

void TestConcordanceFormat::headerLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, word);
    QFETCH(unsigned, count);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, digits);
    std::string out = text.toStdString();
    // The position is in bytes, not characters: for ក, three bytes in UTF-8, it is 4 plus the
    // length of SEP.
    const std::size_t countAt = tevorin::appendHeaderLine(out, bytesOf(word), count);
    QCOMPARE(QByteArray::fromStdString(out), written);
    // Where the count stands, for a writer that corrects it later.
    QCOMPARE(QByteArray::fromStdString(out.substr(countAt)), digits);
}

void TestConcordanceFormat::referenceFields_data()
{
    QTest::addColumn<int>("book");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("verse");
    QTest::addColumn<std::optional<VerseReference>>("before");
    QTest::addColumn<QByteArray>("fields");
    // Empty means that no line precedes this one in the entry, so there is nothing a blank field
    // could refer back to.
    const std::optional<VerseReference> first;
    QTest::newRow("the entry's first line gives all") << 1 << 3 << 4 << first << QByteArray("លោក\t៣\t:\t៤\t");
    QTest::newRow("the same chapter: the verse alone")
        << 1 << 3 << 4 << std::optional<VerseReference>({1, 3, 2}) << QByteArray("\t\t\t៤\t");
    // A blank stands for "as on the line before" in the book and chapter fields; the verse is
    // written even when it repeats.
    QTest::newRow("the same verse again: the verse alone")
        << 1 << 3 << 4 << std::optional<VerseReference>({1, 3, 4}) << QByteArray("\t\t\t៤\t");
    QTest::newRow("another chapter: chapter, colon and verse")
        << 1 << 3 << 4 << std::optional<VerseReference>({1, 2, 9}) << QByteArray("\t៣\t:\t៤\t");
    // Chapter 3 follows chapter 3, but in a new book. Comparing chapter numbers alone would leave
    // the chapter and colon blank here.
    QTest::newRow("another book of the same chapter number: all")
        << 2 << 3 << 4 << std::optional<VerseReference>({1, 3, 4}) << QByteArray("និក្ខ\t៣\t:\t៤\t");
    // Verse 0 is the heading and is written as ច. instead of a Khmer zero.
    QTest::newRow("a psalm's heading") << 19 << 51 << 0 << first << QByteArray("ទំនុក\t៥១\t:\tច.\t");
    QTest::newRow("a psalm's heading again")
        << 19 << 51 << 0 << std::optional<VerseReference>({19, 51, 0}) << QByteArray("\t\t\tច.\t");
    QTest::newRow("the last book, verse with three digits")
        << 66 << 22 << 176 << std::optional<VerseReference>({65, 1, 25}) << QByteArray("វិវរ\t២២\t:\t១៧៦\t");
}

void TestConcordanceFormat::referenceFields()
{
    QFETCH(int, book);
    QFETCH(int, chapter);
    QFETCH(int, verse);
    QFETCH(std::optional<VerseReference>, before);
    QFETCH(QByteArray, fields);
    // The fields end with a tab, so the context can be appended directly as the fifth field, the
    // shape that bodyFields cuts apart.
    std::string line;
    tevorin::appendReferenceFields(line, {book, chapter, verse}, before);
    QCOMPARE(QByteArray::fromStdString(line), fields);
}

void TestConcordanceFormat::contextMarker_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QByteArray>("marker");
    QTest::newRow("a one-letter word") << QByteArray("ក") << QByteArray("ក.");
    QTest::newRow("the first character only") << QByteArray("កូន") << QByteArray("ក.");
    // The marker takes one code point, not the visible cluster: ក្រ is ក, the subscript sign and
    // រ, and the last two are dropped.
    QTest::newRow("a subscript after the first letter") << QByteArray("ក្រ") << QByteArray("ក.");
    QTest::newRow("an independent vowel") << QByteArray("ឧទ្យាន") << QByteArray("ឧ.");
    QTest::newRow("a numeral") << QByteArray("១០") << QByteArray("១.");
}

void TestConcordanceFormat::contextMarker()
{
    QFETCH(QByteArray, word);
    QFETCH(QByteArray, marker);
    QCOMPARE(QByteArray::fromStdString(tevorin::contextMarker(bytesOf(word))), marker);
}

void TestConcordanceFormat::bodyFields_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArrayList>("fields");
    QTest::newRow("all five") << QByteArray("លោក\t១\t:\t៤\tក.\u00A0ខ")
                              << QByteArrayList{"លោក", "១", ":", "៤", "ក.\u00A0ខ"};
    QTest::newRow("book and chapter blank") << QByteArray("\t\t\t៤\tក.") << QByteArrayList{"", "", "", "៤", "ក."};
    QTest::newRow("book blank") << QByteArray("\t២\t:\t៤\tក.") << QByteArrayList{"", "២", ":", "៤", "ក."};
    // Cutting stops at the fourth tab, so everything after it, further tabs included, belongs to
    // the context.
    QTest::newRow("a fifth tab stays in the context")
        << QByteArray("a\tb\tc\td\te\tf") << QByteArrayList{"a", "b", "c", "d", "e\tf"};
    // Short lines are padded to five fields, so a missing field looks the same as a blank one.
    QTest::newRow("too few tabs: missing fields empty") << QByteArray("a\tb") << QByteArrayList{"a", "b", "", "", ""};
    QTest::newRow("empty line") << QByteArray() << QByteArrayList{"", "", "", "", ""};
}

void TestConcordanceFormat::bodyFields()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArrayList, fields);
    QCOMPARE(byteArrays(tevorin::bodyFields(bytesOf(line))), fields);
}

// Nothing here draws or measures text, so an application without a GUI is enough. The moc include
// follows because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestConcordanceFormat)
#include "tst_concordanceformat.moc"
