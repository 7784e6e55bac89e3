/*
 * Looks words up in a text made of entries: a header line of '#', the headword and a no-break
 * space, then body lines up to the next line that starts with '#'. Bytes are split by LineList,
 * noted by EntryLookup and come back from collect as views, which paneText joins into one string.
 * Table rows state the answers outright; random texts and the development files are compared with
 * a literal scan instead. The text and its lines have to stay alive while the views are in use,
 * and a changed text has to be indexed again before the next collect.
 */
#include "bytelists.h"
#include "filebytes.h"
#include "linelist.h"
#include "literalscan.h"
#include "lookup.h"
#include "support.h"

#include <QByteArrayList>
#include <QTest>

#include <random>

using testsupport::byteArrays;
using testsupport::bytesOf;
using testsupport::headerLine;
using testsupport::kCountSeparator;
using tevorin::EntryLookup;
using tevorin::LineList;

namespace {

// Pieces that random texts are made of: header marks, no-break spaces whole
// and cut in half, words that are prefixes of each other, every kind of line
// break, tabs, and bytes that are not UTF-8.
const std::vector<std::string> kPieces = {
    "#",
    "#",
    "#",
    "\xC2\xA0",
    "\xC2",
    "\xA0",
    "a",
    "b",
    "ab",
    "\xE1\x9E\x80",
    "\xE1\x9E\x80\xE1\x9E\xBC",
    "\t",
    " ",
    "\r\n",
    "\r\n",
    "\r\n",
    "\n",
    "\r",
    "#a\xC2\xA0",
    "#ab\xC2\xA0",
    "#\xC2\xA0",
    "\xE2\x80\x8B",
    "\xFF",
    std::string(1, '\0'),
};

// Words to look up, chosen to meet the pieces above: prefixes of each other, whole and halved
// no-break spaces, the empty word and words that themselves start with '#'.
const std::vector<std::string> kWords = {
    "",     "a",    "ab", "b",  "abc", "\xE1\x9E\x80", "\xE1\x9E\x80\xE1\x9E\xBC", "a\xC2\xA0", "a\xC2", "\xC2",
    "\xA0", "\xFF", "#",  "#a", " ",   "\t",
};

} // namespace

class TestLookup : public QObject {
    Q_OBJECT
private slots:
    void headerPrefixEndsWithNoBreakSpace();
    void collectsTheEntries_data();
    void collectsTheEntries();
    void paneTextGivesTheLinesBack_data();
    void paneTextGivesTheLinesBack();
    void matchesTheLiteralScanOnRandomTexts();
    void matchesTheLiteralScanOnTheDevelopmentPair();
    void findsNothingBeforeIndexingOrAfterClear();
    void reindexingFollowsTheNewText();
};

// The closing no-break space, bytes C2 A0, keeps a short word from matching a longer one: "#a"
// with C2 A0 after it does not begin the line "#ab" followed by C2 A0. The empty word still gives
// a prefix of three bytes.
void TestLookup::headerPrefixEndsWithNoBreakSpace()
{
    QCOMPARE(tevorin::headerPrefix("\xE1\x9E\x80"), std::string("#\xE1\x9E\x80\xC2\xA0"));
    QCOMPARE(tevorin::headerPrefix(""), std::string("#\xC2\xA0"));
}

void TestLookup::collectsTheEntries_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QByteArrayList>("shown");

    const QByteArray kon = "កូន";
    const QByteArray konelas = "កូនេលាស";
    // The longer word's entry stands first and begins with the shorter word's bytes, so a match on
    // those bytes alone would pick the wrong entry.
    const QByteArray prefixText = headerLine(konelas, "១") + "\r\nកិច្ច\t១០\t:\t១\tក. មេ\r\n" + headerLine(kon, "២")
                                  + "\r\nលោក\t៤\t:\t១\tក. ប្រុស\r\n\t\t\t២\tក. ម្នាក់";
    // The header line is the first line shown, and it loses its '#'.
    QTest::newRow("proper prefix of a longer word")
        << prefixText << kon << QByteArrayList{kon + kCountSeparator + "២", "លោក\t៤\t:\t១\tក. ប្រុស", "\t\t\t២\tក. ម្នាក់"};
    QTest::newRow("the longer word") << prefixText << konelas
                                     << QByteArrayList{konelas + kCountSeparator + "១", "កិច្ច\t១០\t:\t១\tក. មេ"};

    // Entries for the same word are joined in text order, and the entry of b between them is left
    // out.
    QTest::newRow("two header lines for one word")
        << QByteArray("#a\xC2\xA0 1\r\nx\r\n#b\xC2\xA0 1\r\ny\r\n#a\xC2\xA0 2\r\nz\r\nw") << QByteArray("a")
        << QByteArrayList{"a\xC2\xA0 1", "x", "a\xC2\xA0 2", "z", "w"};
    // Any line starting with '#' ends the entry, even one without a no-break space, so neither
    // that line nor y is shown.
    QTest::newRow("# inside an entry ends it") << QByteArray("#a\xC2\xA0\r\nx\r\n#not a header\r\ny\r\n#b\xC2\xA0\r\nz")
                                               << QByteArray("a") << QByteArrayList{"a\xC2\xA0", "x"};
    // The '#' counts only as the first byte of a line; after a tab or a word it is ordinary text.
    QTest::newRow("# further on in a body line does not")
        << QByteArray("#a\xC2\xA0\r\nx # y\r\n\t#\r\nz") << QByteArray("a")
        << QByteArrayList{"a\xC2\xA0", "x # y", "\t#", "z"};
    // A body line belongs to the header above it, and x, the empty line and y have none.
    QTest::newRow("lines before the first header never shown")
        << QByteArray("x\r\n\r\ny\r\n#a\xC2\xA0\r\nz") << QByteArray("a") << QByteArrayList{"a\xC2\xA0", "z"};
    QTest::newRow("lines before the first header, no word")
        << QByteArray("x\r\ny\r\n#a\xC2\xA0\r\nz") << QByteArray("") << QByteArrayList{};
    // The first LF ends x. After it LF, CR and CR LF each end an empty line, so three empty lines
    // follow x.
    QTest::newRow("empty lines inside an entry shown")
        << QByteArray("#a\xC2\xA0\r\n\r\nx\n\n\r\r\n#b\xC2\xA0") << QByteArray("a")
        << QByteArrayList{"a\xC2\xA0", "", "x", "", "", ""};
    QTest::newRow("no word selected") << headerLine(kon, "១") + "\r\nx" << QByteArray() << QByteArrayList{};
    QTest::newRow("word without an entry") << headerLine(kon, "១") + "\r\nx" << konelas << QByteArrayList{};
    // An ordinary space after the word is not the C2 A0 that ends a headword, so neither header
    // matches.
    QTest::newRow("header without a no-break space")
        << QByteArray("#a\r\nx\r\n#a \r\ny") << QByteArray("a") << QByteArrayList{};
    // An entry may have no body; its header is still shown.
    QTest::newRow("header that is the prefix alone")
        << QByteArray("#a\xC2\xA0") << QByteArray("a") << QByteArrayList{"a\xC2\xA0"};
    QTest::newRow("last line without a break belongs to the last entry")
        << QByteArray("#b\xC2\xA0\r\nx\r\n#a\xC2\xA0\r\ny\r\nlast") << QByteArray("a")
        << QByteArrayList{"a\xC2\xA0", "y", "last"};
    QTest::newRow("tabs, no-break and zero-width spaces kept")
        << QByteArray("#a\xC2\xA0\r\n\tx \xC2\xA0y\xE2\x80\x8B\t\r\n\t\t\t\xE1\x9F\xA4\t \r\n") << QByteArray("a")
        << QByteArrayList{"a\xC2\xA0", "\tx \xC2\xA0y\xE2\x80\x8B\t", "\t\t\t\xE1\x9F\xA4\t "};
    // The headword is not cut at its first no-break space: the whole word has to match, so the
    // header with c is another entry. The literals are split because b and c are hex digits and
    // would be read as part of the \xA0 escape before them.
    QTest::newRow("word holding a no-break space") << QByteArray("#a\xC2\xA0"
                                                                 "b\xC2\xA0\r\nx\r\n#a\xC2\xA0"
                                                                 "c\r\ny")
                                                   << QByteArray("a\xC2\xA0"
                                                                 "b")
                                                   << QByteArrayList{"a\xC2\xA0"
                                                                     "b\xC2\xA0",
                                                                     "x"};
    // The word FF C2 gives the prefix # FF C2 C2 A0. The second header, # FF C2 A0, agrees up to
    // C2 and then differs, so it only ends the entry.
    QTest::newRow("bytes that are not UTF-8") << QByteArray("#\xFF\xC2\xC2\xA0\r\n\xFE\r\n#\xFF\xC2\xA0\r\nx")
                                              << QByteArray("\xFF\xC2") << QByteArrayList{"\xFF\xC2\xC2\xA0", "\xFE"};
    // The mark's three bytes stand before the '#', so the line does not start with '#' and x has
    // no header above it.
    QTest::newRow("byte-order mark hides the first header")
        << QByteArray("\xEF\xBB\xBF#a\xC2\xA0\r\nx") << QByteArray("a") << QByteArrayList{};
}

void TestLookup::collectsTheEntries()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, word);
    QFETCH(QByteArrayList, shown);

    LineList lines;
    lines.loadFromBytes(bytesOf(text));
    EntryLookup lookup;
    lookup.index(lines);
    QCOMPARE(byteArrays(lookup.collect(bytesOf(word))), shown);
    // Loading the text and noting its header lines in one pass, through a
    // reader, finds the same.
    LineList loaded;
    // A fresh list and a fresh lookup, so nothing indexed above can supply the answer.
    EntryLookup loading;
    loading.load(loaded, testsupport::streamWithReader(bytesOf(text)));
    QCOMPARE(byteArrays(loading.collect(bytesOf(word))), shown);
    // The table itself is checked against the literal scan.
    QCOMPARE(byteArrays(testsupport::literalEntryScan(lines, bytesOf(word))), shown);
}

// Every line ends in LF, the last one too. That keeps no lines (an empty text) apart from one
// empty line (a single LF).
void TestLookup::paneTextGivesTheLinesBack_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArray>("pane");

    QTest::newRow("nothing") << QByteArrayList{} << QByteArray();
    QTest::newRow("one empty line") << QByteArrayList{""} << QByteArray("\n");
    QTest::newRow("one and three tabs")
        << QByteArrayList{"a\xC2\xA0\xC2\xA0\xE2\x80\x94\xC2\xA0\xC2\xA0\xE1\x9F\xA2", "\tx\t:\t1\ty",
                          "\t\t\t2\tz\xE2\x80\x8B"}
        << QByteArray(
               "a\xC2\xA0\xC2\xA0\xE2\x80\x94\xC2\xA0\xC2\xA0\xE1\x9F\xA2\n\tx\t:\t1\ty\n\t\t\t2\tz\xE2\x80\x8B\n");
}

void TestLookup::paneTextGivesTheLinesBack()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArray, pane);

    std::vector<std::string_view> views;
    for (const QByteArray &line : lines)
        views.push_back(bytesOf(line));
    const std::string text = tevorin::paneText(views);
    QCOMPARE(QByteArray(text.data(), static_cast<qsizetype>(text.size())), pane);

    // Split at the breaks: the lines again, then the last empty line.
    QByteArrayList back = QByteArray(text.data(), static_cast<qsizetype>(text.size())).split('\n');
    // The closing LF leaves one empty piece after the last line: "a\nb\n" splits into a, b and an
    // empty piece. An empty text also splits into one empty piece, so there is something to take
    // in every row.
    QCOMPARE(back.takeLast(), QByteArray());
    QCOMPARE(back, lines.isEmpty() ? QByteArrayList{} : lines);
}

void TestLookup::matchesTheLiteralScanOnRandomTexts()
{
    // A fixed seed, so a failing round comes back when the test is run again with the same
    // standard library.
    std::mt19937 random(20240614);
    std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
    // Zero pieces are possible and give an empty text.
    std::uniform_int_distribution<std::size_t> pieceCount(0, 80);
    std::uniform_int_distribution<std::size_t> someWord(0, kWords.size() - 1);

    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (std::size_t n = pieceCount(random); n > 0; --n)
            text += kPieces[piece(random)];
        LineList lines;
        lines.loadFromBytes(text);
        EntryLookup lookup;
        lookup.index(lines);

        // Fixed words, and the leading bytes of every header line: whole
        // headwords, headwords cut short and headwords run on.
        std::vector<std::string> words = {kWords[someWord(random)], kWords[someWord(random)]};
        // For the line "#a" followed by C2 A0 the cuts give the empty word, a, a C2 and a C2 A0,
        // so the true headword is tried together with its neighbours on both sides.
        for (std::string_view line : lines)
            if (!line.empty() && line[0] == '#')
                for (std::size_t cut = 1; cut <= line.size(); ++cut)
                    words.emplace_back(line.substr(1, cut - 1));

        for (const std::string &word : words) {
            const std::vector<std::string> expected = testsupport::literalEntryScan(lines, word);
            const std::vector<std::string_view> got = lookup.collect(word);
            // Compared by hand first, so that the text and the word are printed only for a
            // mismatch. They go out as hex because they may hold NULs and bytes that are not
            // UTF-8. The QCOMPARE below then fails and leaves the test.
            if (byteArrays(got) != byteArrays(expected)) {
                qWarning("text %s, word %s", QByteArray::fromStdString(text).toHex(' ').constData(),
                         QByteArray::fromStdString(word).toHex(' ').constData());
                QCOMPARE(byteArrays(got), byteArrays(expected));
            }
        }
    }
}

void TestLookup::matchesTheLiteralScanOnTheDevelopmentPair()
{
    // Both paths are set when the test is built. The two strings have to live to the end of the
    // test, as the line lists point into them.
    const std::string listBytes = tevorin::readFile(TEVORIN_DEV_LIST);
    const std::string concBytes = tevorin::readFile(TEVORIN_DEV_CONC);
    LineList words, text;
    words.loadFromBytes(listBytes);
    text.loadFromBytes(concBytes);
    EntryLookup lookup;
    lookup.index(text);
    // This holds for a pair with one header per listed word. It is no rule for texts in general,
    // where a word may have two headers.
    QCOMPARE(lookup.headerCount(), words.size());

    for (std::string_view word : words) {
        const std::vector<std::string> expected = testsupport::literalEntryScan(text, word);
        // Two empty answers would agree, so a listed word without an entry has to fail here.
        QVERIFY(!expected.empty());
        QCOMPARE(byteArrays(lookup.collect(word)), byteArrays(expected));
        // The pane text is the literal one with each CR LF as one LF.
        QByteArray literal = QByteArray::fromStdString(testsupport::literalPaneText(expected));
        QCOMPARE(QByteArray::fromStdString(tevorin::paneText(lookup.collect(word))), literal.replace("\r\n", "\n"));
    }
}

void TestLookup::findsNothingBeforeIndexingOrAfterClear()
{
    const std::string bytes = "#a\xC2\xA0\r\nx";
    LineList text;
    text.loadFromBytes(bytes);
    EntryLookup lookup;
    QVERIFY(lookup.collect("a").empty());
    lookup.index(text);
    // The header and x make two lines. This shows that indexing took effect, so the empty result
    // after clear() means something.
    QCOMPARE(lookup.collect("a").size(), std::size_t(2));
    lookup.clear();
    QVERIFY(lookup.collect("a").empty());
    QCOMPARE(lookup.headerCount(), std::size_t(0));
}

void TestLookup::reindexingFollowsTheNewText()
{
    const std::string first = "#a\xC2\xA0\r\nx";
    const std::string second = "y\r\n#b\xC2\xA0\r\nz\r\n#a\xC2\xA0\r\nw";
    LineList text;
    text.loadFromBytes(first);
    EntryLookup lookup;
    lookup.index(text);
    text.loadFromBytes(second);
    lookup.index(text);
    // The brackets round the list keep the macro from taking its comma as the start of another
    // argument.
    QCOMPARE(byteArrays(lookup.collect("a")), (QByteArrayList{"a\xC2\xA0", "w"}));
    QCOMPARE(lookup.headerCount(), std::size_t(2));
}

QTEST_APPLESS_MAIN(TestLookup)
#include "tst_lookup.moc"
