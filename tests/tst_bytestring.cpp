/*
 * Checks byte-level helpers against small tables of literal inputs and results, and the file
 * reader against real files in a temporary directory. Qt Test runs each slot ending in _data
 * first, then calls the slot it is named after once per row, which fetches its values by column
 * name. The tables hold Qt byte arrays; bytesOf and byteArrays convert them to and from the types
 * of the helpers at the call. The slots share no state, so their order does not matter.
 */
#include "bytelists.h"
#include "bytestring.h"
#include "filebytes.h"

#include <QByteArrayList>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using testsupport::byteArrays;
using testsupport::bytesOf;

// The byte helpers that the core, the tools and the tests share.
class TestByteString : public QObject {
    Q_OBJECT
private slots:
    void beginsWith_data();
    void beginsWith();
    void splitAt_data();
    void splitAt();
    void countByte_data();
    void countByte();
    void readFileGivesTheBytes();
    void readFileNamesAFileItCannotRead();
};

void TestByteString::beginsWith_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<bool>("begins");
    QTest::newRow("whole word") << QByteArray("កូន") << QByteArray("កូន") << true;
    QTest::newRow("proper prefix") << QByteArray("កូនេលាស") << QByteArray("កូន") << true;
    QTest::newRow("contained, not at the start") << QByteArray("ក្រកូន") << QByteArray("កូន") << false;
    QTest::newRow("prefix longer than the text") << QByteArray("ក") << QByteArray("កក់") << false;
    // The comparison is by bytes, not characters: the letter is E1 9E 80 in UTF-8, and its first
    // two bytes count as a prefix.
    QTest::newRow("part of a character") << QByteArray("ក") << QByteArray("\xE1\x9E") << true;
    // This differs from the standard starts_with, for which an empty prefix begins every text.
    QTest::newRow("empty prefix begins nothing") << QByteArray("ក") << QByteArray() << false;
    QTest::newRow("empty prefix, empty text") << QByteArray() << QByteArray() << false;
    // The lengths are given because a QByteArray made from a bare literal would end at the first
    // NUL.
    QTest::newRow("NUL bytes count") << QByteArray("a\0b", 3) << QByteArray("a\0", 2) << true;
}

void TestByteString::beginsWith()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, prefix);
    QFETCH(bool, begins);
    QCOMPARE(tevorin::beginsWith(bytesOf(text), bytesOf(prefix)), begins);
}

void TestByteString::splitAt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("runs");
    QTest::newRow("words") << QByteArray("ការ កាល ក្នុង") << QByteArrayList{"ការ", "កាល", "ក្នុង"};
    QTest::newRow("no separator") << QByteArray("ការ") << QByteArrayList{"ការ"};
    // There is one run more than there are separators, so an empty text gives one empty run, not
    // an empty list.
    QTest::newRow("empty text") << QByteArray() << QByteArrayList{""};
    // Four spaces give five runs; the empty ones at the ends and between the doubled spaces are
    // kept.
    QTest::newRow("separators at both ends and doubled")
        << QByteArray(" a  b ") << QByteArrayList{"", "a", "", "b", ""};
}

void TestByteString::splitAt()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, runs);
    QCOMPARE(byteArrays(tevorin::splitAt(bytesOf(text), ' ')), runs);
}

void TestByteString::countByte_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("tabs");
    QTest::newRow("none") << QByteArray("ការ") << 0;
    QTest::newRow("empty text") << QByteArray() << 0;
    QTest::newRow("the fields of a line") << QByteArray("លោក\t១\t:\t៤\tដី") << 4;
    QTest::newRow("side by side and at both ends") << QByteArray("\t\ta\t") << 3;
    // 89 and C9 differ from the tab's 09 only in their high bits and must not be counted, which
    // leaves the first and last bytes.
    QTest::newRow("only the byte itself") << QByteArray("\x09\x89\xC9 \t") << 2;
}

void TestByteString::countByte()
{
    QFETCH(QByteArray, text);
    QFETCH(int, tabs);
    QCOMPARE(tevorin::countByte(bytesOf(text), '\t'), std::size_t(tabs));
}

void TestByteString::readFileGivesTheBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The literal is in two pieces because the "a" would otherwise be read as part of the hex
    // escape before it. The explicit length carries the data past the NUL. The mark, CR LF and
    // lone CR must come back unconverted.
    const QByteArray bytes("\xEF\xBB\xBF"
                           "a\r\nb\0c\rd\n",
                           11);
    QFile file(dir.filePath(QStringLiteral("bytes.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    // Closing flushes the buffered write, without which the read could find too little.
    file.close();
    QCOMPARE(QByteArray::fromStdString(tevorin::readFile(file.fileName().toStdString())), bytes);

    QFile empty(dir.filePath(QStringLiteral("empty.txt")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    // An empty file is a valid result, not an error.
    QCOMPARE(tevorin::readFile(empty.fileName().toStdString()), std::string());
}

void TestByteString::readFileNamesAFileItCannotRead()
{
    QTemporaryDir dir;
    // The second path exists but is a directory, so a check for existence alone would not be
    // enough.
    for (const QString &path : {dir.filePath(QStringLiteral("missing.txt")), dir.path()}) {
        try {
            tevorin::readFile(path.toStdString());
            // Reached only if readFile returned without throwing.
            QFAIL("no error");
        } catch (const std::runtime_error &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("cannot read ") + path);
        }
    }
}

QTEST_GUILESS_MAIN(TestByteString)
#include "tst_bytestring.moc"
