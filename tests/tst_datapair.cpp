/*
 * Checks the List and Conc texts embedded in the build against each other, against fixed figures
 * and with the validator. initTestCase reads both texts once into words, lines and entries; the
 * tests only read these, so they do not depend on one another. Two macros decide what runs: with
 * TEVORIN_DATA_FROM_USFM the tests tied to fixed figures are skipped, and without
 * TEVORIN_DATA_GENERATED the last two are, of which one runs the generator again and one looks at
 * the spelling. Sizes are in bytes of UTF-8, where a Khmer character takes three, except where a
 * text is turned into a QString.
 */
#include "bytestring.h"
#include "concordanceformat.h"
#include "constants.h"
#include "embeddedresources.h"
#include "filebytes.h"
#include "linelist.h"
#include "support.h"
#include "validator.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using tevorin::beginsWith;
using tevorin::kHeaderMark;
using tevorin::LineList;

// Facts of the embedded pair that the word filter and the lookup meet at full
// scale: those of the shipped concordance, which the generated stand-in
// reproduces exactly.

// A pair built from another Bible text keeps the formats but has figures of
// its own.
#ifdef TEVORIN_DATA_FROM_USFM
#define SKIP_FOR_A_USFM_TEXT() QSKIP("the pair is built from a USFM text: the shipped data's figures do not apply")
#else
// QSKIP returns from the function it stands in, so the macro has to come before the first figure
// is compared. Here it expands to nothing.
#define SKIP_FOR_A_USFM_TEXT()
#endif

namespace {

constexpr std::string_view kLongestWord = "អែល-អែល៉ូហេ-អ៊ីស្រាអែល";

// True only if the whole word is Khmer digits: "១០" is E1 9F A1 E1 9F A0 and passes, while the
// empty word does not count. The test for a multiple of three also keeps w[i + 2] inside the word.
bool isNumeral(std::string_view w)
{
    // Khmer digits are E1 9F A0 to E1 9F A9.
    if (w.empty() || w.size() % 3 != 0)
        return false;
    for (std::size_t i = 0; i < w.size(); i += 3) {
        // The casts matter where char is signed: a byte such as A1 would be negative there and
        // fall below 0xA0.
        if (w.substr(i, 2) != "\xE1\x9F" || static_cast<unsigned char>(w[i + 2]) < 0xA0
            || static_cast<unsigned char>(w[i + 2]) > 0xA9)
            return false;
    }
    return true;
}

QByteArrayList toList(const std::vector<std::string_view> &words)
{
    QByteArrayList list;
    for (std::string_view w : words)
        list.append(QByteArray(w.data(), static_cast<qsizetype>(w.size())));
    return list;
}

// One header of the concordance with the lines under it: its body is the lines header + 1 to
// header + bodyLines of m_conc.
struct Entry {
    std::string_view headword;
    std::size_t header; // line index
    std::size_t bodyLines;
};

} // namespace

class TestDataPair : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void wordListStartsWithTheNumeralsAndEndsWithTheLastWord();
    void prefixesListExactlyTheirWords_data();
    void prefixesListExactlyTheirWords();
    void wordShapesComeOutExactly();
    void entriesFollowTheWordList();
    void entrySizesComeOutExactly_data();
    void entrySizesComeOutExactly();
    void concordanceShapeComesOutExactly();
    void embeddedPairPassesTheValidator();
    void generatorWritesTheSameBytesAgain();
    void generatedTextLooksLikeKhmer();

private:
    std::vector<std::string_view> wordsBeginningWith(std::string_view prefix) const;

    // Views are kept here after the stream and the local line list they were read through are
    // gone, so they rely on the embedded bytes staying in place for the whole run.
    std::string_view m_listBytes, m_concBytes;
    std::vector<std::string_view> m_words;
    LineList m_conc;
    std::vector<Entry> m_entries;
};

void TestDataPair::initTestCase()
{
    const tevorin::ResourceStore &store = platform::embeddedResources();
    m_listBytes = store.open(tevorin::kListResource, tevorin::kTextType).bytes();
    m_concBytes = store.open(tevorin::kConcResource, tevorin::kTextType).bytes();
    LineList words;
    words.loadFromBytes(m_listBytes);
    for (std::string_view w : words)
        m_words.push_back(w);
    m_conc.loadFromBytes(m_concBytes);
    for (std::size_t i = 0; i < m_conc.size(); ++i) {
        // A header opens an entry with no body lines, and each line after it is counted for the
        // latest entry. The headword runs from the mark to the first no-break space: in "#កូន"
        // followed by its separator that space is at byte 10, which leaves the 9 bytes of the
        // word. Without such a space substr cuts the huge length down to the rest of the line.
        // Lines ahead of the first header would be counted nowhere.
        const std::string_view line = m_conc[i];
        if (beginsWith(line, kHeaderMark))
            m_entries.push_back(
                {line.substr(kHeaderMark.size(), line.find(tevorin::kNoBreakSpace) - kHeaderMark.size()), i, 0});
        else if (!m_entries.empty())
            ++m_entries.back().bodyLines;
    }
}

std::vector<std::string_view> TestDataPair::wordsBeginningWith(std::string_view prefix) const
{
    std::vector<std::string_view> found;
    for (std::string_view w : m_words) {
        if (beginsWith(w, prefix))
            found.push_back(w);
    }
    return found;
}

void TestDataPair::wordListStartsWithTheNumeralsAndEndsWithTheLastWord()
{
    SKIP_FOR_A_USFM_TEXT();
    QCOMPARE(m_words.size(), std::size_t(6789));
    QCOMPARE(m_words[0], std::string_view("១"));
    QCOMPARE(m_words[m_words.size() - 1], std::string_view("ឫស្សី"));
    const auto firstWord =
        std::find_if(m_words.begin(), m_words.end(), [](std::string_view w) { return !isNumeral(w); });
    QCOMPARE(std::count_if(m_words.begin(), m_words.end(), isNumeral), 223);
    // The same 223 over the whole list and up to the first other word means that no numeral stands
    // further down; the one at index 222 is then the last.
    QCOMPARE(std::count_if(m_words.begin(), firstWord, isNumeral), 223);
    QCOMPARE(m_words[222], std::string_view("៧៣៣៧"));
}

void TestDataPair::prefixesListExactlyTheirWords_data()
{
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArrayList>("first");

    QTest::newRow("ក") << QByteArray("ក") << 527 << QByteArrayList{"ក"};
    QTest::newRow("ក្រ") << QByteArray("ក្រ") << 80 << QByteArrayList{"ក្រ"};
    QTest::newRow("កូន") << QByteArray("កូន") << 2 << QByteArrayList{"កូន", "កូនេលាស"};
    QTest::newRow("យេហូវ៉ា") << QByteArray("យេហូវ៉ា") << 4
                           << QByteArrayList{"យេហូវ៉ា", "យេហូវ៉ា-នីស៊ី", "យេហូវ៉ា-យីរេ", "យេហូវ៉ា-សាឡិម"};
    QTest::newRow("អែល-") << QByteArray("អែល-") << 3 << QByteArrayList{"អែល-បេត-អែល", "អែល-ប៉ារ៉ាន", "អែល-អែល៉ូហេ-អ៊ីស្រាអែល"};
    QTest::newRow("១") << QByteArray("១") << 53 << QByteArrayList{"១", "១០", "១១"};
    // Numerals follow their value, not their bytes: 105 comes before 1017, though byte by byte
    // ១០១៧ is the smaller.
    QTest::newRow("១០") << QByteArray("១០") << 5 << QByteArrayList{"១០", "១០០", "១០៥", "១០១៧", "១០៥២"};
}

void TestDataPair::prefixesListExactlyTheirWords()
{
    SKIP_FOR_A_USFM_TEXT();
    QFETCH(QByteArray, prefix);
    QFETCH(int, count);
    QFETCH(QByteArrayList, first);
    const QByteArrayList found = toList(wordsBeginningWith(prefix.toStdString()));
    QCOMPARE(found.size(), count);
    // Only the head of the result is compared; where a row lists as many words as its count, that
    // is all of it.
    QCOMPARE(found.mid(0, first.size()), first);
}

void TestDataPair::wordShapesComeOutExactly()
{
    SKIP_FOR_A_USFM_TEXT();
    // Sorted by bytes, a word that begins longer ones is followed directly by one of them, so
    // comparing neighbours is enough to count such words. កូន before កូនេលាស adds one. Asking for
    // a greater size keeps equal neighbours out. The copy leaves m_words in list order for the
    // checks below.
    std::vector<std::string_view> sorted = m_words;
    std::sort(sorted.begin(), sorted.end());
    int prefixes = 0;
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i)
        prefixes += sorted[i + 1].size() > sorted[i].size() && beginsWith(sorted[i + 1], sorted[i]);
    QCOMPARE(prefixes, 723);

    int hyphenated = 0, digits = 0, letters = 0;
    for (std::string_view w : m_words) {
        hyphenated += w.find('-') != std::string_view::npos;
        // Three bytes are a single Khmer character.
        if (w.size() == 3)
            ++(isNumeral(w) ? digits : letters);
    }
    QCOMPARE(hyphenated, 262);
    QCOMPARE(digits, 9);
    QCOMPARE(letters, 12);

    // Two words of ឧ stand among the words of អ, before the last of them.
    std::size_t lastQa = 0;
    // Ends as the index of the last word of អ. If there were none it would stay 0, and the count
    // below would find nothing.
    for (std::size_t i = 0; i < m_words.size(); ++i)
        lastQa = beginsWith(m_words[i], "អ") ? i : lastQa;
    int amongQa = 0;
    for (std::size_t i = 0; i < lastQa; ++i)
        amongQa += beginsWith(m_words[i], "ឧ");
    QCOMPARE(amongQa, 2);
}

void TestDataPair::entriesFollowTheWordList()
{
#ifndef TEVORIN_DATA_FROM_USFM
    QCOMPARE(m_conc.size(), std::size_t(403249));
#endif
    QCOMPARE(m_entries.size(), m_words.size());
    QCOMPARE(m_entries.front().header, std::size_t(0));
    // The sizes were compared above, so the same index is valid in both lists. The message counts
    // from 1.
    for (std::size_t k = 0; k < m_entries.size(); ++k) {
        if (m_entries[k].headword != m_words[k])
            QFAIL(qPrintable(QStringLiteral("entry %1 is not that of word %1").arg(k + 1)));
    }
}

void TestDataPair::entrySizesComeOutExactly_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<int>("bodyLines");
    QTest::addColumn<QByteArray>("header");
// A macro and not a constant, so that it joins the string literals on either side.
#define SEP "\u00A0\u00A0—\u00A0\u00A0"
    QTest::newRow("the largest entry") << QByteArray("យេហូវ៉ា") << 6741 << QByteArray("#យេហូវ៉ា" SEP "៦៧៤១");
    // The count is there twice, as the number of lines found under the header and in Khmer digits
    // inside it: ៥៨៥៨ is 5858.
    QTest::newRow("the second largest") << QByteArray("កូន") << 5858 << QByteArray("#កូន" SEP "៥៨៥៨");
    QTest::newRow("the first word") << QByteArray("១") << 3710 << QByteArray("#១" SEP "៣៧១០");
#undef SEP
}

void TestDataPair::entrySizesComeOutExactly()
{
    SKIP_FOR_A_USFM_TEXT();
    QFETCH(QByteArray, word);
    QFETCH(int, bodyLines);
    QFETCH(QByteArray, header);
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry &e) { return e.headword == word.toStdString(); });
    // Has to come before the entry is used: a word that is not found gives end().
    QVERIFY(entry != m_entries.end());
    QCOMPARE(entry->bodyLines, std::size_t(bodyLines));
    QCOMPARE(QByteArray::fromStdString(std::string(m_conc[entry->header])), header);
}

void TestDataPair::concordanceShapeComesOutExactly()
{
    SKIP_FOR_A_USFM_TEXT();
    int single = 0, overThousand = 0;
    std::size_t largest = 0;
    std::string_view largestWord;
    for (const Entry &e : m_entries) {
        single += e.bodyLines == 1;
        overThousand += e.bodyLines > 1000;
        // Only a strictly larger entry replaces the one held, so of equal ones the first would be
        // kept.
        if (e.bodyLines > largest)
            largest = e.bodyLines, largestWord = e.headword;
    }
    QCOMPARE(single, 1848);
    QCOMPARE(overThousand, 56);
    QCOMPARE(largestWord, std::string_view("យេហូវ៉ា"));
    // The body lines: 403249 lines less 6789 headers.
    QCOMPARE(m_conc.size() - m_entries.size(), std::size_t(396460));

    int headings = 0;
    std::size_t longestHeader = 0;
    std::string_view longestHeaderWord;
    for (const Entry &e : m_entries) {
        if (m_conc[e.header].size() > longestHeader)
            longestHeader = m_conc[e.header].size(), longestHeaderWord = e.headword;
        // Counts the body lines with a field that is ច. alone. The tab on each side keeps the same
        // letter inside an excerpt from matching, as the excerpt is the last field and has no tab
        // after it.
        for (std::size_t i = e.header + 1; i <= e.header + e.bodyLines; ++i)
            headings += m_conc[i].find("\tច.\t") != std::string_view::npos;
    }
    QCOMPARE(headings, 782);
    // One byte for the mark, 62 for the word (20 Khmer characters and 2 hyphens), 11 for the
    // separator of four no-break spaces and a dash, and 3 for a count of one digit.
    QCOMPARE(longestHeader, std::size_t(77));
    QCOMPARE(longestHeaderWord, kLongestWord);
}

void TestDataPair::embeddedPairPassesTheValidator()
{
    // A pair built from a USFM text carries its verse texts, checked with it;
    // the others carry none.
    const std::optional<tevorin::ResourceStream> text = platform::embeddedResources().openIfPresent("Text", "TEXT");
#ifdef TEVORIN_DATA_FROM_USFM
    QVERIFY(text);
#else
    QVERIFY(!text);
#endif
    const tevorin::Report report = tevorin::validatePair(
        m_listBytes, m_concBytes, {}, 50, text ? std::optional<std::string_view>(text->bytes()) : std::nullopt);
    // The problems are printed before the verdict, since a failed QVERIFY would not tell which
    // they were.
    for (const tevorin::Problem &p : report.kept())
        qWarning("%s", p.text().c_str());
    QVERIFY(report.passed());
}

void TestDataPair::generatorWritesTheSameBytesAgain()
{
#ifndef TEVORIN_DATA_GENERATED
    QSKIP("the build embeds a pair of its own");
#else
    QTemporaryDir dir;
    const QString list = dir.filePath("List.txt"), conc = dir.filePath("Conc.txt");
    const auto run = [&] {
        QProcess generator;
        generator.start(QStringLiteral(CONCORDANCE_GENERATE), {list, conc});
        // Blocks for up to two minutes without needing an event loop, and is false as well if the
        // program could not be started.
        QVERIFY(generator.waitForFinished(120000));
        QCOMPARE(generator.exitCode(), 0);
    };
    run();
    QVERIFY(tevorin::readFile(list.toLocal8Bit().constData()) == m_listBytes);
    QVERIFY(tevorin::readFile(conc.toLocal8Bit().constData()) == m_concBytes);

    // An unchanged result is not written again, so the build redoes nothing:
    // the files keep a time from long before, which a writing would replace.
    const QDateTime longAgo = QDateTime::fromSecsSinceEpoch(978307200);
    for (const QString &path : {list, conc}) {
        QFile file(path);
        // setFileTime works only on an open file; opening it for reading leaves the contents as
        // they are.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    run();
    // The time is in whole seconds, so a file system that stores no fractions still gives back an
    // equal value.
    QCOMPARE(QFileInfo(list).lastModified(), longAgo);
    QCOMPARE(QFileInfo(conc).lastModified(), longAgo);
#endif
}

void TestDataPair::generatedTextLooksLikeKhmer()
{
#ifndef TEVORIN_DATA_GENERATED
    QSKIP("the build embeds a pair of its own");
#else
    // Every Khmer word is made of syllables: a consonant, optionally a
    // subscript consonant or a register sign, optionally a dependent vowel,
    // optionally a sign; or an independent vowel. Hyphens join parts.
    const auto consonant = [](char16_t c) { return c >= 0x1780 && c <= 0x17A2; };
    const auto independent = [](char16_t c) { return c >= 0x17A3 && c <= 0x17B3; };
    const auto vowel = [](char16_t c) { return c >= 0x17B6 && c <= 0x17C5; };
    const auto sign = [](char16_t c) { return c >= 0x17C6 && c <= 0x17D0; };
    for (std::string_view w : m_words) {
        if (isNumeral(w))
            continue;
        const QString word = QString::fromUtf8(w.data(), static_cast<qsizetype>(w.size()));
        // Each round takes one syllable and leaves i on the start of the next. In ក្រ the ក is
        // followed by U+17D2 and រ, taken together as a subscript; in កូន the vowel goes with ក,
        // and ន starts a new round.
        for (qsizetype i = 0; i < word.size();) {
            const char16_t c = word[i++].unicode();
            if (c == u'-' || independent(c))
                continue;
            // The optional parts are used up below in their fixed order, so a vowel or sign that
            // is out of place or doubled turns up here as the start of a syllable and fails.
            QVERIFY2(consonant(c), w.data());
            // The bound is on i + 1 because a subscript is two characters, and the second is
            // looked at before either is taken.
            if (i + 1 < word.size() && word[i] == QChar(0x17D2) && consonant(word[i + 1].unicode()))
                i += 2;
            else if (i < word.size() && (word[i] == QChar(0x17C9) || word[i] == QChar(0x17CA)))
                ++i;
            if (i < word.size() && vowel(word[i].unicode()))
                ++i;
            if (i < word.size() && sign(word[i].unicode()))
                ++i;
        }
    }

    // Excerpts are Khmer running text with the joiners and spaces in their
    // places, and only the punctuation of the format.
    const QString allowed = QStringLiteral("\u200B\u200D\u00A0 ()«»—-:.");
    std::map<QString, int> seen;
    for (std::size_t i = 0; i < m_conc.size(); ++i) {
        const std::string_view line = m_conc[i];
        if (beginsWith(line, kHeaderMark))
            continue;
        // The excerpt is what follows the last tab. In a line without a tab rfind gives npos, npos
        // + 1 wraps to 0, and the whole line is checked.
        const std::string_view context = line.substr(line.rfind('\t') + 1);
        const QString text = QString::fromUtf8(context.data(), static_cast<qsizetype>(context.size()));
        for (QChar c : text) {
            if (!(c.unicode() >= 0x1780 && c.unicode() <= 0x17FF) && !allowed.contains(c))
                QFAIL(qPrintable(QStringLiteral("line %1 holds U+%2").arg(i + 1).arg(c.unicode(), 4, 16, QChar('0'))));
        }
        // Counts lines and not occurrences, as contains adds at most 1 for a line.
        for (const QString &mark : {QStringLiteral("\u200B"), QStringLiteral(" "), QStringLiteral("\u00A0។"),
                                    QStringLiteral("\u200Dៗ"), QStringLiteral("«\u200D")})
            seen[mark] += text.contains(mark);
    }
    // The += makes a key even when it adds 0, so all five are there once a body line was read.
    // With none the map would be empty and the loop below would check nothing.
    QCOMPARE(seen.size(), std::size_t(5));
    for (const auto &[mark, lines] : seen)
        QVERIFY2(lines > 1000, qPrintable(mark));
#endif
}

QTEST_APPLESS_MAIN(TestDataPair)
#include "tst_datapair.moc"
