/*
 * Tests the validator through direct calls to validatePair and through the command-line tool run
 * as a child process. The fixtures are a word list, its concordance text and, for a second pair,
 * the verse texts; they must pass as they stand. The data-driven tests change a fixture at one
 * place through replaced and compare the wording and line number of the resulting problems. Two
 * further tests cover the limit on kept problems and their order in a large pair. The tool tests
 * write the fixtures to a temporary directory and compare exit code and output.
 */
#include "bytelists.h"
#include "concordanceformat.h"
#include "filebytes.h"
#include "support.h"
#include "validator.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

using testsupport::joinLines;
using testsupport::repeated;
using testsupport::writeFile;
using tevorin::Report;
using tevorin::validatePair;

namespace {

// A small pair that keeps every rule: numerals, prefix words, a hyphenated
// word, ឧ among the អ words, a heading line, a repeated and a byte-identical
// line, lines with one and three leading tabs, markers at both ends.
const std::string kGoodList = joinLines({
    "១",
    "២",
    "១០",
    "ក",
    "កក់",
    "ក្រ",
    "កូន",
    "កូនេលាស",
    "អែល-បេត-អែល",
    "អុក",
    "ឧទាហរណ៍",
    "អ៊ី",
    "ឥឡូវ",
    "ឫស្សី",
});
const std::string kGoodConc = joinLines({
    "#១" SEP "២",                                     // 1
    "លោក\t១\t:\t១\tព្រះ" ZW "បង្កើត" NB "១.",           // 2
    "\t\t\t២\t១." NB "ថ្ងៃ" ZW "ទី" NB "។",             // 3
    "#២" SEP "១",                                     // 4
    "និក្ខ\t២០\t:\t៣\tថ្ងៃ" ZW "ទី" NB "២. " ZW "ព្រះ",    // 5
    "#១០" SEP "១",                                    // 6
    "ជន\t៧\t:\t៨៤\tក្រឹត្យ" ZW "វិន័យ" NB "១." NB "ប្រការ", // 7
    "#ក" SEP "៥",                                     // 8
    "ទំនុក\t២៣\t:\tច.\tទំនុក" ZW " ក. " ZW "ដាវីឌ",        // 9
    "\t\t\t១\tក." NB "គង្វាល" ZW "ខ្ញុំ",                 // 10
    "\t\t\t១\tក." NB "គង្វាល" ZW "ខ្ញុំ",                 // 11
    "\t១២១\t:\t៤\tអ្នក" NB "ក." NB "។",                // 12
    "សុ\t៣\t:\t៥\t«" ZJ " ក. " ZJ "»",                 // 13
    "#កក់" SEP "១",                                    // 14
    "ម៉ាថ\t៥\t:\t៣\tអ្នក" NB "ក." NB "ស្បែក",            // 15
    "#ក្រ" SEP "១",                                    // 16
    "យ៉ូន\t២\t:\t១\tទឹក" ZW " ក. " ZW "ដី",               // 17
    "#កូន" SEP "២",                                    // 18
    "លោក\t៤\t:\t១\tបង្កើត" ZW "បាន" NB "ក." NB "ប្រុស",  // 19
    "\t\t\t១\tក." NB "ម្នាក់" ZW "ទៀត",                 // 20
    "#កូនេលាស" SEP "១",                                // 21
    "កិច្ច\t១០\t:\t១\tឈ្មោះ" NB "ក." NB "មេ" ZW "ទ័ព",    // 22
    "#អែល-បេត-អែល" SEP "១",                           // 23
    "លោក\t៣៥\t:\t៧\tកន្លែង" NB "អ." NB "នោះ",          // 24
    "#អុក" SEP "១",                                    // 25
    "១សាំ\t១\t:\t១\tអ. " ZW "ស្រុក",                     // 26
    "#ឧទាហរណ៍" SEP "១",                                // 27
    "ហេ\t៩\t:\t៩\tជា" NB "ឧ.",                        // 28
    "#អ៊ី" SEP "១",                                     // 29
    "វិវរ\t២២\t:\t២១\tព្រះ" ZW "គុណ" NB "អ." NB "។",     // 30
    "#ឥឡូវ" SEP "១",                                   // 31
    "យ៉ូស\t១\t:\t២\tឥ." NB "ចូរ" ZW "ក្រោក",              // 32
    "#ឫស្សី" SEP "១",                                   // 33
    "វិវរ\t១១\t:\t១\tដើម" NB "ឫ.",                     // 34
});

// A small pair with its verse texts: "ទឹក" twice in one verse and once in
// another book, "ភ្លៀង" in a psalm's heading and its verse 1.
const std::string kVerseList = joinLines({"ទឹក", "ភ្លៀង"});
const std::string kVerseConc = joinLines({
    "#ទឹក" SEP "៣",                                            // 1
    "លោក\t២\t:\t៤\tដី" ZW "ថ្មី" ZW " ទ. " ZW "ត្រជាក់ ផ្កា ឈើ ទឹក", // 2
    "\t\t\t៤\tដី" ZW "ថ្មី" ZW "ទឹក" ZW "ត្រជាក់ ផ្កា ឈើ" NB "ទ.",   // 3
    "និក្ខ\t១\t:\t៧\tទ." NB "ហូរ" ZW "ស្រោច" ZW "ភ្លៀង",           // 4
    "#ភ្លៀង" SEP "៣",                                          // 5
    "និក្ខ\t១\t:\t៧\tទឹក ហូរ" ZW "ស្រោច" ZW " ភ.",                 // 6
    "ទំនុក\t៣\t:\tច.\tចម្រៀង" ZW " ភ.",                          // 7
    "\t\t\t១\tភ. " ZW "ធ្លាក់" ZW "ខ្លាំង",                       // 8
});
// A verse line has four fields and three tabs, with no colon field, and it spells out book and
// chapter even where they repeat. The heading of a psalm stands before its verse 1.
const std::string kVerseText = joinLines({
    "លោក\t២\t៤\tដី" ZW "ថ្មី" ZW "ទឹក" ZW "ត្រជាក់ ផ្កា ឈើ ទឹក", // 1
    "និក្ខ\t១\t៧\tទឹក ហូរ" ZW "ស្រោច" ZW "ភ្លៀង",              // 2
    "ទំនុក\t៣\tច.\tចម្រៀង" ZW "ភ្លៀង",                       // 3
    "ទំនុក\t៣\t១\tភ្លៀង" ZW "ធ្លាក់" ZW "ខ្លាំង",               // 4
});

// Changes the first match only and works on its own copy, so the shared fixtures stay intact. An
// edit meant for a later line therefore needs enough surrounding text to be unique up to that
// point.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    const std::size_t at = text.find(from);
    // Without this stop, an edit that no longer matches its fixture would leave the text
    // unchanged, and a row that expects a pass would succeed without testing anything.
    if (at == std::string::npos)
        throw std::logic_error("fixture edit not found: " + from);
    return text.replace(at, from.size(), to);
}

} // namespace

// Qt Test runs the private slots as tests and fills a test's table from the slot of the same name
// ending in _data, so the two names of such a pair must change together.
class TestValidator : public QObject {
    Q_OBJECT
private slots:
    void goodPairsPass_data();
    void goodPairsPass();
    void eachBrokenRuleIsCaughtAtItsLine_data();
    void eachBrokenRuleIsCaughtAtItsLine();
    void goodVerseTextsPass_data();
    void goodVerseTextsPass();
    void verseTextsThatDisagreeAreCaught_data();
    void verseTextsThatDisagreeAreCaught();
    void reportKeepsTheFirstFiftyAndCountsAll();
    void problemsOfALargePairComeInLineOrder();
    void toolPrintsFiftyProblemsAndTheirCount();
    void toolPassesAGoodPairSilently();
    void toolNamesItselfAsInstalled();
    void toolChecksTheVerseTexts();
};

void TestValidator::goodPairsPass_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("conc");
    QTest::newRow("every rule kept") << QByteArray::fromStdString(kGoodList) << QByteArray::fromStdString(kGoodConc);
    // The row holds the contents of the two development files, so they are read while the table is
    // built, before the first row runs.
    QTest::newRow("development pair") << QByteArray::fromStdString(tevorin::readFile(TEVORIN_DEV_LIST))
                                      << QByteArray::fromStdString(tevorin::readFile(TEVORIN_DEV_CONC));
}

void TestValidator::goodPairsPass()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, conc);
    const Report report = validatePair(list.toStdString(), conc.toStdString());
    // QVERIFY would only say that passed() is false; printing the kept problems first shows which
    // lines of a supposedly good pair were rejected.
    for (const auto &p : report.kept())
        qWarning("%s", p.text().c_str());
    QVERIFY(report.passed());
}

// A row gives the file to edit, the edit, and the one problem that must come first in the report.
// An edit may lead to further problems; those are not compared.
void TestValidator::eachBrokenRuleIsCaughtAtItsLine_data()
{
    QTest::addColumn<bool>("inList");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("problem");

    // Each row makes one edit to the good pair.
    const auto list = [](const char *name, const std::string &from, const std::string &to, const char *problem) {
        // fromStdString takes the length from the string, so rows with a NUL byte or broken UTF-8
        // reach the test unchanged. The message is a C string, which Qt Test stores as a QString
        // to match the column type.
        QTest::newRow(name) << true << QByteArray::fromStdString(from) << QByteArray::fromStdString(to) << problem;
    };
    const auto conc = [](const char *name, const std::string &from, const std::string &to, const char *problem) {
        QTest::newRow(name) << false << QByteArray::fromStdString(from) << QByteArray::fromStdString(to) << problem;
    };

    // Encoding and lines, in either file.
    list("byte-order mark", "១\r\n២", "\xEF\xBB\xBF១\r\n២", "List.txt:1: byte-order mark at the start of the file");
    // The first ក takes 3 bytes, so the cut-off sequence begins at byte 4, counting from 1.
    list("invalid UTF-8", "កក់", "ក\xE1\x9Eក់", "List.txt:5: invalid UTF-8 at byte 4 of the line");
    conc("outside the BMP", "ស្បែក", "ស្បែក\U0001F600",
         "Conc.txt:15: character U+1F600 outside the Basic Multilingual Plane");
    conc("lone LF", "\r\n#២", "\n#២", "Conc.txt:3: line ends with a lone LF, expected CR LF");
    conc("lone CR", "ស្បែក", "ស្\rបែក", "Conc.txt:15: lone CR inside the line");
    // The two characters before the NUL take 3 bytes each, hence the length 6. The NUL is added as
    // a char because a plain string literal would end at it.
    conc("NUL byte", "ស្បែក", std::string("ស្", 6) + '\0' + "បែក", "Conc.txt:15: NUL byte");
    list("empty line", "\r\nក\r\n", "\r\n\r\nក\r\n", "List.txt:4: empty line");
    conc("break after the last line", "ដើម" NB "ឫ.", "ដើម" NB "ឫ.\r\n", "Conc.txt:34: line break after the last line");
    conc("ASCII letter", "ស្បែក", "ស្បែកx", "Conc.txt:15: ASCII letter or digit \"x\"");
    conc("ASCII digit", "\t៥\t:", "\t5\t:", "Conc.txt:15: ASCII letter or digit \"5\"");
    list("empty file", kGoodList, "", "List.txt:1: file is empty");

    // The word list.
    list("space in a word", "\r\nកក់\r\n", "\r\nកក់ \r\n", "List.txt:5: space or tab in the word");
    list("tab in a word", "\r\nកក់\r\n", "\r\nក\tក់\r\n", "List.txt:5: space or tab in the word");
    list("duplicate", "\r\nកក់\r\n", "\r\nក\r\n", "List.txt:5: word already stands at line 4");
    list("numeral with a leading zero", "\r\n១០\r\n", "\r\n០១០\r\n", "List.txt:3: numeral has a leading zero");
    list("numeral zero", "\r\n១០\r\n", "\r\n០\r\n", "List.txt:3: numeral is zero");
    list("numeral of five digits", "\r\n១០\r\n", "\r\n១០០០០\r\n", "List.txt:3: numeral has 5 digits, expected 1 to 4");
    list("numeral mixed with letters", "\r\n១០\r\n", "\r\n១ក\r\n",
         "List.txt:3: numeral holds a character other than a Khmer digit");
    list("numerals out of order", "១\r\n២", "២\r\n១", "List.txt:2: numeral ១ after a numeral of equal or higher value");
    list("numeral after the words", "១០\r\nក\r\n", "ក\r\n១០\r\n", "List.txt:4: numeral after the Khmer words");
    list("initial not allowed", "\r\nកក់\r\n", "\r\nឯក\r\n",
         "List.txt:5: word begins with U+17AF, not a consonant or one of ឥ ឧ ឩ ឪ ឫ ឮ ឰ ឱ");
    list("character not allowed", "\r\nកក់\r\n", "\r\nកក់។\r\n", "List.txt:5: character U+17D4 is not allowed in a word");
    list("digit in a Khmer word", "\r\nកក់\r\n", "\r\nកក់៣\r\n", "List.txt:5: digit in a Khmer word");
    list("three hyphens", "អែល-បេត-អែល", "អែល-បេត-អ-ែល", "List.txt:9: word holds 3 hyphens, at most 2");
    list("hyphen at the end", "\r\nកក់\r\n", "\r\nកក់-\r\n", "List.txt:5: hyphen at the start or end of the word");
    list("hyphens side by side", "អែល-បេត-អែល", "អែល--បេតអែល", "List.txt:9: two hyphens side by side");
    // The ក repeated 23 times is 69 bytes, beyond the byte limit as well, so this row also fixes
    // that the character limit is reported first. The next row has 21 characters, within that
    // limit, but 21 x 3 = 63 bytes. The two limits meet at 22 characters of which two are one-byte
    // hyphens: 20 x 3 + 2 = 62.
    list("23 characters", "\r\nកក់\r\n", "\r\n" + repeated("ក", 23) + "\r\n",
         "List.txt:5: word is 23 characters long, expected 1 to 22");
    list("63 bytes", "\r\nកក់\r\n", "\r\n" + repeated("ក", 21) + "\r\n",
         "List.txt:5: word is 63 bytes long, expected 3 to 62");
    list("groups out of order", "\r\nអ៊ី\r\nឥឡូវ\r\n", "\r\nឥឡូវ\r\nអ៊ី\r\n",
         "List.txt:13: word beginning with អ after the words beginning with ឥ");
    list("ឧ outside the អ words", "\r\nកក់\r\n", "\r\nឧកក់\r\n",
         "List.txt:6: word beginning with ក after the words beginning with ឧ");
    list("excluded word", "\r\nកក់\r\n", "\r\nការ\r\n", "List.txt:5: word of the excluded-word list");

    // Header lines.
    conc("first line not a header", "#១" SEP, "១" SEP, "Conc.txt:1: first line is not a header line");
    conc("header for another word", "#កក់", "#កូន", "Conc.txt:14: header line for \"កូន\", expected \"កក់\" (List.txt:5)");
    conc("header without U+00A0", "#កក់" SEP "១", "#កក់—១", "Conc.txt:14: header line has no U+00A0 after the headword");
    conc("separator changed", "#កក់" SEP, "#កក់" NB "—" NB NB,
         "Conc.txt:14: header separator is not U+00A0 U+00A0 U+2014 U+00A0 U+00A0");
    conc("count not a number", "#ក" SEP "៥", "#ក" SEP "៥។",
         "Conc.txt:8: occurrence count \"៥។\" is not a number in Khmer digits");
    conc("count with a leading zero", "#ក" SEP "៥", "#ក" SEP "០៥", "Conc.txt:8: occurrence count has a leading zero");
    conc("count of five digits", "#ក" SEP "៥", "#ក" SEP "១០០០០",
         "Conc.txt:8: occurrence count has 5 digits, at most 4");
    // A wrong count is reported at the header line, although the body lines must be counted first.
    conc("count differs", "#ក" SEP "៥", "#ក" SEP "៦", "Conc.txt:8: occurrence count is 6, the entry has 5 body lines");
    conc("entry without body lines", "\r\nម៉ាថ\t៥\t:\t៣\tអ្នក" NB "ក." NB "ស្បែក", "",
         "Conc.txt:14: entry has no body line");
    conc("# inside a header line", "#កក់" SEP "១", "#កក់" SEP "១#", "Conc.txt:14: \"#\" after the start of a line");
    // Without the last entry there is no line to point at, so the problem goes to the last line
    // left, 32, and names the first word without an entry.
    conc("missing entries", "\r\n#ឫស្សី" SEP "១\r\nវិវរ\t១១\t:\t១\tដើម" NB "ឫ.", "",
         "Conc.txt:32: 1 word has no entry, from \"ឫស្សី\" (List.txt:14) on");
    conc("entry beyond the list", "ដើម" NB "ឫ.", "ដើម" NB "ឫ.\r\n#ឬ" SEP "១\r\nវិវរ\t១១\t:\t២\tដើម" NB "ឬ.",
         "Conc.txt:35: header line for \"ឬ\" after the entries of all 14 words of List.txt");

    // Body lines: fields and the blanking rules.
    conc("# in a body line", "ស្បែក", "ស្#បែក", "Conc.txt:15: \"#\" after the start of a line");
    conc("three tabs", "ម៉ាថ\t៥\t:\t៣", "ម៉ាថ\t៥\t៣", "Conc.txt:15: body line has 3 tabs, expected 4");
    conc("five tabs", "ម៉ាថ\t៥\t:\t៣", "ម៉ាថ\t៥\t:\t\t៣", "Conc.txt:15: body line has 5 tabs, expected 4");
    // The 19 bytes are three tabs, 3 for the verse digit, one tab, 4 for the marker, 2 for U+00A0
    // and 6 for the two letters.
    conc("line too short", "\t\t\t១\tក." NB "ម្នាក់" ZW "ទៀត", "\t\t\t១\tក." NB "ខគ",
         "Conc.txt:20: body line is 19 bytes long, expected 24 to 195");
    // The fields before the context take 29 bytes and the context 81 + 2 + 4 + 2 + 84 = 173,
    // together 202. The context stays within its own limits of 175 bytes and 61 characters, so the
    // line length is the rule that fails.
    conc("line too long", "ព្រះ" ZW "គុណ" NB "អ." NB "។", repeated("ខ", 27) + NB "អ." NB + repeated("គ", 28),
         "Conc.txt:30: body line is 202 bytes long, expected 24 to 195");
    conc("unknown book", "លោក\t៣៥", "លោកា\t៣៥", "Conc.txt:24: unknown book \"លោកា\"");
    conc("book given twice in a row", "\t\t\t២\t១.", "លោក\t១\t:\t២\t១.",
         "Conc.txt:3: book field repeats the book of the line before");
    conc("first body line without book", "លោក\t៣៥", "\t៣៥",
         "Conc.txt:24: book field is empty on the first body line of the entry");
    conc("chapter with a leading zero", "លោក\t៣៥", "លោក\t០៣៥", "Conc.txt:24: chapter has a leading zero");
    conc("chapter not a number", "លោក\t៣៥", "លោក\t៣ក", "Conc.txt:24: chapter \"៣ក\" is not a number in Khmer digits");
    conc("chapter beyond the book", "លោក\t៣៥", "លោក\t៥១", "Conc.txt:24: chapter 51 is outside 1 to 50 of \"លោក\"");
    conc("chapter given twice in a row", "\t\t\t២\t១.", "\t១\t:\t២\t១.",
         "Conc.txt:3: chapter field repeats the chapter of the line before");
    conc("book without chapter", "ម៉ាថ\t៥\t:\t៣", "ម៉ាថ\t\t\t៣",
         "Conc.txt:15: chapter field is empty on a line that gives the book");
    conc("colon changed", "ម៉ាថ\t៥\t:\t៣", "ម៉ាថ\t៥\t៖\t៣", "Conc.txt:15: colon field is \"៖\", expected \":\"");
    conc("colon without chapter", "\t\t\t២\t១.", "\t\t:\t២\t១.",
         "Conc.txt:3: colon field is filled on a line without a chapter");
    conc("verse empty", "ម៉ាថ\t៥\t:\t៣", "ម៉ាថ\t៥\t:\t", "Conc.txt:15: verse field is empty");
    conc("verse not a number", "ម៉ាថ\t៥\t:\t៣", "ម៉ាថ\t៥\t:\t៣ច",
         "Conc.txt:15: verse \"៣ច\" is not a number in Khmer digits");
    conc("verse 177", "ម៉ាថ\t៥\t:\t៣", "ម៉ាថ\t៥\t:\t១៧៧", "Conc.txt:15: verse 177 is outside 1 to 176");
    conc("heading outside the psalms", "ទំនុក\t២៣\t:\tច.", "យ៉ូប\t២៣\t:\tច.",
         "Conc.txt:9: heading line outside the book \"ទំនុក\"");

    // Body lines: order.
    conc("books out of order", "\t១២១\t:\t៤", "លោក\t១២\t:\t៤",
         "Conc.txt:12: book \"លោក\" after \"ទំនុក\" breaks the canonical order");
    conc("chapter going back", "\t១២១\t:\t៤", "\t២២\t:\t៤",
         "Conc.txt:12: chapter 22 after chapter 23 of the same book");
    conc("verse going back", "លោក\t១\t:\t១\tព្រះ", "លោក\t១\t:\t៣\tព្រះ",
         "Conc.txt:3: verse 2 after verse 3 of the same chapter");
    conc("heading after verse 1", "\t\t\t១\tក." NB "គង្វាល" ZW "ខ្ញុំ\r\n\t\t\t១\tក.",
         "\t\t\t១\tក." NB "គង្វាល" ZW "ខ្ញុំ\r\n\t\t\tច.\tក.", "Conc.txt:11: heading line after verse 1 of its chapter");

    // Body lines: the context.
    conc("two full stops", "ស្បែក", "ស្បែក.", "Conc.txt:15: context holds 2 full stops, expected 1");
    conc("no full stop", NB "ក." NB "ស្បែក", NB "ក" NB "ស្បែក", "Conc.txt:15: context holds 0 full stops, expected 1");
    conc("marker of another letter", NB "១.", NB "ក.", "Conc.txt:2: marker is \"ក.\", expected \"១.\"");
    conc("no space before the marker", "អ្នក" NB "ក." NB "ស្បែក", "អ្នកក." NB "ស្បែក",
         "Conc.txt:15: no space character before the marker");
    conc("no space after the marker", "ក." NB "ស្បែក", "ក.ស្បែក", "Conc.txt:15: no space character after the marker");
    conc("two spaces before the marker", "អ្នក" NB "ក." NB "ស្បែក", "អ្នក  ក." NB "ស្បែក",
         "Conc.txt:15: two space characters before the marker");
    conc("U+0020 before the marker beside text", "អ្នក" NB "ក." NB "ស្បែក", "អ្នក ក." NB "ស្បែក",
         "Conc.txt:15: U+0020 before the marker, expected U+00A0 next to visible text");
    conc("U+00A0 before the marker beside U+200B", ZW " ក. ", ZW NB "ក. ",
         "Conc.txt:9: U+00A0 before the marker, expected U+0020 next to U+200B");
    conc("U+00A0 after the marker beside U+200D", " ក. " ZJ, " ក." NB ZJ,
         "Conc.txt:13: U+00A0 after the marker, expected U+0020 next to U+200D");
    conc("U+0020 after the marker beside text", "ក." NB "ស្បែក", "ក. ស្បែក",
         "Conc.txt:15: U+0020 after the marker, expected U+00A0 next to visible text");
    conc("context begins with a space", "\tអ្នក" NB "ក." NB "ស្បែក", "\t" NB "អ្នក" NB "ក." NB "ស្បែក",
         "Conc.txt:15: context begins with a space character");
    // U+200B counts as a space character at the ends of a context, although it has no width.
    conc("context ends with a zero-width space", "ក." NB "ស្បែក", "ក." NB "ស្បែក" ZW,
         "Conc.txt:15: context ends with a space character");
    // The marker alone is 2 characters. The line is still 27 bytes long, above the minimum of 24,
    // so it is the context length that fails.
    conc("context of 2 characters", "\tអ្នក" NB "ក." NB "ស្បែក", "\tក.",
         "Conc.txt:15: context is 2 characters long, expected 4 to 61");
    // Before the marker stand 31 characters and a space, then come 2 for the marker, a space and
    // 27 letters: 62 in all. The one-byte hyphens keep the context at 152 bytes, so the byte limit
    // is not reached as well.
    conc("context of 62 characters", "ជា" NB "ឧ.", repeated("ខ-", 15) + "ខ" NB "ឧ." NB + repeated("គ", 27),
         "Conc.txt:28: context is 62 characters long, expected 4 to 61");
    // The opposite case: 28 + 1 + 2 + 1 + 28 = 60 characters are allowed, but 84 + 2 + 4 + 2 + 84
    // = 176 bytes are one too many. As above, the text to find covers two lines to reach the
    // second of the identical ones.
    conc("context of 176 bytes", "ក." NB "គង្វាល" ZW "ខ្ញុំ\r\n\t\t\t១\tក." NB "គង្វាល" ZW "ខ្ញុំ",
         "ក." NB "គង្វាល" ZW "ខ្ញុំ\r\n\t\t\t១\t" + repeated("ខ", 28) + NB "ក." NB + repeated("គ", 28),
         "Conc.txt:11: context is 176 bytes long, at most 175");
    // The 48 letters, U+200B and the space make 50 characters before the marker, while the whole
    // context has only 52. The next row mirrors this after the marker.
    conc("50 characters before the marker", "ជា" NB "ឧ.", repeated("ខ", 48) + ZW " ឧ.",
         "Conc.txt:28: 50 characters before the marker, at most 49");
    conc("50 characters after the marker", "ឥ." NB "ចូរ" ZW "ក្រោក", "ឥ. " ZW + repeated("ខ", 48),
         "Conc.txt:32: 50 characters after the marker, at most 49");
}

void TestValidator::eachBrokenRuleIsCaughtAtItsLine()
{
    QFETCH(bool, inList);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, problem);
    std::string list = kGoodList, conc = kGoodConc;
    // A reference to one of the two local copies lets a single statement edit either file; the
    // other stays as in the good pair.
    std::string &edited = inList ? list : conc;
    edited = replaced(edited, from.toStdString(), to.toStdString());

    const Report report = validatePair(list, conc);
    // QVERIFY leaves the function on failure, so front() below is not reached when the report
    // holds no problem.
    QVERIFY(!report.passed());
    QCOMPARE(QString::fromStdString(report.kept().front().text()), problem);
}

void TestValidator::goodVerseTextsPass_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("every reference's verse") << QByteArray::fromStdString(kVerseText);
    // The added verse លោក ២:៥ is not referred to by the concordance text, and that is no problem:
    // the verse texts may hold more than the entries use.
    QTest::newRow("verses without an occurrence between them")
        << QByteArray::fromStdString(replaced(kVerseText, "\r\nនិក្ខ", "\r\nលោក\t២\t៥\tដី\r\nនិក្ខ"));
    // The rows above show that the concordance text may not hold Latin letters, ASCII digits or
    // U+1F600; the verse texts may.
    QTest::newRow("Latin letters, digits and a character beyond the BMP in a verse")
        << QByteArray::fromStdString(replaced(kVerseText, "ខ្លាំង", "ខ្លាំង x1 \U0001F600"));
}

void TestValidator::goodVerseTextsPass()
{
    QFETCH(QByteArray, text);
    // The fourth argument is the number of problems to keep. The fifth is the verse texts; passing
    // them adds the comparison of references and contexts with the verses.
    const Report report = validatePair(kVerseList, kVerseConc, {}, 50, text.toStdString());
    for (const auto &p : report.kept())
        qWarning("%s", p.text().c_str());
    QVERIFY(report.passed());
}

// Unlike the rows for the pair alone, these give the complete list of problems, with those of
// Conc.txt before those of Text.txt. A side effect of an edit must therefore be listed too.
void TestValidator::verseTextsThatDisagreeAreCaught_data()
{
    QTest::addColumn<bool>("inText");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QStringList>("problems");
    // Each row makes one edit to the verse texts or to the concordance text.
    const auto text = [](const char *name, const std::string &from, const std::string &to,
                         const QStringList &problems) {
        QTest::newRow(name) << true << QByteArray::fromStdString(from) << QByteArray::fromStdString(to) << problems;
    };
    const auto conc = [](const char *name, const std::string &from, const std::string &to,
                         const QStringList &problems) {
        QTest::newRow(name) << false << QByteArray::fromStdString(from) << QByteArray::fromStdString(to) << problems;
    };

    // Against the concordance text.
    text("a reference without its verse", "\r\nនិក្ខ\t១\t៧\tទឹក ហូរ" ZW "ស្រោច" ZW "ភ្លៀង", "",
         {"Conc.txt:4: no verse text for និក្ខ ១:៧ in Text.txt", "Conc.txt:6: no verse text for និក្ខ ១:៧ in Text.txt"});
    text("a verse without the word", "ភ្លៀង" ZW "ធ្លាក់", "ព្រិល" ZW "ធ្លាក់",
         {"Conc.txt:8: the verse text of ទំនុក ៣:១ (Text.txt:4) holds \"ភ្លៀង\" 0 times, the entry has 1 line for "
          "it"});
    text("the word once where two lines record it", "ផ្កា ឈើ ទឹក", "ផ្កា ឈើ ដី",
         {"Conc.txt:2: the verse text of លោក ២:៤ (Text.txt:1) holds \"ទឹក\" 1 time, the entry has 2 lines for it"});
    // The verse still holds the word twice, so the count agrees; the change shows only when the
    // words around the marker are compared, and then in both lines.
    text("another verse with the word as often", "ថ្មី" ZW "ទឹក", "ចាស់" ZW "ទឹក",
         {"Conc.txt:2: context does not agree with the verse text of លោក ២:៤ (Text.txt:1)",
          "Conc.txt:3: context does not agree with the verse text of លោក ២:៤ (Text.txt:1)"});
    conc("a context from elsewhere", "ទ." NB "ហូរ" ZW "ស្រោច" ZW "ភ្លៀង", "ទ." NB "ហូរ" ZW "ខ្លាំង",
         {"Conc.txt:4: context does not agree with the verse text of និក្ខ ១:៧ (Text.txt:2)"});
    conc("two lines that record one occurrence", "\t\t\t៤\tដី" ZW "ថ្មី" ZW "ទឹក" ZW "ត្រជាក់ ផ្កា ឈើ" NB "ទ.",
         "\t\t\t៤\tដី" ZW "ថ្មី" ZW " ទ. " ZW "ត្រជាក់ ផ្កា ឈើ ទឹក",
         {"Conc.txt:3: context does not agree with the verse text of លោក ២:៤ (Text.txt:1)"});

    // The verse texts' own rules.
    text("a verse line of three fields", "ទំនុក\t៣\t១\tភ្លៀង", "ទំនុក\t៣\t១ភ្លៀង",
         {"Conc.txt:8: no verse text for ទំនុក ៣:១ in Text.txt", "Text.txt:4: verse line has 2 tabs, expected 3"});
    // A verse under an unknown book cannot be found by its reference, so the two lines that refer
    // to it, one in each entry, also report it missing.
    text("an unknown book", "និក្ខ\t១\t៧", "និក្ខា\t១\t៧",
         {"Conc.txt:4: no verse text for និក្ខ ១:៧ in Text.txt", "Conc.txt:6: no verse text for និក្ខ ១:៧ in Text.txt",
          "Text.txt:2: unknown book \"និក្ខា\""});
    text("a heading outside the Psalms", "\r\nនិក្ខ", "\r\nលោក\t៣\tច.\tដី\r\nនិក្ខ",
         {"Text.txt:2: heading line outside the book \"ទំនុក\""});
    // Being out of order does not make the verses unusable: both are still found, and no line of
    // Conc.txt is reported.
    text("verses out of order", "ទំនុក\t៣\tច.\tចម្រៀង" ZW "ភ្លៀង\r\nទំនុក\t៣\t១\tភ្លៀង" ZW "ធ្លាក់" ZW "ខ្លាំង",
         "ទំនុក\t៣\t១\tភ្លៀង" ZW "ធ្លាក់" ZW "ខ្លាំង\r\nទំនុក\t៣\tច.\tចម្រៀង" ZW "ភ្លៀង",
         {"Text.txt:4: ទំនុក ៣:ច. after ទំនុក ៣:១ breaks the canonical order"});
    text("a verse given twice", "\r\nនិក្ខ", "\r\nលោក\t២\t៤\tដី\r\nនិក្ខ",
         {"Text.txt:2: verse លោក ២:៤ repeats the line before"});
    text("a lone LF", "\r\nទំនុក\t៣\t១", "\nទំនុក\t៣\t១", {"Text.txt:3: line ends with a lone LF, expected CR LF"});
    text("an empty line", "\r\nនិក្ខ", "\r\n\r\nនិក្ខ", {"Text.txt:2: empty line"});
    // Before the cut-off sequence come 24 bytes of fields and tabs, 15 for the first word, 18 for
    // the second, two U+200B of 3 bytes each and 15 for the rest of the last word: 78, so it
    // begins at byte 79.
    text("invalid UTF-8", "ខ្លាំង", "ខ្លាំ\xE1\x9E",
         {"Conc.txt:8: context does not agree with the verse text of ទំនុក ៣:១ (Text.txt:4)",
          "Text.txt:4: invalid UTF-8 at byte 79 of the line"});
    text("a line break after the last line", "ខ្លាំង", "ខ្លាំង\r\n", {"Text.txt:4: line break after the last line"});
    text("a byte-order mark", "លោក\t២\t៤", "\xEF\xBB\xBFលោក\t២\t៤",
         {"Conc.txt:2: no verse text for លោក ២:៤ in Text.txt", "Text.txt:1: byte-order mark at the start of the file",
          "Text.txt:1: unknown book \"\xEF\xBB\xBFលោក\""});
}

void TestValidator::verseTextsThatDisagreeAreCaught()
{
    QFETCH(bool, inText);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QStringList, problems);
    std::string conc = kVerseConc, text = kVerseText;
    std::string &edited = inText ? text : conc;
    edited = replaced(edited, from.toStdString(), to.toStdString());

    const Report report = validatePair(kVerseList, conc, {}, 50, text);
    QStringList found;
    for (const auto &p : report.kept())
        found << QString::fromStdString(p.text());
    // Comparing the lists as a whole checks number, order and wording of the problems together.
    QCOMPARE(found, problems);
    // Without its verse texts the pair passes.
    QVERIFY(validatePair(kVerseList, conc).passed());
}

void TestValidator::reportKeepsTheFirstFiftyAndCountsAll()
{
    std::string conc = kGoodConc;
    for (int i = 0; i < 60; ++i)
        conc += "\r\nខ";
    const Report report = validatePair(kGoodList, conc);
    // 60 lines without tabs, and the count of the last entry.
    QCOMPARE(report.count(), std::size_t(61));
    QCOMPARE(report.kept().size(), std::size_t(50));
    QCOMPARE(QString::fromStdString(report.kept().front().text()),
             QStringLiteral("Conc.txt:33: occurrence count is 1, the entry has 61 body lines"));
    QCOMPARE(QString::fromStdString(report.kept().back().text()),
             QStringLiteral("Conc.txt:83: body line has 0 tabs, expected 4"));
}

// A pair of many entries is checked in parts; its problems still come in
// the order of their lines, and the first ones are kept.
void TestValidator::problemsOfALargePairComeInLineOrder()
{
    // The numerals 1 to 3000, one line each: the header of entry n is line
    // 2n - 1.
    std::vector<std::string> words, conc;
    for (unsigned n = 1; n <= 3000; ++n) {
        const std::string numeral = tevorin::khmerNumber(n);
        words.push_back(numeral);
        conc.push_back("#" + numeral + SEP "១");
        // A Khmer digit takes 3 bytes, so the first three bytes of the numeral are its first
        // digit, which is the marker: entry 1600 has ១. as its marker. The book is written out
        // again because each entry must begin with one.
        conc.push_back("លោក\t១\t:\t១\tព្រះ" ZW "បង្កើត" NB + numeral.substr(0, 3) + ".");
    }
    const std::string list = joinLines(words);
    // The unedited pair must pass, so that the three problems further down can come only from the
    // changed counts.
    QVERIFY(validatePair(list, joinLines(conc)).passed());
    for (const std::size_t entry : {3, 1600, 2999})
        conc[2 * entry - 2] = "#" + words[entry - 1] + SEP "២";
    // With a limit of 2 the problem with the highest line number must be the one dropped, while
    // count() still gives 3.
    const struct {
        std::size_t keep;
        QStringList kept;
    } cases[] = {
        {50,
         {"Conc.txt:5: occurrence count is 2, the entry has 1 body lines",
          "Conc.txt:3199: occurrence count is 2, the entry has 1 body lines",
          "Conc.txt:5997: occurrence count is 2, the entry has 1 body lines"}},
        {2,
         {"Conc.txt:5: occurrence count is 2, the entry has 1 body lines",
          "Conc.txt:3199: occurrence count is 2, the entry has 1 body lines"}},
    };
    for (const auto &c : cases) {
        const Report report = validatePair(list, joinLines(conc), {}, c.keep);
        QStringList kept;
        for (const auto &p : report.kept())
            kept << QString::fromStdString(p.text());
        QCOMPARE(kept, c.kept);
        QCOMPARE(report.count(), std::size_t(3));
    }
}

void TestValidator::toolPrintsFiftyProblemsAndTheirCount()
{
    QTemporaryDir dir;
    std::string conc = kGoodConc;
    for (int i = 0; i < 60; ++i)
        conc += "\r\nខ";
    writeFile(dir.filePath("List.txt"), kGoodList);
    writeFile(dir.filePath("Conc.txt"), conc);

    QProcess tool;
    tool.start(QStringLiteral(CONCORDANCE_VALIDATE), {dir.filePath("List.txt"), dir.filePath("Conc.txt")});
    QVERIFY(tool.waitForFinished(60000));
    // A crash is told apart from a normal end here, before the exit code is given a meaning.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 1);
    // The output ends with a line break, which would otherwise add an empty last element. What
    // remains is 50 problems and the line with the total, 51 in all.
    const QStringList lines = QString::fromUtf8(tool.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 51);
    // The tool puts the path it was given where the library writes Conc.txt, so the message leads
    // to the actual file.
    QCOMPARE(lines.first(), dir.filePath("Conc.txt") + ":33: occurrence count is 1, the entry has 61 body lines");
    QCOMPARE(lines.last(), QStringLiteral("61 problems in the pair"));
}

void TestValidator::toolPassesAGoodPairSilently()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("List.txt"), kGoodList);
    writeFile(dir.filePath("Conc.txt"), kGoodConc);
    QProcess tool;
    tool.start(QStringLiteral(CONCORDANCE_VALIDATE), {dir.filePath("List.txt"), dir.filePath("Conc.txt")});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);
    // A good pair yields no output on either stream; the exit code alone reports success.
    QCOMPARE(tool.readAllStandardError(), QByteArray());
    QCOMPARE(tool.readAllStandardOutput(), QByteArray());
}

// The package installs the tool as tevorin-validate: its messages name it so.
void TestValidator::toolNamesItselfAsInstalled()
{
    QTemporaryDir bin;
    const QString installed = bin.filePath("tevorin-validate");
    // Running a copy under the installed name shows that the messages take the name from the file
    // that was started.
    QVERIFY(QFile::copy(QStringLiteral(CONCORDANCE_VALIDATE), installed));
    const QString missing = bin.filePath("List.txt");
    // Wrong usage ends with 2. An unreadable file ends with 1, the same code as problems in the
    // pair, so only the message tells these two apart. Both arguments of the second run are
    // unreadable, but a single message is expected.
    const struct {
        QStringList arguments;
        int exitCode;
        QByteArray message;
    } runs[] = {
        {{}, 2, "usage: tevorin-validate [--text Text.txt] List.txt Conc.txt [--figures]\n"},
        {{missing, missing}, 1, "tevorin-validate: cannot read " + missing.toUtf8() + "\n"},
    };
    for (const auto &run : runs) {
        QProcess tool;
        tool.start(installed, run.arguments);
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), run.exitCode);
        QCOMPARE(tool.readAllStandardError(), run.message);
    }
}

void TestValidator::toolChecksTheVerseTexts()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("List.txt"), kVerseList);
    writeFile(dir.filePath("Conc.txt"), kVerseConc);
    writeFile(dir.filePath("Good.txt"), kVerseText);
    writeFile(dir.filePath("Bad.txt"), replaced(kVerseText, "ភ្លៀង" ZW "ធ្លាក់", "ព្រិល" ZW "ធ្លាក់"));
    // Exit code and error output are returned as a pair, so that one comparison covers both.
    const auto run = [&](const QString &text) {
        QProcess tool;
        tool.start(QStringLiteral(CONCORDANCE_VALIDATE),
                   {"--text", dir.filePath(text), dir.filePath("List.txt"), dir.filePath("Conc.txt")});
        tool.waitForFinished(60000);
        return std::make_pair(tool.exitCode(), QString::fromUtf8(tool.readAllStandardError()));
    };
    QCOMPARE(run("Good.txt"), std::make_pair(0, QString()));
    // The verse file is also named by its path inside the message, not as Text.txt. With one
    // problem the closing line uses the singular.
    QCOMPARE(
        run("Bad.txt"),
        std::make_pair(1, dir.filePath("Conc.txt")
                              + QString::fromUtf8(":8: the verse text of ទំនុក ៣:១ (" + dir.filePath("Bad.txt").toUtf8()
                                                  + ":4) holds \"ភ្លៀង\" 0 times, the entry has 1 line for it\n"
                                                    "1 problem in the pair\n")));
}

// No application object is created; the tests wait for their processes with waitForFinished, which
// needs no running event loop.
QTEST_APPLESS_MAIN(TestValidator)
#include "tst_validator.moc"
