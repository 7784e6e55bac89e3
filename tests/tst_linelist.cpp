/*
 * Cuts byte texts into lines and compares the result with tables of expected lines, on two paths:
 * loadFromBytes over a whole buffer and load through a stream with a reader. Each table row runs
 * down both paths, and the lines are copied into byte arrays so that Qt can compare and print
 * them. The lines themselves are views, so a text has to outlive the list loaded from it, and the
 * tests hold each text in a named variable for that reason. Further tests check the addresses
 * behind the views, reloading and clearing.
 */
#include "bytelists.h"
#include "linelist.h"

#include <QByteArrayList>
#include <QTest>

using testsupport::bytesOf;
using tevorin::LineList;

namespace {
// Without a size the text ends at its first NUL, so a row with a NUL inside has to pass its
// length.
QByteArray bytes(const char *text, int size = -1)
{
    return size < 0 ? QByteArray(text) : QByteArray(text, size);
}

// Copies every line, so the result no longer depends on the list or its text. The length is passed
// on because a view has no closing NUL and may hold one.
QByteArrayList linesOf(const LineList &list)
{
    QByteArrayList lines;
    for (std::string_view line : list)
        lines.append(QByteArray(line.data(), static_cast<qsizetype>(line.size())));
    return lines;
}
} // namespace

class TestLineList : public QObject {
    Q_OBJECT
private slots:
    void splitsByTheRule_data();
    void splitsByTheRule();
    void linesAreViewsIntoTheText();
    void reloadingReplacesTheLines();
    void clearLeavesNoLines();
};

void TestLineList::splitsByTheRule_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("lines");

    // No bytes give no lines, while a single break already gives one empty line.
    QTest::newRow("empty text") << bytes("") << QByteArrayList{};
    QTest::newRow("only CR LF") << bytes("\r\n") << QByteArrayList{""};
    QTest::newRow("only LF") << bytes("\n") << QByteArrayList{""};
    QTest::newRow("only CR") << bytes("\r") << QByteArrayList{""};
    QTest::newRow("no final break") << bytes("a") << QByteArrayList{"a"};
    // A break at the end closes the last line and opens no new one, so "a" and "a\r\n" both give
    // one line.
    QTest::newRow("final CR LF") << bytes("a\r\n") << QByteArrayList{"a"};
    QTest::newRow("final lone CR") << bytes("a\r") << QByteArrayList{"a"};
    QTest::newRow("CR LF between") << bytes("a\r\nb") << QByteArrayList{"a", "b"};
    QTest::newRow("lone CR") << bytes("a\rb") << QByteArrayList{"a", "b"};
    QTest::newRow("lone LF") << bytes("a\nb") << QByteArrayList{"a", "b"};
    // Only CR followed by LF counts as one break. In LF CR the LF ends "a" and the CR ends an
    // empty line.
    QTest::newRow("LF CR is two breaks") << bytes("a\n\rb") << QByteArrayList{"a", "", "b"};
    QTest::newRow("CR CR LF") << bytes("a\r\r\nb") << QByteArrayList{"a", "", "b"};
    QTest::newRow("LF CR at the end") << bytes("\n\r") << QByteArrayList{"", ""};
    QTest::newRow("empty line kept") << bytes("a\r\n\r\nb") << QByteArrayList{"a", "", "b"};
    QTest::newRow("two breaks only") << bytes("\r\n\r\n") << QByteArrayList{"", ""};
    QTest::newRow("byte-order mark stays") << bytes("\xEF\xBB\xBF#a\r\nb") << QByteArrayList{"\xEF\xBB\xBF#a", "b"};
    QTest::newRow("spaces and tabs stay") << bytes(" \ta\t \r\n\t\t\tb ") << QByteArrayList{" \ta\t ", "\t\t\tb "};
    // The first six bytes are a, NUL, b, CR, LF, NUL: a line of three bytes, then a line that is
    // one NUL.
    QTest::newRow("NUL stays") << bytes("a\0b\r\n\0", 6) << QByteArrayList{bytes("a\0b", 3), bytes("\0", 1)};
    QTest::newRow("duplicates kept in order") << bytes("x\r\ny\r\nx\r\nx") << QByteArrayList{"x", "y", "x", "x"};
    QTest::newRow("mixed breaks") << bytes("a\rb\nc\r\nd\n\re") << QByteArrayList{"a", "b", "c", "d", "", "e"};

    // A stream with a reader is read in pieces: breaks and lines that
    // straddle the end of a piece, and a line longer than the buffer that
    // holds the current line.
    const auto piece = static_cast<qsizetype>(LineList::kPieceSize);
    // One byte short of a piece, so the first byte of the break is the last of one piece and its
    // second byte opens the next.
    const QByteArray first(piece - 1, 'x');
    QTest::newRow("CR LF across two pieces") << first + "\r\ny" << QByteArrayList{first, "y"};
    QTest::newRow("lone CR at the end of a piece") << first + "\ry" << QByteArrayList{first, "y"};
    QTest::newRow("LF CR across two pieces") << first + "\n\ry" << QByteArrayList{first, "", "y"};
    QTest::newRow("CR CR LF across two pieces") << first + "\r\r\ny" << QByteArrayList{first, "", "y"};
    const QByteArray across = QByteArray(piece / 2, 'y') + QByteArray(piece, 'z');
    QTest::newRow("line across three pieces")
        << "a\r\n" + first + "\r\n" + across + "\r\nb" << QByteArrayList{"a", first, across, "b"};
    // 3 * 2097152 + 5 = 6291461 bytes.
    const QByteArray longest(3 * (qsizetype(2) << 20) + 5, 'w');
    QTest::newRow("line longer than the buffer") << "a\n" + longest + "\nb" << QByteArrayList{"a", longest, "b"};
}

void TestLineList::splitsByTheRule()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, lines);

    LineList list;
    list.loadFromBytes(bytesOf(text));
    QCOMPARE(linesOf(list), lines);
    QCOMPARE(list.size(), static_cast<std::size_t>(lines.size()));

    // Read through a reader, in pieces: the same lines, views into the
    // stream's bytes, and each one shown with its index while it is split.
    LineList read;
    QByteArrayList seen;
    QList<std::size_t> indexes;
    // The line is copied inside the callback, so the comparison below does not depend on how long
    // the view stays valid.
    read.load(testsupport::streamWithReader(bytesOf(text)), [&](std::size_t index, std::string_view line) {
        indexes.append(index);
        seen.append(QByteArray(line.data(), static_cast<qsizetype>(line.size())));
    });
    QCOMPARE(linesOf(read), lines);
    QCOMPARE(seen, lines);
    // The two lists grow together, so their length is settled above; this adds that the indexes
    // run 0, 1, 2 without a gap.
    for (qsizetype i = 0; i < indexes.size(); ++i)
        QCOMPARE(indexes[i], static_cast<std::size_t>(i));
    // Equal addresses show that the bytes were not copied. A text without lines is left out, since
    // no view points into it.
    if (!read.empty())
        QCOMPARE(read.text().data(), text.constData());
}

void TestLineList::linesAreViewsIntoTheText()
{
    const std::string text = "first\r\nsecond";
    LineList list;
    list.loadFromBytes(text);
    QCOMPARE(list[0].data(), text.data());
    // "first" takes 5 bytes and CR LF takes 2, so "second" starts at offset 7.
    QCOMPARE(list[1].data(), text.data() + 7);
    QCOMPARE(list.offsetOf(1), std::size_t(7));
    QCOMPARE(list.text().data(), text.data());
}

void TestLineList::reloadingReplacesTheLines()
{
    // Three lines, then one: a line left over from the first load would show in the result.
    const std::string first = "a\r\nb\r\nc", second = "d";
    LineList list;
    list.loadFromBytes(first);
    list.loadFromBytes(second);
    QCOMPARE(linesOf(list), QByteArrayList{"d"});
}

void TestLineList::clearLeavesNoLines()
{
    const std::string text = "a\r\nb";
    LineList list;
    list.loadFromBytes(text);
    list.clear();
    QVERIFY(list.empty());
    QCOMPARE(list.size(), std::size_t(0));
    QVERIFY(list.begin() == list.end());
}

QTEST_APPLESS_MAIN(TestLineList)
#include "tst_linelist.moc"
