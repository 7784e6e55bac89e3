// The concordance builder: the dictionary order, the spelling folds, whole
// builds from small USFM texts against their List and Conc written out by
// hand, and the command line's errors.

#include "builder.h"
#include "format.h"
#include "bytelists.h"
#include "bytestring.h"
#include "filebytes.h"
#include "concordanceformat.h"
#include "khmerorder.h"
#include "occurrences.h"
#include "textruns.h"
#include "usfmbible.h"
#include "zipfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

using testsupport::joinLines;
using testsupport::repeated;
using testsupport::writeFile;

// QFETCH and addColumn pass these two types through QVariant, which needs them registered. The
// macro must be used outside any namespace, so it comes before the unnamed one.
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::string)

namespace {

// A one-chapter book of Genesis with the given verses, "\v 1 …" lines.
std::string genesis(const std::string &verses)
{
    return "\\id GEN\n\\c 1\n\\p\n" + verses;
}

// Verses 1 to `count`, each of them `text`.
std::string verses(int count, const std::string &text)
{
    // Each verse gets its own line; a count of 0 gives an empty string. The row for a word too
    // common to count calls it with 100.
    std::string usfm;
    for (int v = 1; v <= count; ++v)
        usfm += "\\v " + std::to_string(v) + " " + text + "\n";
    return usfm;
}

// The summary's line for a book that lacks its chapters `first` to `last`.
std::string cut(const char *book, int first, int last)
{
    // The range is the one absent from the test's own text: a Genesis with chapter 1 alone expects
    // cut("GEN", 2, 50), a 1 John with chapter 5 alone cut("1JN", 1, 4). The dash is U+2013, not a
    // hyphen.
    return std::string(book) + ": chapters " + std::to_string(first) + "\u2013" + std::to_string(last) + " missing\n";
}

// k colons separated by spaces.
std::string colons(int k)
{
    // The first colon is written whatever k is, so k has to be at least 1. The result is 2k - 1
    // characters wide: 3 gives ": : :", 5 wide.
    return ":" + repeated(" :", k - 1);
}

// Copies the bytes, so the result may outlive the view. The length is passed along because a
// string_view need not end in a null byte.
QByteArray bytes(std::string_view s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Gives the texts the names "1.usfm", "2.usfm" and so on by their place in the vector, so a fault
// that names its file points at the text meant.
std::vector<tevorin::SourceFile> numbered(const std::vector<std::string> &texts)
{
    std::vector<tevorin::SourceFile> sources;
    for (const std::string &text : texts)
        sources.push_back({std::to_string(sources.size() + 1) + ".usfm", text});
    return sources;
}

// The defaults describe a run that gave no result: -1 is none of the exit codes the tests expect
// (0, 1 and 2), so comparing the code fails without a further check.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The tool runs with `folder` as its working directory. The tests can therefore pass bare file
// names, and the messages they compare hold those names and not the changing path of a temporary
// folder.
ToolRun runTool(const QString &folder, const QStringList &arguments,
                const QString &program = QStringLiteral(CONCORDANCE_BUILD))
{
    // If the tool still runs when this function returns, the destructor of QProcess kills it, so a
    // hanging run does not outlive its test.
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.start(program, arguments);
    ToolRun run;
    // Also taken when the program cannot be started, since waitForFinished then returns false. A
    // crash ends in time but not normally, hence the second condition.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        return run;
    // Read after the end of the process, when QProcess has buffered both channels in full. They
    // are kept apart, so a test can require one of them to be empty.
    run.exitCode = tool.exitCode();
    run.out = tool.readAllStandardOutput();
    run.err = tool.readAllStandardError();
    return run;
}

} // namespace

// Qt Test runs the private slots one after another, once for each row of the slot of the same name
// ending in _data, where there is one. The class has no members: what a test needs it builds
// itself or gets from the helpers above, so no test depends on another having run.
class TestConcordanceBuild : public QObject {
    Q_OBJECT
private slots:
    void dictionaryOrder_data();
    void dictionaryOrder();
    void wordListOrder_data();
    void wordListOrder();
    void buildsThePair_data();
    void buildsThePair();
    // Qt Test finds a data slot by its name, so it works although its test is declared further
    // down.
    void toolWritesThePairAndItsSummary_data();
    void everyOtherBookWithoutSeparatorsGivesTheSamePair();
    void runsWithoutSeparatorsAreSplit_data();
    void runsWithoutSeparatorsAreSplit();
    void unitsWithAnExcludedWordInFront_data();
    void unitsWithAnExcludedWordInFront();
    void excerptRule_data();
    void excerptRule();
    void everyOccurrenceOfTheFullSizeBibleHasItsLine();
    void buildsTheVerseTexts();
    void toolWritesThePairAndItsSummary();
    void toolWritesTheVerseTextsWhenAsked();
    void toolErrorsWriteNothing_data();
    void toolErrorsWriteNothing();
    void toolUsage();
    void toolNamesItselfAsInstalled();
    void fullSizeBibleBuilds();
};

// Each row gives two words, the one that sorts first on the left. Most rows set one rule against
// another, so a change to the order should show which rule it touched by the name of the row that
// fails.
void TestConcordanceBuild::dictionaryOrder_data()
{
    QTest::addColumn<QByteArray>("earlier");
    QTest::addColumn<QByteArray>("later");
    // The arguments are UTF-8 literals. QByteArray columns carry them unchanged to the test, which
    // turns them into std::string for the comparison.
    const auto pair = [](const char *name, const char *earlier, const char *later) {
        QTest::newRow(name) << QByteArray(earlier) << QByteArray(later);
    };
    pair("the single letter first", "ក", "កក");
    pair("a consonant before a vowel", "កក", "កា");
    // Signs are left aside at first. Then ម is followed by the consonant ត in one word and by a
    // vowel in the other, and the consonant comes first.
    pair("a consonant before a vowel, whatever the signs", "ម៉ត់", "មា");
    pair("vowels in their order", "កា", "កិ");
    pair("ៀ before េ", "កៀ", "កេ");
    // ុំ counts as one vowel that follows all the single ones. By code points the result would be
    // the reverse, as ុ (U+17BB) comes before ៅ (U+17C5).
    pair("a vowel before a composite vowel", "កៅ", "កុំ");
    pair("ុំ before ំ", "កុំ", "កំ");
    // Another pair that plain code points would turn round: ា (U+17B6) is lower than ំ (U+17C6),
    // yet ាំ, taken as one vowel, comes later.
    pair("ំ before ាំ", "កំ", "កាំ");
    pair("ាំ before ះ", "កាំ", "កះ");
    pair("a composite vowel before a subscript", "កះ", "ក្ក");
    pair("a vowel before a subscript", "កៅ", "ក្ក");
    pair("subscripts in alphabet order", "ក្ក", "ក្ខ");
    pair("position by position", "ក្រា", "ក្រិ");
    pair("the shorter word first", "ក្រ", "ក្រក");
    // The hyphen closes the first part, and a closed part comes before one that goes on with
    // another letter. The next row adds that the bare first part comes before the compound.
    pair("the end of a compound's part before a letter", "អែល-បេត", "អែលក");
    pair("a compound after its first part", "អែល", "អែល-បេត");
    pair("no sign before a sign", "ក", "ក់");
    // Without its sign ក់ is just ក, a shorter word than កក, so the sign is never reached.
    // Comparing code points would put កក first, since ់ is higher than ក.
    pair("a sign decides only between equal words", "ក់", "កក");
    // Both are កក without their signs, so the signs decide, from the front: the first ក is bare in
    // កក់ and signed in ក់ក, and bare comes first.
    pair("the first unit whose signs differ", "កក់", "ក់ក");
    pair("signs in their order", "ក់", "ក៉");
    // ប៉ is treated as a letter of its own that follows all of ប, subscripts and vowels included.
    // This differs from the sign rule above, where ៉ would matter only between words otherwise
    // equal.
    pair("ប and its subscripts before ប៉", "ប្រ", "ប៉ា");
    pair("ប with a vowel before ប៉", "បៅ", "ប៉");
    pair("ប៉ before ប៊", "ប៉ោ", "ប៊ា");
    pair("ប៊ before ផ", "ប៊ី", "ផ");
    // The separate letter holds at any position, not just at the start: the second letters ប and
    // ប៉ decide before the vowels and the final sign are looked at.
    pair("ប៉ inside a word after ប", "កបាល", "កប៉ាល់");
    // These three rows enclose ឧ from both sides: it sorts as if written អុ, so it falls between
    // អា and អូ, inside the words in អ and before those in ឥ.
    pair("ឧ where អុ sorts, after អា", "អា", "ឧបមា");
    pair("ឧ where អុ sorts, before អូ", "ឧបមា", "អូ");
    pair("ឧ among the អ words, before ឥ", "ឧបមា", "ឥត");
    pair("groups: ហ before ឡ", "ហ", "ឡ");
    pair("groups: អ before ឥ", "អ្នក", "ឥឡូវ");
    pair("groups: ឥ before ឩ", "ឥឡូវ", "ឩ");
    pair("groups: ឩ before ឪ", "ឩ", "ឪពុក");
    pair("groups: ឪ before ឰ", "ឪពុក", "ឰ");
    pair("groups: ឰ before ឱ", "ឰ", "ឱស");
    // From here the groups leave the order of code points: ឮ (U+17AE) and ឫ (U+17AB) follow ឱ
    // (U+17B1), and ឮ comes before ឫ.
    pair("groups: ឱ before ឮ", "ឱស", "ឮ");
    pair("groups: ឮ before ឫ", "ឮ", "ឫស្សី");
}

void TestConcordanceBuild::dictionaryOrder()
{
    QFETCH(QByteArray, earlier);
    QFETCH(QByteArray, later);
    // The order has to hold one way, fail the other way and fail for a word against itself. A
    // comparison that broke any of the three would not be the strict order that sorting needs.
    QVERIFY(tevorin::dictionaryLess(earlier.toStdString(), later.toStdString()));
    QVERIFY(!tevorin::dictionaryLess(later.toStdString(), earlier.toStdString()));
    QVERIFY(!tevorin::dictionaryLess(earlier.toStdString(), earlier.toStdString()));
}

// Whole lists, because the place of some words depends on which others are listed and so cannot be
// shown by a pair of words.
void TestConcordanceBuild::wordListOrder_data()
{
    QTest::addColumn<std::vector<std::string>>("words");
    QTest::addColumn<std::vector<std::string>>("ordered");
    // By their digits ១០ would come before ២; by value the numerals run 1, 2, 10, 7337. The word
    // follows all of them.
    QTest::newRow("numerals by value, then the words") << std::vector<std::string>{"ក", "១០", "២", "៧៣៣៧", "១"}
                                                       << std::vector<std::string>{"១", "២", "១០", "៧៣៣៧", "ក"};
    // The words in អ enclose ឧទក here: it stands between អា and អូ, the same place the comparison
    // of two words gives it.
    QTest::newRow("ឧ among the អ words") << std::vector<std::string>{"អូ", "ឧទក", "ឥឡូវ", "អា"}
                                         << std::vector<std::string>{"អា", "ឧទក", "អូ", "ឥឡូវ"};
    // The one word in អ, អូ, would come after ឧទក, so there is none for ឧទក to follow. It then
    // goes to the group of its own letter, between ឥ and ឩ. Comparing the two words alone puts ឧ
    // before អូ, so a plain sort with dictionaryLess would not give this list.
    QTest::newRow("ឧ before every អ word stays in its group") << std::vector<std::string>{"ឩ", "អូ", "ឥឡូវ", "ឧទក", "ហ"}
                                                              << std::vector<std::string>{"ហ", "អូ", "ឥឡូវ", "ឧទក", "ឩ"};
    // Without words in អ the group of ឧ keeps its own place, here before ឱ.
    QTest::newRow("ឧ with no អ word") << std::vector<std::string>{"ឱស", "ឧទក"} << std::vector<std::string>{"ឧទក", "ឱស"};
}

void TestConcordanceBuild::wordListOrder()
{
    QFETCH(std::vector<std::string>, words);
    QFETCH(std::vector<std::string>, ordered);
    // Sorts in place. The vector is the local copy that QFETCH made, so the row's data stay as
    // they were.
    tevorin::sortWordList(words);
    QCOMPARE(testsupport::byteArrays(words), testsupport::byteArrays(ordered));
}

// In the expected Conc a "#" line gives a word and its count, and body lines follow with five
// fields parted by tabs: book, chapter, colon, verse, context. Within an entry, fields equal to
// those of the line before are left empty: a new chapter of the same book starts with one tab, a
// line in the same chapter with three. The verse is always written. In the context the word's
// first letter and a full stop stand for the word.
void TestConcordanceBuild::buildsThePair_data()
{
    QTest::addColumn<std::vector<std::string>>("usfm");
    QTest::addColumn<std::vector<std::string>>("moreExcluded");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("conc");
    QTest::addColumn<QByteArray>("summary");
    // Lists and contexts are given line by line and joined here, so the rows need no line ends.
    // Words for moreExcluded come last, since one row alone has any.
    const auto row = [](const char *name, const std::vector<std::string> &usfm, const std::vector<std::string> &list,
                        const std::vector<std::string> &conc, const std::string &summary,
                        const std::vector<std::string> &moreExcluded = {}) {
        QTest::newRow(name) << usfm << moreExcluded << bytes(joinLines(list)) << bytes(joinLines(conc))
                            << bytes(summary);
    };
    // The end of the summary's first line when nothing was skipped. Rows with other counts spell
    // that part out in full.
    const std::string none = "; skipped 0 tokens outside verses, 0 non-word runs, 0 occurrences without room for a "
                             "context\n";

    // ស also begins សត្វ, yet its entry has one line: whole words are indexed, not beginnings. The
    // compound with a hyphen is one word, and its marker is ភ., from its first part.
    row("prefix words and a compound", {genesis("\\v 1 ស" ZW "សត្វ" ZW "ភ្នំ-ពេជ្រ\n")}, {"ភ្នំ-ពេជ្រ", "ស", "សត្វ"},
        {
            "#ភ្នំ-ពេជ្រ" SEP "១",
            "លោក\t១\t:\t១\tស" ZW "សត្វ" ZW " ភ.",
            "#ស" SEP "១",
            "លោក\t១\t:\t១\tស. " ZW "សត្វ" ZW "ភ្នំ-ពេជ្រ",
            "#សត្វ" SEP "១",
            "លោក\t១\t:\t១\tស" ZW " ស. " ZW "ភ្នំ-ពេជ្រ",
        },
        "1 book, 1 verse, 3 words (0 excluded), 3 listed, 3 body lines" + none + cut("GEN", 2, 50));

    // The list takes ២ and ១០, by value. ០៥, with a leading zero, and ១២៣៤៥, with five digits, are
    // the 2 non-word runs of the summary; they get no entry but stay in the contexts.
    row("numerals", {genesis("\\v 1 ១០" ZW "ឆ្នាំ ២" ZW "ថ្ងៃ ០៥ ១២៣៤៥\n")}, {"២", "១០", "ឆ្នាំ", "ថ្ងៃ"},
        {
            "#២" SEP "១",
            "លោក\t១\t:\t១\t១០" ZW "ឆ្នាំ" NB "២. " ZW "ថ្ងៃ ០៥ ១២៣៤៥",
            "#១០" SEP "១",
            "លោក\t១\t:\t១\t១. " ZW "ឆ្នាំ ២" ZW "ថ្ងៃ ០៥ ១២៣៤៥",
            "#ឆ្នាំ" SEP "១",
            "លោក\t១\t:\t១\t១០" ZW " ឆ." NB "២" ZW "ថ្ងៃ ០៥ ១២៣៤៥",
            "#ថ្ងៃ" SEP "១",
            "លោក\t១\t:\t១\t១០" ZW "ឆ្នាំ ២" ZW " ថ." NB "០៥ ១២៣៤៥",
        },
        "1 book, 1 verse, 4 words (0 excluded), 4 listed, 4 body lines; skipped 0 tokens outside verses, 2 non-word "
        "runs, 0 occurrences without room for a context\n"
            + cut("GEN", 2, 50));

    // Two occurrences in one verse give two lines, the second with the verse repeated and the rest
    // of the reference empty. The marker has no space on the side where the text begins or ends.
    row("a word twice in a verse, markers at both ends", {genesis("\\v 1 ទឹក" ZW "ហូរ" ZW "ទឹក\n")}, {"ទឹក", "ហូរ"},
        {
            "#ទឹក" SEP "២",
            "លោក\t១\t:\t១\tទ. " ZW "ហូរ" ZW "ទឹក",
            "\t\t\t១\tទឹក" ZW "ហូរ" ZW " ទ.",
            "#ហូរ" SEP "១",
            "លោក\t១\t:\t១\tទឹក" ZW " ហ. " ZW "ទឹក",
        },
        "1 book, 1 verse, 3 words (0 excluded), 2 listed, 3 body lines" + none + cut("GEN", 2, 50));

    // Beside U+200B the marker gets a plain space and the separator stays. Where the text has a
    // plain space, a no-break space replaces it, and between the marker and a punctuation mark one
    // is put in. In the last verse the text's own "~" stays as a no-break space, with a plain
    // space added before it.
    row("the space beside the marker", {genesis("\\v 1 ថ្ម ឈើ\n\\v 2 ឈើ" ZJ "«ព្រៃ»\n\\v 3 ភ្លៀង~។\n")},
        {"ឈើ", "ថ្ម", "ព្រៃ", "ភ្លៀង"},
        {
            "#ឈើ" SEP "២",
            "លោក\t១\t:\t១\tថ្ម" NB "ឈ.",
            "\t\t\t២\tឈ. " ZJ "«ព្រៃ»",
            "#ថ្ម" SEP "១",
            "លោក\t១\t:\t១\tថ." NB "ឈើ",
            "#ព្រៃ" SEP "១",
            "លោក\t១\t:\t២\tឈើ" ZJ "«" NB "ព." NB "»",
            "#ភ្លៀង" SEP "១",
            "លោក\t១\t:\t៣\tភ. " NB "។",
        },
        "1 book, 3 verses, 5 words (0 excluded), 4 listed, 5 body lines" + none + cut("GEN", 2, 50));

    // The Psalms come first in the input but last in each entry, so the order is that of the books
    // and not of the files. The heading's reference has ច. in place of a verse number. Its 2 words
    // are among the 12, but it is not one of the 5 verses.
    row("a psalm's heading, books and chapters",
        {"\\id PSA\n\\c 1\n\\d ចម្រៀង" ZW "ពន្លឺ\n\\q1\n\\v 1 ពន្លឺ" ZW "ថ្មី\n\\c 2\n\\q1\n\\v 3 ពន្លឺ" ZW "ចាស់\n",
         "\\id GEN\n\\c 1\n\\p\n\\v 1 ពន្លឺ" ZW "ធំ\n\\v 2 ពន្លឺ" ZW "តូច\n\\c 2\n\\p\n\\v 1 ពន្លឺ" ZW "ល្អ\n"},
        {"ចម្រៀង", "ចាស់", "តូច", "ថ្មី", "ធំ", "ពន្លឺ", "ល្អ"},
        {
            "#ចម្រៀង" SEP "១",
            "ទំនុក\t១\t:\tច.\tច. " ZW "ពន្លឺ",
            "#ចាស់" SEP "១",
            "ទំនុក\t២\t:\t៣\tពន្លឺ" ZW " ច.",
            "#តូច" SEP "១",
            "លោក\t១\t:\t២\tពន្លឺ" ZW " ត.",
            "#ថ្មី" SEP "១",
            "ទំនុក\t១\t:\t១\tពន្លឺ" ZW " ថ.",
            "#ធំ" SEP "១",
            "លោក\t១\t:\t១\tពន្លឺ" ZW " ធ.",
            "#ពន្លឺ" SEP "៦",
            "លោក\t១\t:\t១\tព. " ZW "ធំ",
            "\t\t\t២\tព. " ZW "តូច",
            "\t២\t:\t១\tព. " ZW "ល្អ",
            "ទំនុក\t១\t:\tច.\tចម្រៀង" ZW " ព.",
            "\t\t\t១\tព. " ZW "ថ្មី",
            "\t២\t:\t៣\tព. " ZW "ចាស់",
            "#ល្អ" SEP "១",
            "លោក\t២\t:\t១\tពន្លឺ" ZW " ល.",
        },
        "2 books, 5 verses, 12 words (0 excluded), 7 listed, 12 body lines" + none + cut("GEN", 3, 50)
            + cut("PSA", 3, 150));

    // The 9 tokens outside verses are two on the \id line, one each after \h, \mt1, \d, \s1 and
    // \p, and one in each of the two notes. \d counts as a heading in the Psalms but not here. The
    // skipped book TOB adds nothing to the count. \nd and the unknown \zx lose their markers and
    // keep their text.
    row("notes, titles and other books left out",
        {"\\id MAT ការ" ZW "សាកល្បង\n\\h ម៉ាថាយ\n\\mt1 ដំណឹង\n\\c 1\n\\d ឆ្ងាយ\n\\s1 ក្បាល\n\\p ស្លឹក\n"
         "\\v 1 ស្លឹក\\f + \\fr 1:1 \\ft ឈើ\\f*" ZW "ជ្រុះ\\x - \\xo 1:1 \\xt ភ្នំ\\x* \\nd ស\\nd* \\zx ខៀវ\\zx*\n",
         "\\id TOB\n\\c 1\n\\p\n\\v 1 ថ្មី\n"},
        {"ខៀវ", "ជ្រុះ", "ស", "ស្លឹក"},
        {
            "#ខៀវ" SEP "១",
            "ម៉ាថ\t១\t:\t១\tស្លឹក" ZW "ជ្រុះ ស" NB "ខ.",
            "#ជ្រុះ" SEP "១",
            "ម៉ាថ\t១\t:\t១\tស្លឹក" ZW " ជ." NB "ស ខៀវ",
            "#ស" SEP "១",
            "ម៉ាថ\t១\t:\t១\tស្លឹក" ZW "ជ្រុះ" NB "ស." NB "ខៀវ",
            "#ស្លឹក" SEP "១",
            "ម៉ាថ\t១\t:\t១\tស. " ZW "ជ្រុះ ស ខៀវ",
        },
        "1 book, 1 verse, 4 words (0 excluded), 4 listed, 4 body lines; skipped 9 tokens outside verses, 0 non-word "
        "runs, 0 occurrences without room for a context\nbooks skipped: TOB\nunknown markers, their text kept: \\zx\n"
            + cut("MAT", 2, 28));

    // Five of the seven words are excluded without being passed in, which leaves ទឹក and ភ្នំ.
    // យា៉ង has its vowel written before the sign and is still recognised.
    const std::string withExcluded = genesis("\\v 1 ទឹក" ZW "នៅ" ZW "លើ" ZW "សេចក្តី" ZW "ឱ្យ" ZW "យា៉ង" ZW "ភ្នំ\n");
    // Excluded words have no entry, but they are part of the contexts and stay there in the
    // spelling of the text.
    row("excluded words, however spelt", {withExcluded}, {"ទឹក", "ភ្នំ"},
        {
            "#ទឹក" SEP "១",
            "លោក\t១\t:\t១\tទ. " ZW "នៅ" ZW "លើ" ZW "សេចក្តី" ZW "ឱ្យ" ZW "យា៉ង" ZW "ភ្នំ",
            "#ភ្នំ" SEP "១",
            "លោក\t១\t:\t១\tទឹក" ZW "នៅ" ZW "លើ" ZW "សេចក្តី" ZW "ឱ្យ" ZW "យា៉ង" ZW " ភ.",
        },
        "1 book, 1 verse, 7 words (5 excluded), 2 listed, 2 body lines" + none + cut("GEN", 2, 50));
    // The same text with ភ្នំ passed as a further word: excluded goes from 5 to 6, listed from 2
    // to 1, and ភ្នំ still ends the context of ទឹក.
    row("more excluded words", {withExcluded}, {"ទឹក"},
        {
            "#ទឹក" SEP "១",
            "លោក\t១\t:\t១\tទ. " ZW "នៅ" ZW "លើ" ZW "សេចក្តី" ZW "ឱ្យ" ZW "យា៉ង" ZW "ភ្នំ",
        },
        "1 book, 1 verse, 7 words (6 excluded), 1 listed, 1 body line" + none + cut("GEN", 2, 50), {"ភ្នំ"});

    // The range 1-2 is indexed under 1. The parts 3a and 3b become one verse with a space between
    // them, so each of their words has the other in its context, and the summary counts 2 verses.
    row("a verse range and a verse in parts", {genesis("\\v 1-2 ត្រី" ZW "ហែល\n\\v 3a ទន្លេ\n\\v 3b ត្រី\n")},
        {"ត្រី", "ទន្លេ", "ហែល"},
        {
            "#ត្រី" SEP "២",
            "លោក\t១\t:\t១\tត. " ZW "ហែល",
            "\t\t\t៣\tទន្លេ" NB "ត.",
            "#ទន្លេ" SEP "១",
            "លោក\t១\t:\t៣\tទ." NB "ត្រី",
            "#ហែល" SEP "១",
            "លោក\t១\t:\t១\tត្រី" ZW " ហ.",
        },
        "1 book, 2 verses, 4 words (0 excluded), 3 listed, 4 body lines" + none + cut("GEN", 2, 50));

    // Up to the stop and no further; ស្រូវ, between the verse's start and
    // "#", has nothing to stand with.
    row("what a context may not hold cuts it short",
        {genesis("\\v 1 ស្រូវ#" ZW "ផ្កា" ZW "ក្រហម" ZW "ល្អ." ZW "ខៀវ" ZW "ធំ\n")}, {"ក្រហម", "ខៀវ", "ធំ", "ផ្កា", "ល្អ"},
        {
            "#ក្រហម" SEP "១",
            "លោក\t១\t:\t១\tផ្កា" ZW " ក. " ZW "ល្អ",
            "#ខៀវ" SEP "១",
            "លោក\t១\t:\t១\tខ. " ZW "ធំ",
            "#ធំ" SEP "១",
            "លោក\t១\t:\t១\tខៀវ" ZW " ធ.",
            "#ផ្កា" SEP "១",
            "លោក\t១\t:\t១\tផ. " ZW "ក្រហម" ZW "ល្អ",
            "#ល្អ" SEP "១",
            "លោក\t១\t:\t១\tផ្កា" ZW "ក្រហម" ZW " ល.",
        },
        "1 book, 1 verse, 6 words (0 excluded), 5 listed, 5 body lines; skipped 0 tokens outside verses, 0 non-word "
        "runs, 1 occurrence without room for a context\n"
            + cut("GEN", 2, 50));

    // ទឹក with 15 excluded words on either side and no space anywhere, so a phrase ends only where
    // the verse does, too far off to matter. It is used in two books; the two copies give 60 of
    // the 66 words.
    const std::string manyNo = repeated("នៅ" ZW, 15) + "ទឹក" + repeated(ZW "នៅ", 15);
    // A width of 30, the marker's 2 included and U+200B counting none: 14 a
    // side, or 28 on one less what the other has; the nearest end of a
    // phrase, of a word where no phrase ends, the nearer of two alike. Each
    // " :" is 2 wide, ទឹក 3, ដី 2, the space beside the marker 1.
    // - ដី in verse 1, the verse's last word: 28 before it, 1 + ទឹក + 2
    //   a colon = 28 at 12 colons.
    // - ដី in verse 2: 14 each side; before it 4 + 2 x 5 colons, after it
    //   2 x 7 colons.
    // - ទឹក in verse 1: after it 1 + ដី = 3, so 25 before it: 2 x 12 colons
    //   and 2 x 13 are alike, 12 the nearer.
    // - ទឹក in verse 2: before it 2 x 7 colons; after it 3 + 2 x 5 (13) and
    //   3 + 2 x 6 (15) alike, 5 the nearer.
    // - ទឹក among the excluded នៅ, 2 wide, in verse 3 and 1 John 5:21: a
    //   word's end, 3 further, either side: 1 + 2 x 6 = 13 and 1 + 2 x 7 =
    //   15 alike, 6 words the nearer.
    row("the excerpt's aim, on both sides or on one",
        {genesis("\\v 1 " + colons(30) + " ទឹក" ZW "ដី\n\\v 2 " + colons(30) + " ទឹក" ZW "ដី" + repeated(" :", 20)
                 + "\n\\v 3 " + manyNo + "\n"),
         "\\id 1JN\n\\c 5\n\\p\n\\v 21 " + manyNo + "\n"},
        {"ដី", "ទឹក"},
        {
            "#ដី" SEP "២",
            "លោក\t១\t:\t១\t" + colons(12) + " ទឹក" ZW " ដ.",
            "\t\t\t២\t" + colons(5) + " ទឹក" ZW " ដ." NB + colons(7),
            "#ទឹក" SEP "៤",
            "លោក\t១\t:\t១\t" + colons(12) + NB "ទ. " ZW "ដី",
            "\t\t\t២\t" + colons(7) + NB "ទ. " ZW "ដី" + repeated(" :", 5),
            "\t\t\t៣\t" + repeated("នៅ" ZW, 6) + " ទ. " + repeated(ZW "នៅ", 6),
            "១យ៉ូន\t៥\t:\t២១\t" + repeated("នៅ" ZW, 6) + " ទ. " + repeated(ZW "នៅ", 6),
        },
        "2 books, 4 verses, 66 words (60 excluded), 2 listed, 6 body lines" + none + cut("GEN", 2, 50)
            + cut("1JN", 1, 4));

    // Two hyphens part ស្លឹក--ឈើ into two words, where a single one would join them. With the
    // first ឈើ that makes 3 words; the remaining 4 runs are counted as non-word and stay in the
    // contexts.
    row("runs that are no word",
        {genesis("\\v 1 ឈើ" ZW "ឯណា" ZW "ក-ខ-គ-ឃ" ZW "ទឹកភ្នំផ្កាឈើស្លឹកព្រៃដី" ZW "០" ZW "ស្លឹក--ឈើ\n")}, {"ឈើ", "ស្លឹក"},
        {
            "#ឈើ" SEP "២",
            "លោក\t១\t:\t១\tឈ. " ZW "ឯណា" ZW "ក-ខ-គ-ឃ" ZW "ទឹកភ្នំផ្កាឈើស្លឹកព្រៃដី",
            "\t\t\t១\tទឹកភ្នំផ្កាឈើស្លឹកព្រៃដី" ZW "០" ZW "ស្លឹក--" NB "ឈ.",
            "#ស្លឹក" SEP "១",
            "លោក\t១\t:\t១\tទឹកភ្នំផ្កាឈើស្លឹកព្រៃដី" ZW "០" ZW " ស." NB "--ឈើ",
        },
        "1 book, 1 verse, 3 words (0 excluded), 2 listed, 3 body lines; skipped 0 tokens outside verses, 4 non-word "
        "runs, 0 occurrences without room for a context\n"
            + cut("GEN", 2, 50));

    // 100 verses of 100 words and one more in verse 101 make 10001 occurrences. The word gets no
    // entry and is named in the summary instead, its occurrences counted with the excluded ones.
    // It still stands in the context of ដី.
    row("a word too common for a count left out and named",
        {genesis(verses(100, repeated("ទឹក" ZW, 99) + "ទឹក") + "\\v 101 ដី" ZW "ទឹក\n")}, {"ដី"},
        {
            "#ដី" SEP "១",
            "លោក\t១\t:\t១០១\tដ. " ZW "ទឹក",
        },
        "1 book, 101 verses, 10002 words (10001 excluded), 1 listed, 1 body line" + none
            + "left out, more occurrences than a count holds: ទឹក (10001)\n" + cut("GEN", 2, 50));

    // The word without an entry, អក, must not decide where ឧក goes.
    row("a ឧ word after a អ word without an entry", {"\\id MAT\n\\c 1\n\\p\n\\v 1 អក\n\\v 2 អូបាស" ZW "ឧក" ZW "ឈើ\n"},
        {"ឈើ", "អូបាស", "ឧក"},
        {
            "#ឈើ" SEP "១",
            "ម៉ាថ\t១\t:\t២\tអូបាស" ZW "ឧក" ZW " ឈ.",
            "#អូបាស" SEP "១",
            "ម៉ាថ\t១\t:\t២\tអ. " ZW "ឧក" ZW "ឈើ",
            "#ឧក" SEP "១",
            "ម៉ាថ\t១\t:\t២\tអូបាស" ZW " ឧ. " ZW "ឈើ",
        },
        "1 book, 2 verses, 4 words (0 excluded), 3 listed, 3 body lines; skipped 0 tokens outside verses, 0 non-word "
        "runs, 1 occurrence without room for a context\n"
            + cut("MAT", 2, 28));
    // The same written with spaces alone: ICU's dictionary reads អូបាស as two
    // words.
    row("a ឧ word after a អ word without an entry, no U+200B", {"\\id MAT\n\\c 1\n\\p\n\\v 1 អក\n\\v 2 អូបាស ឧក ឈើ\n"},
        {"ឈើ", "បាស", "អូ", "ឧក"},
        {
            "#ឈើ" SEP "១",
            "ម៉ាថ\t១\t:\t២\tអូបាស ឧក" NB "ឈ.",
            "#បាស" SEP "១",
            "ម៉ាថ\t១\t:\t២\tអូ" NB "ប." NB "ឧក ឈើ",
            "#អូ" SEP "១",
            "ម៉ាថ\t១\t:\t២\tអ." NB "បាស ឧក ឈើ",
            "#ឧក" SEP "១",
            "ម៉ាថ\t១\t:\t២\tអូបាស" NB "ឧ." NB "ឈើ",
        },
        "1 book, 2 verses, 5 words (0 excluded), 4 listed, 4 body lines; skipped 0 tokens outside verses, 0 non-word "
        "runs, 1 occurrence without room for a context\nruns without U+200B split into words: 0 by the text's own "
        "words, 1 with the dictionary\n"
            + cut("MAT", 2, 28));

    // The marker stands for the word indexed, the excluded word in front
    // stays in the context.
    row("a unit of an excluded word and a word", {genesis("\\v 1 ព្រះយេហូវ៉ា" ZW "ដើរ\n\\v 2 យេហូវ៉ា" ZW "ឈរ" ZW "ស្ងៀម\n")},
        {"ឈរ", "ដើរ", "យេហូវ៉ា", "ស្ងៀម"},
        {
            "#ឈរ" SEP "១",
            "លោក\t១\t:\t២\tយេហូវ៉ា" ZW " ឈ. " ZW "ស្ងៀម",
            "#ដើរ" SEP "១",
            "លោក\t១\t:\t១\tព្រះយេហូវ៉ា" ZW " ដ.",
            "#យេហូវ៉ា" SEP "២",
            "លោក\t១\t:\t១\tព្រះ" NB "យ. " ZW "ដើរ",
            "\t\t\t២\tយ. " ZW "ឈរ" ZW "ស្ងៀម",
            "#ស្ងៀម" SEP "១",
            "លោក\t១\t:\t២\tយេហូវ៉ា" ZW "ឈរ" ZW " ស.",
        },
        "1 book, 2 verses, 6 words (1 excluded), 4 listed, 5 body lines" + none
            + "1 unit of an excluded word and more read as the words after it\n" + cut("GEN", 2, 50));

    // Genesis writes ទឹក and ដី apart, so the run ដីទឹក of Exodus is cut into these two without
    // the dictionary. In Exodus nothing stood between them, so a no-break space parts the marker
    // from its neighbour, where Genesis has a plain space and U+200B.
    row("a book without U+200B read with the words of one with it",
        {genesis("\\v 1 ទឹក" ZW "ដី\n"), "\\id EXO\n\\c 1\n\\p\n\\v 1 ដីទឹក\n"}, {"ដី", "ទឹក"},
        {
            "#ដី" SEP "២",
            "លោក\t១\t:\t១\tទឹក" ZW " ដ.",
            "និក្ខ\t១\t:\t១\tដ." NB "ទឹក",
            "#ទឹក" SEP "២",
            "លោក\t១\t:\t១\tទ. " ZW "ដី",
            "និក្ខ\t១\t:\t១\tដី" NB "ទ.",
        },
        "2 books, 2 verses, 4 words (0 excluded), 2 listed, 4 body lines" + none
            + "runs without U+200B split into words: 1 by the text's own words, 0 with the dictionary\n"
            + cut("GEN", 2, 50) + cut("EXO", 2, 40));
}

void TestConcordanceBuild::buildsThePair()
{
    QFETCH(std::vector<std::string>, usfm);
    QFETCH(std::vector<std::string>, moreExcluded);
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, conc);
    QFETCH(QByteArray, summary);
    // Runs the library's two steps directly, without the command line, so a failure here lies in
    // reading or building and not in how the tool handles files.
    const tevorin::BuiltPair pair = tevorin::buildPair(tevorin::readScripture(numbered(usfm)), moreExcluded);
    // Compared line by line first, so a failure points at the first line that differs. The
    // comparisons of the whole bytes further down cover what splitting into lines may leave out.
    QCOMPARE(testsupport::byteArrays(tevorin::splitAt(pair.list, '\n')),
             testsupport::byteArrays(tevorin::splitAt(list.toStdString(), '\n')));
    QCOMPARE(testsupport::byteArrays(tevorin::splitAt(pair.conc, '\n')),
             testsupport::byteArrays(tevorin::splitAt(conc.toStdString(), '\n')));
    QCOMPARE(bytes(pair.list), list);
    QCOMPARE(bytes(pair.conc), conc);
    // The summary comes from the same build as the pair, so a row fixes its counts together with
    // the lines they count.
    QCOMPARE(bytes(tevorin::summaryText(pair.summary)), summary);
}

void TestConcordanceBuild::toolWritesThePairAndItsSummary_data()
{
    // Both rows give the same two books and share one expected result. The capitals of
    // "exodus.SFM" also show that the case of the extension does not matter.
    QTest::addColumn<QStringList>("inputs");
    QTest::newRow("a folder and a file") << QStringList{"bible", "exodus.SFM"};
    QTest::newRow("a zip archive of them") << QStringList{"bible.zip"};
}

namespace {

// A made-up text of four books, its words written apart.
std::vector<std::string> fourBooks()
{
    // Every word of Exodus and Numbers also stands in Genesis or Leviticus. The test below takes
    // the separators out of those two books, and can get the same words back only from the other
    // two. Keep to this when changing the text.
    return {
        genesis("\\v 1 ទឹក" ZW "ហូរ" ZW "ពី" ZW "ភ្នំ\n\\v 2 ព្រះយេហូវ៉ា" ZW "បង្កើត" ZW "ផ្កា" ZW "ព្រៃ\n"
                "\\v 3 យេហូវ៉ា" ZW "ឃើញ" ZW "ថ្ម\n"),
        "\\id EXO\n\\c 1\n\\p\n\\v 1 ត្រី" ZW "ហែល" ZW "ក្នុង" ZW "ទឹក\n\\v 2 ផ្កា" ZW "ព្រៃ ស្លឹក" ZW "ឈើ\n",
        "\\id LEV\n\\c 1\n\\p\n\\v 1 ត្រី" ZW "ហែល ស្លឹក" ZW "ឈើ" ZW "ជ្រុះ\n\\v 2 ក្នុង" ZW "ព្រៃ" ZW "មាន" ZW "ថ្ម\n",
        "\\id NUM\n\\c 1\n\\p\n\\v 1 ព្រះយេហូវ៉ា" ZW "ឃើញ" ZW "ទឹក" ZW "ហូរ\n\\v 2 ថ្ម" ZW "ជ្រុះ" ZW "ពី" ZW "ភ្នំ\n",
    };
}

// A context as it reads: without U+200B, U+00A0 as a space.
QByteArray asRead(std::string_view line)
{
    // Makes a context with separators comparable to one without: "ទ. " followed by U+200B and "ទ."
    // followed by U+00A0 both come out as "ទ. ".
    return QByteArray(line.data(), qsizetype(line.size())).replace(ZW, "").replace(NB, " ");
}

} // namespace

void TestConcordanceBuild::everyOtherBookWithoutSeparatorsGivesTheSamePair()
{
    const std::vector<std::string> books = fourBooks();
    std::vector<std::string> halfApart = books;
    // Takes the separators out of the books at 1 and 3, Exodus and Numbers. Genesis and Leviticus
    // keep theirs and supply the words.
    for (std::size_t i = 1; i < halfApart.size(); i += 2)
        halfApart[i] = QByteArray::fromStdString(halfApart[i]).replace(ZW, "").toStdString();
    // If nothing had been removed, both builds would read the same text and every comparison below
    // would hold without testing anything.
    QVERIFY(halfApart[1] != books[1]);

    // The text as written, against which the next build is measured.
    const tevorin::BuiltPair apart = tevorin::buildPair(tevorin::readScripture(numbered(books)), {});
    const tevorin::BuiltPair read = tevorin::buildPair(tevorin::readScripture(numbered(halfApart)), {});
    QCOMPARE(bytes(read.list), bytes(apart.list));
    // The list is also spelt out. Otherwise the two builds could agree on a list that is wrong in
    // both.
    QCOMPARE(bytes(read.list), bytes(joinLines({"ឃើញ", "ជ្រុះ", "ឈើ", "ត្រី", "ថ្ម", "ទឹក", "បង្កើត", "ផ្កា", "ព្រៃ", "ភ្នំ",
                                                "យេហូវ៉ា", "ស្លឹក", "ហូរ", "ហែល"})));
    // The same lines; a context as it reads, its words run together.
    const std::vector<std::string_view> apartLines = tevorin::splitAt(apart.conc, '\n');
    const std::vector<std::string_view> readLines = tevorin::splitAt(read.conc, '\n');
    // Checked before the loop, which uses one index for both vectors.
    QCOMPARE(readLines.size(), apartLines.size());
    for (std::size_t i = 0; i < readLines.size(); ++i) {
        // Header lines hold no tab; a body line's context follows its last.
        const std::size_t a = apartLines[i].rfind('\t'), r = readLines[i].rfind('\t');
        // On a header rfind gives npos, and substr then takes the whole line, word and count. On a
        // body line this compares the reference. It holds tabs itself, so once it matches, the
        // read line has a tab too and `r` can be used below.
        QCOMPARE(bytes(std::string(readLines[i].substr(0, r))), bytes(std::string(apartLines[i].substr(0, a))));
        if (a != std::string_view::npos)
            QCOMPARE(asRead(readLines[i].substr(r)), asRead(apartLines[i].substr(a)));
    }
    // All four books have chapter 1 alone, so both summaries end with the same four lines.
    const QByteArray fourBooksCut =
        bytes(cut("GEN", 2, 50) + cut("EXO", 2, 40) + cut("LEV", 2, 27) + cut("NUM", 2, 36));
    QCOMPARE(bytes(tevorin::summaryText(apart.summary)),
             QByteArray("4 books, 9 verses, 38 words (7 excluded), 14 listed, 31 body lines; skipped 0 tokens outside "
                        "verses, 0 non-word runs, 0 occurrences without room for a context\n2 units of an excluded "
                        "word and more read as the words after it\n")
                 + fourBooksCut);
    // Differs from the other summary by the line on split runs. The 5 runs are three in Exodus,
    // where a space cuts verse 2 in two, and two in Numbers. The 2 units are the two ព្រះយេហូវ៉ា.
    QCOMPARE(bytes(tevorin::summaryText(read.summary)),
             QByteArray("4 books, 9 verses, 38 words (7 excluded), 14 listed, 31 body lines; skipped 0 tokens outside "
                        "verses, 0 non-word runs, 0 occurrences without room for a context\nruns without U+200B split "
                        "into words: 5 by the text's own words, 0 with the dictionary\n2 units of an excluded word "
                        "and more read as the words after it\n")
                 + fourBooksCut);
}

// The two numbers count runs that were split, not the words they gave. A run left whole counts in
// neither.
void TestConcordanceBuild::runsWithoutSeparatorsAreSplit_data()
{
    QTest::addColumn<std::vector<std::string>>("usfm");
    QTest::addColumn<std::vector<std::string>>("list");
    QTest::addColumn<int>("byOwnWords");
    QTest::addColumn<int>("withDictionary");
    const auto row = [](const char *name, const std::vector<std::string> &usfm, const std::vector<std::string> &list,
                        int byOwnWords,
                        int withDictionary) { QTest::newRow(name) << usfm << list << byOwnWords << withDictionary; };
    // Like genesis() but for Exodus, so a row can put a book without separators beside a Genesis
    // that has them.
    const auto exodus = [](const std::string &verses) { return "\\id EXO\n\\c 1\n\\p\n" + verses; };

    // No other book supplies words, so the dictionary does all the splitting. The spaces make four
    // runs: one in verse 1, two in verse 2, one in verse 3.
    row("common words, by the dictionary",
        {exodus("\\v 1 ខ្ញុំស្រលាញ់ប្រទេសកម្ពុជា\n\\v 2 កុមារលេងបាល់ ស្រីស្អាតណាស់\n\\v 3 ផ្ទះធំ\n")},
        {"កម្ពុជា", "កុមារ", "ណាស់", "ធំ", "បាល់", "ប្រទេស", "ផ្ទះ", "លេង", "ស្រលាញ់", "ស្រី", "ស្អាត"}, 0, 4);
    // ព្រះ and យេហូវ៉ា are known from Genesis, គង្វាលខ្ញុំ is not. A run that needs the dictionary
    // for a part counts as split with the dictionary, and not by the text's own words as well.
    row("the text's own words first, the dictionary for the rest",
        {genesis("\\v 1 ព្រះ" ZW "យេហូវ៉ា" ZW "ឈរ\n"), exodus("\\v 1 ព្រះយេហូវ៉ាគង្វាលខ្ញុំ\n")}, {"គង្វាល", "ឈរ", "យេហូវ៉ា"}, 0, 1);
    // Genesis has both ទឹកដី and its halves, so two words or three could cover ទឹកដីល្អ. Either
    // way the text's own words are enough, and the dictionary count stays 0.
    row("as few words as cover the run", {genesis("\\v 1 ទឹកដី" ZW "ល្អ\n\\v 2 ទឹក" ZW "ដី\n"), exodus("\\v 1 ទឹកដីល្អ\n")},
        {"ដី", "ទឹក", "ទឹកដី", "ល្អ"}, 1, 0);
    // Here the space already parts the run, and ទឹកដី is itself a word that Genesis writes apart.
    // Neither run is cut, hence two zeros.
    row("a run that the text writes apart", {genesis("\\v 1 ទឹកដី" ZW "ល្អ\n\\v 2 ទឹក" ZW "ដី\n"), exodus("\\v 1 ទឹកដី ល្អ\n")},
        {"ដី", "ទឹក", "ទឹកដី", "ល្អ"}, 0, 0);
    // ល្អ, one syllable, gives each word a context.
    row("one word", {exodus("\\v 1 កម្ពុជា ល្អ\n")}, {"កម្ពុជា", "ល្អ"}, 0, 0);
    // The hyphen holds the compound together although the book has no U+200B, and the run does not
    // count as split.
    row("a compound's hyphen", {exodus("\\v 1 ទឹក-ដី ល្អ\n")}, {"ទឹក-ដី", "ល្អ"}, 0, 0);
    // ICU breaks the syllable ក្ក្ក្ក after its second COENG too.
    row("never inside a syllable", {exodus("\\v 1 ធំក្ក្ក្ក ល្អ\n")}, {"ក្ក្ក្ក", "ធំ", "ល្អ"}, 0, 1);
    // One U+200B anywhere marks the book as written apart, so ផ្ទះធំ is taken as a single word
    // although the dictionary could cut it.
    row("a book with U+200B is taken as written", {genesis("\\v 1 ផ្ទះធំ" ZW "ដី\n")}, {"ដី", "ផ្ទះធំ"}, 0, 0);
}

void TestConcordanceBuild::runsWithoutSeparatorsAreSplit()
{
    QFETCH(std::vector<std::string>, usfm);
    QFETCH(std::vector<std::string>, list);
    QFETCH(int, byOwnWords);
    QFETCH(int, withDictionary);
    const tevorin::BuiltPair pair = tevorin::buildPair(tevorin::readScripture(numbered(usfm)), {});
    QCOMPARE(testsupport::byteArrays(tevorin::splitAt(pair.list, '\n')),
             testsupport::byteArrays(tevorin::splitAt(joinLines(list), '\n')));
    // The summary's counters are cast because QCOMPARE wants the same type on both sides and the
    // columns are int.
    QCOMPARE(int(pair.summary.runsSplitByOwnWords), byOwnWords);
    QCOMPARE(int(pair.summary.runsSplitByDictionary), withDictionary);
}

// A unit is an excluded word written together with what follows it. The rows show when it is read
// as its parts: the whole remainder has to consist of words found standing alone in the text, or
// excluded ones.
void TestConcordanceBuild::unitsWithAnExcludedWordInFront_data()
{
    QTest::addColumn<std::string>("usfm");
    QTest::addColumn<bool>("keepUnits");
    QTest::addColumn<std::vector<std::string>>("list");
    QTest::addColumn<int>("unitsSplit");
    const auto row = [](const char *name, const std::string &verses, bool keepUnits,
                        const std::vector<std::string> &list,
                        int unitsSplit) { QTest::newRow(name) << genesis(verses) << keepUnits << list << unitsSplit; };
    // The same two verses for the first two rows, so the flag alone accounts for their different
    // lists. យេហូវ៉ា stands alone in verse 2, which is what allows the split in verse 1.
    const std::string name = "\\v 1 ព្រះយេហូវ៉ា" ZW "ដើរ\n\\v 2 យេហូវ៉ា" ZW "ឈរ\n";

    row("split", name, false, {"ឈរ", "ដើរ", "យេហូវ៉ា"}, 1);
    row("kept with --keep-units", name, true, {"ឈរ", "ដើរ", "ព្រះយេហូវ៉ា", "យេហូវ៉ា"}, 0);
    // Verse 2 has both words of the remainder standing alone, so the unit falls into three. It
    // still counts as one unit.
    row("two words after it", "\\v 1 ព្រះអម្ចាស់យេហូវ៉ា" ZW "ដើរ\n\\v 2 អម្ចាស់" ZW "យេហូវ៉ា\n", false,
        {"ដើរ", "យេហូវ៉ា", "អម្ចាស់"}, 1);
    // វិហារ stands nowhere by itself, so nothing shows that it is a word, and the unit is listed
    // whole.
    row("the rest never stands alone", "\\v 1 ព្រះវិហារ" ZW "ធំ\n", false, {"ធំ", "ព្រះវិហារ"}, 0);
    // យេហូវ៉ា stands alone but អម្ចាស់ does not. A remainder covered in part is not enough, so
    // nothing is split off.
    row("only part of the rest stands alone", "\\v 1 ព្រះអម្ចាស់យេហូវ៉ា" ZW "ដើរ\n\\v 2 យេហូវ៉ា" ZW "ឈរ\n", false,
        {"ឈរ", "ដើរ", "ព្រះអម្ចាស់យេហូវ៉ា", "យេហូវ៉ា"}, 0);
    // The excluded word in front is recognised through the same spelling folds as an excluded word
    // that stands alone.
    row("the excluded word spelt otherwise", "\\v 1 សេចក្តីស្រឡាញ់" ZW "ធំ\n\\v 2 ស្រឡាញ់" ZW "ដី\n", false,
        {"ដី", "ធំ", "ស្រឡាញ់"}, 1);
    // Both នៅ and លើ are excluded, and ភ្នំ is left as the word to list. Two excluded words in one
    // unit still make one split.
    row("an excluded word after it too", "\\v 1 នៅលើភ្នំ" ZW "ទឹក\n\\v 2 លើ" ZW "ភ្នំ\n", false, {"ទឹក", "ភ្នំ"}, 1);
    // With nothing behind it an excluded word is no unit, so the count stays 0.
    row("an excluded word alone", "\\v 1 ព្រះ" ZW "ទឹក\n", false, {"ទឹក"}, 0);
}

void TestConcordanceBuild::unitsWithAnExcludedWordInFront()
{
    QFETCH(std::string, usfm);
    QFETCH(bool, keepUnits);
    QFETCH(std::vector<std::string>, list);
    QFETCH(int, unitsSplit);
    // The last argument is what --keep-units sets on the command line. The test passes it straight
    // to the builder.
    const tevorin::BuiltPair pair = tevorin::buildPair(tevorin::readScripture(numbered({usfm})), {}, {}, keepUnits);
    QCOMPARE(testsupport::byteArrays(tevorin::splitAt(pair.list, '\n')),
             testsupport::byteArrays(tevorin::splitAt(joinLines(list), '\n')));
    QCOMPARE(int(pair.summary.unitsSplit), unitsSplit);
}

namespace {

// The contexts of `word`'s entry, in order; none when it has no entry.
std::vector<std::string> contextsOf(std::string_view conc, const std::string &word)
{
    std::vector<std::string> contexts;
    bool inEntry = false;
    for (const std::string_view line : tevorin::splitAt(conc, '\n')) {
        // Takes off a carriage return at the end of the line, if there is one, so it cannot end up
        // in the last field.
        const std::string_view text = line.substr(0, line.size() - (!line.empty() && line.back() == '\r'));
        // The header's word is compared together with the no-break space behind it, which is 2
        // bytes in UTF-8, hence the + 2. Without it, asking for ស would also match the entry of
        // សត្វ. The next header ends the entry.
        if (text.substr(0, 1) == "#")
            inEntry = text.substr(1, word.size() + 2) == word + NB;
        else if (inEntry)
            contexts.emplace_back(text.substr(text.rfind('\t') + 1));
    }
    return contexts;
}

std::string phrases(const std::vector<std::string> &phraseWords)
{
    // Joins with plain spaces, and a space is what ends a phrase for the excerpt. None is put in
    // front of the first phrase.
    std::string text;
    for (const std::string &phrase : phraseWords)
        text += (text.empty() ? "" : " ") + phrase;
    return text;
}

// `count` words `word` parted by U+200B, or by nothing.
std::string words(int count, const std::string &word, const std::string &between = ZW)
{
    // The first word is written before the loop, so a count below 1 still gives one word. With an
    // empty `between` the words form a single run, as in a book without U+200B.
    std::string text = word;
    for (int i = 1; i < count; ++i)
        text += between + word;
    return text;
}

} // namespace

void TestConcordanceBuild::excerptRule_data()
{
    QTest::addColumn<std::vector<std::string>>("usfm");
    QTest::addColumn<std::string>("word");
    QTest::addColumn<std::vector<std::string>>("contexts");
    // A second verse gives the text a word to list whatever the first holds.
    const auto row = [](const char *name, const std::string &verse, const std::string &word,
                        const std::vector<std::string> &contexts, const std::string &otherBook = {}) {
        // The tested word stands in verse 1 of Genesis. The optional second book adds further
        // lines to the same entry, so `contexts` has to list them after that of Genesis.
        std::vector<std::string> usfm{genesis("\\v 1 " + verse + "\n\\v 2 ថ្ម" ZW "ដី\n")};
        if (!otherBook.empty())
            usfm.push_back(otherBook);
        QTest::newRow(name) << usfm << word << contexts;
    };
    // Phrases of three words ទឹក, 3 characters each. The aim counts width:
    // 30, the marker's 2 included, 14 a side, where each character is 1 wide
    // but U+200B, which is none.
    const std::string three = words(3, "ទឹក");
    // Pieces of a phrase, for placing the word inside one and not at its edge.
    const std::string two = words(2, "ទឹក");

    // The space beside the marker 1, the three ទឹក 9, ភ្នំ 4: 14 a side ends
    // inside a phrase; 16, with ដី at the phrase's end, is nearer than 3
    // further.
    row("both sides as far as the end of a phrase near the aim",
        phrases({two, "ដី" ZW "ភ្នំ" ZW + three + ZW "ឈើ" ZW + three + ZW "ភ្នំ" ZW "ដី", two}), "ឈើ",
        {"ដី" ZW "ភ្នំ" ZW + three + ZW " ឈ. " ZW + three + ZW "ភ្នំ" ZW "ដី"});
    // The space beside the marker, four ទឹក and the space between them: a
    // word's end at 14, 3 further for ending inside a phrase; the phrase's
    // end one ទឹក on, at 17, as far. Alike: the nearer wins.
    row("a word's end where no phrase ends near the aim", phrases({three, three, two + ZW "ឈើ" ZW + two, three, three}),
        "ឈើ", {phrases({two, two}) + ZW " ឈ. " ZW + phrases({two, two})});
    // The side without text leaves its half to the other: 28 aimed at, 27
    // at a phrase's end (the space beside the marker, eight ទឹក and the two
    // spaces between their phrases), 35 characters in all.
    row("a word at the start of the verse", phrases({"ឈើ" ZW + two, three, three, three, three}), "ឈើ",
        {"ឈ. " ZW + phrases({two, three, three})});
    // The row above turned round: the side behind the marker is empty, and the text in front gets
    // the whole 28, of which 27 are used.
    row("a word at the end of the verse", phrases({three, three, three, three, two + ZW "ឈើ"}), "ឈើ",
        {phrases({three, three, two}) + ZW " ឈ."});
    // Quotation marks, an exclamation mark, a comma: the excerpt reaches
    // over them, a no-break space beside the marker next to each.
    row("a word between quotation marks", "ពន្លឺ" ZW "ភ្លឺ “ហូសាណា!” ចែងចាំង" ZW "ពន្លឺ", "ហូសាណា",
        {"ពន្លឺ" ZW "ភ្លឺ “" NB "ហ." NB "!” ចែងចាំង" ZW "ពន្លឺ"});
    // The \w markers disappear before the excerpt is cut. The comma and the opening quotation mark
    // are taken in, but the excerpt ends before the text's full stop: in a context a full stop
    // belongs to the marker.
    row("words between a comma, quotation marks and a full stop", "\\w ក\\w*, “\\w ខ\\w*" ZW "\\w គ\\w*.”", "ខ",
        {"ក, “" NB "ខ. " ZW "គ"});
    // A single mark beside the marker is enough for a context. The next row, the same verse
    // without it, has none.
    row("a word and a mark, the marker almost alone", "ពន្លឺ!", "ពន្លឺ", {"ព." NB "!"});
    // Nothing else to stand with: the marker alone is shorter than any
    // context may be.
    row("a verse of one word", "ពន្លឺ", "ពន្លឺ", {});
    // One phrase of words parted by U+200B alone: the word's end nearest the
    // aim, 13 wide a side (the space and four ទឹក; five would be 16).
    const std::string eight = words(8, "ទឹក");
    // Nine words in one phrase with the marked one in the middle, so the text is the same on both
    // sides and so are the cuts.
    row("a long phrase without spaces", eight + ZW "ឈើ" ZW + eight, "ឈើ",
        {words(4, "ទឹក") + ZW " ឈ. " ZW + words(4, "ទឹក")});
    // A book without U+200B is cut into the text's own words, which the
    // excerpt takes whole: 13 wide a side, four ទឹក, the nearest to 14.
    row("a long run of letters cut into the text's own words", "ទឹក" ZW "ឈើ", "ឈើ",
        {"ទឹក" ZW " ឈ.", words(4, "ទឹក", "") + NB "ឈ." NB + words(4, "ទឹក", "")},
        "\\id EXO\n\\c 1\n\\p\n\\v 1 " + words(12, "ទឹក", "") + "ឈើ" + words(12, "ទឹក", "") + "\n");
    // The same words with U+200B between them and without: four ទឹក a side
    // in both, 13 wide, which is 17 characters with U+200B and 13 without.
    row("the same width with U+200B between the words and without", eight + ZW "ឈើ" ZW + eight, "ឈើ",
        {words(4, "ទឹក") + ZW " ឈ. " ZW + words(4, "ទឹក"), words(4, "ទឹក", "") + NB "ឈ." NB + words(4, "ទឹក", "")},
        "\\id EXO\n\\c 1\n\\p\n\\v 1 " + words(8, "ទឹក", "") + "ឈើ" + words(8, "ទឹក", "") + "\n");
}

// Each occurrence's excerpt, as the rule cuts it.
void TestConcordanceBuild::excerptRule()
{
    QFETCH(std::vector<std::string>, usfm);
    QFETCH(std::string, word);
    QFETCH(std::vector<std::string>, contexts);
    const tevorin::BuiltPair pair = tevorin::buildPair(tevorin::readScripture(numbered(usfm)), {});
    // Compares the entry of one word and leaves the rest of the Conc aside. A word without an
    // entry gives an empty vector, which is what the row for a verse of one word expects.
    QCOMPARE(testsupport::byteArrays(contextsOf(pair.conc, word)), testsupport::byteArrays(contexts));
}

// Every occurrence of a listed word, a whole run of its verse as the
// validator counts them, has its line: as many lines of the word's entry
// give the verse as the verse holds the word.
void TestConcordanceBuild::everyOccurrenceOfTheFullSizeBibleHasItsLine()
{
    const tevorin::BuiltPair pair = tevorin::buildPair(tevorin::readScripture(tevorin::writeUsfmBible()), {});
    // With no occurrence left out for want of a context, each one found below must have its line,
    // and the check needs no exceptions.
    QCOMPARE(pair.summary.withoutContext, std::size_t(0));
    // The views point into pair.list, so `pair` has to live and stay unchanged as long as this set
    // is used.
    std::set<std::string_view> listed;
    // back() needs a line that is not empty, so this relies on a list without blank lines.
    for (const std::string_view w : tevorin::splitAt(pair.list, '\n'))
        listed.insert(w.substr(0, w.size() - (w.back() == '\r')));

    // Lines by word and reference, the reference as the lines give it.
    std::map<std::pair<std::string, std::string>, int> lines;
    // Carried from line to line, because a body line leaves out a book or chapter equal to that of
    // the line before.
    std::string word, book, chapter;
    for (const std::string_view line : tevorin::splitAt(pair.conc, '\n')) {
        const std::string_view text = line.substr(0, line.size() - (!line.empty() && line.back() == '\r'));
        if (text.substr(0, 1) == "#") {
            // The word ends at the first no-break space; the count behind it is not needed here.
            word = std::string(text.substr(1, text.find(NB) - 1));
            continue;
        }
        const tevorin::BodyFields field = tevorin::bodyFields(text);
        // An empty field keeps the value from above. The first line of an entry gives book and
        // chapter in full, so nothing is carried over from the entry before.
        book = field[0].empty() ? book : std::string(field[0]);
        chapter = field[1].empty() ? chapter : std::string(field[1]);
        // Field 2 is the colon, so the verse is field 3. Several lines for the same word and verse
        // add up under one key.
        ++lines[{word, book + " " + chapter + ":" + std::string(field[3])}];
    }
    std::size_t occurrences = 0;
    for (const std::string_view line : tevorin::splitAt(pair.text, '\n')) {
        const std::string_view text = line.substr(0, line.size() - (!line.empty() && line.back() == '\r'));
        // A line of the verse texts has four fields: book, chapter, verse and text, without a
        // colon of its own. The first three tabs are the borders, and all that follows the third
        // is the text.
        const std::array<std::string_view, 4> field = [&] {
            std::array<std::string_view, 4> f;
            std::size_t at = 0;
            for (std::size_t i = 0; i < 3; ++i) {
                const std::size_t tab = text.find('\t', at);
                f[i] = text.substr(at, tab - at);
                at = tab + 1;
            }
            f[3] = text.substr(at);
            return f;
        }();
        // Must have the same form as the keys of `lines`, such as "លោក 1:1" with the digits as
        // written in the text. Otherwise the lookup finds nothing.
        const std::string reference = std::string(field[0]) + " " + std::string(field[1]) + ":" + std::string(field[2]);
        // A set, so a word that stands twice in a verse is checked once, with its count taken from
        // wordOccurrences.
        std::set<std::string_view> inVerse;
        for (const tevorin::Run &run : tevorin::findRuns(field[3]))
            if (listed.count(field[3].substr(run.begin, run.end - run.begin)))
                inVerse.insert(field[3].substr(run.begin, run.end - run.begin));
        for (const std::string_view w : inVerse) {
            // The number is found from the verse text itself, apart from the lines of the Conc, so
            // the two can be held against each other.
            const std::size_t times = tevorin::wordOccurrences(field[3], w).size();
            occurrences += times;
            const auto found = lines.find({std::string(w), reference});
            // A word and verse without any line count as 0, so a lost line fails below with its
            // reference in the message.
            const int given = found == lines.end() ? 0 : found->second;
            // At least as many and not exactly as many: the builder also gives a line to a word it
            // split out of a longer unit, such as យេហូវ៉ា in ព្រះយេហូវ៉ា, which is not a whole run
            // of the verse.
            QVERIFY2(
                given >= static_cast<int>(times),
                qPrintable(QString::fromStdString(std::string(w) + " in " + reference + ": " + std::to_string(times)
                                                  + " times, " + std::to_string(given) + " lines")));
        }
    }
    // Guards against a check that passes by finding next to nothing: for 1000 body lines, more
    // than 900 occurrences must have been looked up.
    QVERIFY(occurrences > pair.summary.bodyLines * 9 / 10);
}

// The verses as the builder reads them, in canonical order whatever the
// order of the files: markers, notes and headings out, a psalm's title as its
// heading, a verse in parts as one, a range as its first verse.
void TestConcordanceBuild::buildsTheVerseTexts()
{
    // The Psalms are put first on purpose, so that the order of the result cannot be that of the
    // input. The notes, the attribute of \w and the section heading hold text that must not turn
    // up below.
    const std::vector<std::string> usfm = {
        "\\id PSA\n\\c 3\n\\d ចម្រៀង" ZW "\\nd ដាវីឌ\\nd*\n\\q1\n"
        "\\v 1 សត្រូវ\\f + \\fr 3:1 \\ft ឈើ\\f*" ZW "ច្រើន\n"
        "\\v 2 ពន្លឺ\\x - \\xo 3:2 \\xt ភ្នំ\\x* ~ថ្មី\n\\s1 ក្បាល\n\\q1\n\\v 3-4 ទន្លេ\n",
        "\\id GEN\n\\c 1\n\\p\n\\v 1 ដើម" ZW "\\w ដំបូង|lemma=\"x\"\\w*\n\\v 2a ផែនដី\n\\v 2b ទទេ\n"
        "\\c 2\n\\p\n\\v 1 ពន្លឺ\n",
    };
    const tevorin::BuiltPair pair = tevorin::buildPair(tevorin::readScripture(numbered(usfm)), {});
    // Unlike the lines of the Conc, each line gives its book and chapter in full. The "~" of Psalm
    // 3:2 becomes a no-break space, and the plain space in front of the removed note stays beside
    // it.
    QCOMPARE(testsupport::byteArrays(tevorin::splitAt(pair.text, '\n')),
             testsupport::byteArrays(tevorin::splitAt(joinLines({
                                                          "លោក\t១\t១\tដើម" ZW "ដំបូង",
                                                          "លោក\t១\t២\tផែនដី ទទេ",
                                                          "លោក\t២\t១\tពន្លឺ",
                                                          "ទំនុក\t៣\tច.\tចម្រៀង" ZW "ដាវីឌ",
                                                          "ទំនុក\t៣\t១\tសត្រូវ" ZW "ច្រើន",
                                                          "ទំនុក\t៣\t២\tពន្លឺ " NB "ថ្មី",
                                                          "ទំនុក\t៣\t៣\tទន្លេ",
                                                      }),
                                                      '\n')));
}

void TestConcordanceBuild::toolWritesThePairAndItsSummary()
{
    QFETCH(QStringList, inputs);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("bible"));
    const std::string genesisText = genesis("\\v 1 ទឹក" ZW "ដី\n");
    const std::string exodusText = "\\id EXO\n\\c 1\n\\p\n\\v 1 ដី" ZW "ស្ងួត" ZW "ស្អាត\n";
    writeFile(dir.filePath("bible/01.usfm"), genesisText);
    // Has to be passed over, in the folder and in the archive: its \id names no known book, so
    // reading it would end the run with an error.
    writeFile(dir.filePath("bible/notes.txt"), "\\id XYZ\n");
    writeFile(dir.filePath("exodus.SFM"), exodusText);
    writeFile(dir.filePath("bible.zip"),
              testsupport::zipArchive(
                  {{"bible/01.usfm", genesisText}, {"bible/notes.txt", "\\id XYZ\n"}, {"exodus.SFM", exodusText}}));
    // Adds ស្អាត to the excluded words: it is the 1 excluded of the 5 words, has no entry, and
    // still ends two of the contexts below.
    writeFile(dir.filePath("more.txt"), "ស្អាត\n");
    // A List left from before, which a run that succeeds has to replace.
    writeFile(dir.filePath("List.txt"), "old");

    const ToolRun run = runTool(dir.path(), QStringList{"--excluded", "more.txt", "List.txt", "Conc.txt"} + inputs);
    // Compared before the exit code, so a run that fails shows the tool's own message in the
    // test's output.
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("2 books, 2 verses, 5 words (1 excluded), 3 listed, 4 body lines; skipped 0 tokens "
                                 "outside verses, 0 non-word runs, 0 occurrences without room for a context\n")
                          + bytes(cut("GEN", 2, 50) + cut("EXO", 2, 40)));
    QCOMPARE(bytes(tevorin::readFile(dir.filePath("List.txt").toStdString())), bytes(joinLines({"ដី", "ទឹក", "ស្ងួត"})));
    QCOMPARE(bytes(tevorin::readFile(dir.filePath("Conc.txt").toStdString())),
             bytes(joinLines({
                 "#ដី" SEP "២",
                 "លោក\t១\t:\t១\tទឹក" ZW " ដ.",
                 "និក្ខ\t១\t:\t១\tដ. " ZW "ស្ងួត" ZW "ស្អាត",
                 "#ទឹក" SEP "១",
                 "លោក\t១\t:\t១\tទ. " ZW "ដី",
                 "#ស្ងួត" SEP "១",
                 "និក្ខ\t១\t:\t១\tដី" ZW " ស. " ZW "ស្អាត",
             })));
    // The complete set of files, so nothing temporary may be left beside the pair. The folder
    // "bible" is missing here because the filter asks for files alone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
             QStringList({"Conc.txt", "List.txt", "bible.zip", "exodus.SFM", "more.txt"}));
}

void TestConcordanceBuild::toolWritesTheVerseTextsWhenAsked()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a.usfm"), genesis("\\v 1 ទឹក" ZW "ដី\n\\v 2 ដី\n"));
    // The verse texts alone, then together with --excluded in both orders, since the order of the
    // options must not matter.
    for (const QStringList &options :
         {QStringList{"--text", "Text.txt"}, QStringList{"--text", "Text.txt", "--excluded", "none.txt"},
          QStringList{"--excluded", "none.txt", "--text", "Text.txt"}}) {
        // An empty file is allowed and excludes nothing further: ដី and ទឹក are both listed in all
        // three runs.
        writeFile(dir.filePath("none.txt"), "");
        const ToolRun run = runTool(dir.path(), options + QStringList{"List.txt", "Conc.txt", "a.usfm"});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(bytes(tevorin::readFile(dir.filePath("Text.txt").toStdString())),
                 bytes(joinLines({"លោក\t១\t១\tទឹក" ZW "ដី", "លោក\t១\t២\tដី"})));
        QCOMPARE(bytes(tevorin::readFile(dir.filePath("List.txt").toStdString())), bytes(joinLines({"ដី", "ទឹក"})));
        // Clears the way for the next round, which could otherwise pass on the file left by this
        // one. remove() returns false if there is no file, so this also shows that it was written.
        QVERIFY(QFile::remove(dir.filePath("Text.txt")));
    }
}

void TestConcordanceBuild::toolErrorsWriteNothing_data()
{
    // A flat list of names and contents in turn, because std::vector<std::string> is the type
    // registered for the columns. An empty list means no input file at all.
    QTest::addColumn<std::vector<std::string>>("files"); // name, text, name, text, …
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    const auto row = [](const char *name, const std::vector<std::string> &files, const QStringList &arguments,
                        const char *message) { QTest::newRow(name) << files << arguments << QByteArray(message); };
    const QStringList pair{"List.txt", "Conc.txt"};
    // For faults inside a single book: the text goes into a.usfm, which is the only input, so the
    // messages start with that name.
    const auto one = [&](const char *name, const std::string &text, const char *message) {
        row(name, {"a.usfm", text}, pair + QStringList{"a.usfm"}, message);
    };

    row("missing file", {}, pair + QStringList{"missing.usfm"}, "missing.usfm: no such file or folder");
    // What a folder holds is decided as the program decides it.
    row("folder without USFM", {"notes.txt", "ទឹក"}, pair + QStringList{"."},
        ".: no USFM, USX or OSIS books (.usfm, .sfm, .usx, .osis, .osis.xml) and no concordance pair (List.txt and "
        "Conc.txt) in the folder");
    row("zip archive without USFM", {"a.zip", testsupport::zipArchive({{"a.txt", genesis("\\v 1 ទឹក" ZW "ដី\n")}})},
        pair + QStringList{"a.zip"},
        "a.zip: no USFM, USX or OSIS books (.usfm, .sfm, .usx, .osis, .osis.xml) in the archive");
    // The end of the message is the system's text for a missing file, as POSIX platforms word it.
    row("unreadable excluded-word file", {"a.usfm", genesis("\\v 1 ទឹក" ZW "ដី\n")},
        QStringList{"--excluded", "none.txt"} + pair + QStringList{"a.usfm"},
        "none.txt: cannot read the file: No such file or directory");
    // A book in an archive is named by the archive, a slash and its path inside, followed by the
    // line as for a plain file.
    row("fault of a book in a zip archive", {"a.zip", testsupport::zipArchive({{"b/a.usfm", "\\id GEN\n\\c 0\n"}})},
        pair + QStringList{"a.zip"}, "a.zip/b/a.usfm:2: chapter 0 is outside 1 to 50 of GEN");
    one("empty file", "", "a.usfm:1: file does not begin with \\id");
    one("text before \\id", "\n\\c 1\n\\id GEN\n", "a.usfm:2: file does not begin with \\id");
    one("\\id without a code", "\\id\n", "a.usfm:1: \\id without a book code");
    one("unknown book", "\\id XYZ Khmer\n", "a.usfm:1: unknown book code \"XYZ\"");
    row("repeated book", {"a.usfm", "\\id GEN\n", "b.usfm", "\n\\id gen\n"}, pair + QStringList{"a.usfm", "b.usfm"},
        "b.usfm:2: book GEN already read at a.usfm:1");
    one("chapter going back", "\\id GEN\n\\c 2\n\\p\n\\v 1 ទឹក\n\\c 1\n", "a.usfm:5: chapter 1 after chapter 2");
    // The same number twice is reported as repeated, a lower one as coming after a higher. The
    // verses below make the same distinction.
    one("chapter repeated", "\\id GEN\n\\c 1\n\\c 1\n", "a.usfm:3: chapter 1 repeated");
    one("chapter beyond the book", "\\id JOL\n\\c 4\n", "a.usfm:2: chapter 4 is outside 1 to 3 of JOL");
    one("chapter 0", "\\id JOL\n\\c 0\n", "a.usfm:2: chapter 0 is outside 1 to 3 of JOL");
    one("chapter not a number", "\\id GEN\n\\c one\n", "a.usfm:2: chapter number \"one\" is not a number");
    one("chapter without a number", "\\id GEN\n\\c\n", "a.usfm:2: \\c without a chapter number");
    one("verse before the first chapter", "\\id GEN\n\\v 1 ទឹក\n", "a.usfm:2: \\v before the first \\c of the book");
    one("verse going back", genesis("\\v 2 ទឹក\n\\v 1 ដី\n"), "a.usfm:5: verse 1 after verse 2 in chapter 1");
    one("verse repeated", genesis("\\v 2 ទឹក\n\\v 2 ដី\n"), "a.usfm:5: verse 2 repeated in chapter 1");
    // After a range the next verse has to lie beyond its end: 4 is higher than the first verse, 3,
    // but not than 5.
    one("verse inside the range before", genesis("\\v 3-5 ទឹក\n\\v 4 ដី\n"),
        "a.usfm:5: verse 4 after verse 3-5 in chapter 1");
    // The limit is 176 even in this first chapter of Genesis, so it is not taken from the
    // chapter's own number of verses.
    one("verse 177", genesis("\\v 177 ទឹក\n"), "a.usfm:4: verse 177 is outside 1 to 176");
    one("verse not a number", genesis("\\v x ទឹក\n"), "a.usfm:4: verse number \"x\" is not a number or a range");
    one("verse without a number", genesis("\\v\n"), "a.usfm:4: \\v without a verse number");
    one("verse range going back", genesis("\\v 5-3 ទឹក\n"), "a.usfm:4: verse range 5-3 goes backwards");
    // "\v 1 " takes 5 bytes and the two whole characters 3 each, 11 in all. The cut-off character,
    // two bytes of a three-byte sequence, therefore starts at byte 12, counted from 1.
    one("invalid UTF-8", genesis("\\v 1 ទឹ\xE1\x9E\n"), "a.usfm:4: invalid UTF-8 at byte 12 of the line");
    // Named at the text's first verse.
    one("no word to list", genesis("\\v 1 នៅ" ZW "។\n"), "a.usfm:4: no word to list in the verse text");
}

void TestConcordanceBuild::toolErrorsWriteNothing()
{
    QFETCH(std::vector<std::string>, files);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    // A pair from before stays as it was.
    QStringList names{"List.txt"};
    writeFile(dir.filePath("List.txt"), "old");
    // Takes the list two at a time. Testing i + 1 keeps the loop out of an empty list and away
    // from a name without contents.
    for (std::size_t i = 0; i + 1 < files.size(); i += 2) {
        writeFile(dir.filePath(QString::fromStdString(files[i])), files[i + 1]);
        names << QString::fromStdString(files[i]);
    }
    const ToolRun run = runTool(dir.path(), arguments);
    // The message must be the whole of the error output. With the empty standard output checked
    // below, a failed run prints no summary either.
    QCOMPARE(run.err, message + "\n");
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    // entryList returns its names sorted, so the expected ones are sorted too before they are
    // compared.
    names.sort();
    // Only the files the test put there may be present: no Conc, and nothing temporary left from
    // an attempt to write.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), names);
    QCOMPARE(bytes(tevorin::readFile(dir.filePath("List.txt").toStdString())), QByteArray("old"));
}

void TestConcordanceBuild::toolUsage()
{
    QTemporaryDir dir;
    // Too few files, two options without their value, an unknown option, and --text taking its
    // file so that a single name is left over.
    for (const QStringList &arguments :
         {QStringList{"List.txt", "Conc.txt"}, QStringList{"--excluded"}, QStringList{"--text"},
          QStringList{"--figures", "List.txt", "Conc.txt", "a.usfm"}, QStringList{"--text", "Text.txt", "List.txt"}}) {
        const ToolRun run = runTool(dir.path(), arguments);
        // Exit code 2 stands for a wrong command line, 1 for a fault in the input or in writing,
        // as the other tests expect.
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err,
                 QByteArray("usage: concordance-build [--excluded FILE] [--keep-units] [--text FILE] List.txt Conc.txt "
                            "INPUT...\n"));
        // The folder starts empty and must stay so: the files named in the arguments are not
        // created before the command line has been accepted.
        QVERIFY(QDir(dir.path()).isEmpty());
    }
}

// The package installs the tool as tevorin-build: its messages name it so.
void TestConcordanceBuild::toolNamesItselfAsInstalled()
{
    // Two folders, so the copied program does not lie among the files the tool works on.
    QTemporaryDir dir;
    QTemporaryDir bin;
    const QString installed = bin.filePath("tevorin-build");
    // Copied under the installed name because the tool is expected to name itself by the name it
    // was started with. The same program run from the build gives "concordance-build" in the test
    // above.
    QVERIFY(QFile::copy(QStringLiteral(CONCORDANCE_BUILD), installed));
    const ToolRun run = runTool(dir.path(), {"List.txt"}, installed);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(
        run.err,
        QByteArray("usage: tevorin-build [--excluded FILE] [--keep-units] [--text FILE] List.txt Conc.txt INPUT...\n"));
    writeFile(dir.filePath("a.usfm"), genesis("\\v 1 ទឹក" ZW "ដី\n"));
    // The folder "none" does not exist, so the first write fails. The name in the message shows
    // that the List is written under a .part name first. Here the tool's name leads the message,
    // where a fault in a book starts with that book's file.
    const ToolRun failed = runTool(dir.path(), {"none/List.txt", "none/Conc.txt", "a.usfm"}, installed);
    QCOMPARE(failed.exitCode, 1);
    QCOMPARE(failed.err, QByteArray("tevorin-build: cannot write none/List.txt.part\n"));
}

// The made-up Bible the benchmark measures: full size, the same every time,
// and built into a pair that passes the validator.
void TestConcordanceBuild::fullSizeBibleBuilds()
{
    const std::vector<tevorin::SourceFile> books = tevorin::writeUsfmBible();
    QCOMPARE(books.size(), std::size_t(66));
    QCOMPARE(QString::fromStdString(books.front().name), QStringLiteral("01GEN.usfm"));
    QCOMPARE(QString::fromStdString(books.back().name), QStringLiteral("66REV.usfm"));
    // Hides the helper bytes() for the rest of this function.
    std::size_t bytes = 0;
    for (const tevorin::SourceFile &book : books)
        bytes += book.bytes.size();
    // Wide limits, since the text may change a little with its generator but has to stay the size
    // of a full Bible. The actual size is printed on failure.
    QVERIFY2(bytes >= 5000000 && bytes <= 8000000, qPrintable(QString::number(bytes)));

    const tevorin::BuiltPair pair = tevorin::buildPair(tevorin::readScripture(books), {});
    QCOMPARE(pair.summary.books, std::size_t(66));
    QVERIFY2(pair.summary.verses >= 30000 && pair.summary.verses <= 32000,
             qPrintable(QString::number(pair.summary.verses)));
    // Fewer than one in a thousand may lack a context: with 500000 body lines, fewer than 500. The
    // division drops the remainder, so under 1000 lines this could not hold at all.
    QVERIFY(pair.summary.withoutContext < pair.summary.bodyLines / 1000);
    // The summary counts what was written: a word and a header line for each
    // entry, and the body lines.
    const std::size_t listLines = tevorin::splitAt(pair.list, '\n').size();
    QCOMPARE(pair.summary.listed, listLines);
    // Each listed word has one header in the Conc, so taking the List's lines from the Conc's
    // leaves the body lines.
    QCOMPARE(pair.summary.bodyLines, tevorin::splitAt(pair.conc, '\n').size() - listLines);

    // Generated a second time in the same process and compared byte by byte, so sizes and timings
    // can be compared from one run to the next.
    const std::vector<tevorin::SourceFile> again = tevorin::writeUsfmBible();
    for (std::size_t i = 0; i < books.size(); ++i)
        QVERIFY(again[i].bytes == books[i].bytes);
}

// Runs the tests without an application object or its event loop. runTool can do without them,
// because waitForFinished does its own waiting. The .moc file has to be included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestConcordanceBuild)
#include "tst_concordancebuild.moc"
