// The readers of the formats: small made-up books in USX and OSIS, one for
// each construct, with the verse texts they give; the faults they name;
// USFM as real exports write it; the books that lack chapters; and the
// made-up full-size Bible, which gives the same pair and verse texts in all
// three formats.

#include "bibleformats.h"
#include "builder.h"
#include "bytelists.h"
#include "format.h"
#include "textsource.h"
#include "usfm.h"
#include "usfmbible.h"

#include <QByteArrayList>
#include <QTest>

#include <string>
#include <vector>

// Test data columns and QFETCH go through Qt's metatype system, so the standard library types used
// as columns are declared to it. The macro has to stand at global scope, hence before the unnamed
// namespace.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::vector<tevorin::SourceFile>)

namespace {

// Copies the view's bytes with their length given, so the view need not end in a null byte.
QByteArray bytes(std::string_view s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// The verses read, a line each: "GEN 1:1 text", a psalm's heading as verse 0.
QByteArrayList verseLines(const tevorin::Scripture &scripture)
{
    QByteArrayList lines;
    // The lines follow the order of scripture.verses without sorting, so a comparison with an
    // expected list also checks the order of the verses and that none is missing or extra.
    for (const tevorin::VerseText &v : scripture.verses)
        lines << bytes(tevorin::usfmCode(v.book)) + " " + QByteArray::number(v.chapter) + ":"
                     + QByteArray::number(v.verse) + " " + bytes(scripture.textOf(v));
    return lines;
}

// Reads a single file. The ending of the name picks the reader, whatever the text holds: OSIS text
// under the name a.usx is refused for its root element. The name also opens the fault messages.
tevorin::Scripture read(const std::string &name, const std::string &text)
{
    return tevorin::readScripture({{name, text}});
}

std::string usx(const std::string &body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<usx version=\"3.0\">\n" + body + "</usx>\n";
}

std::string osis(const std::string &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<osis xmlns=\"http://www.bibletechnologies.net/2003/OSIS/namespace\">\n"
           "<osisText osisIDWork=\"T\" osisRefWork=\"Bible\">\n"
           + body + "</osisText>\n</osis>\n";
}

const std::string kGenesis = "<book code=\"GEN\" style=\"id\">ព្រះគម្ពីរ</book>\n<chapter number=\"1\" style=\"c\"/>\n";

// The row's columns: a file's name and text, and the verses it gives.
void addColumns()
{
    QTest::addColumn<std::string>("name");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QByteArrayList>("verses");
}

// Taking std::string parameters turns the callers' literals into the exact type of the columns. A
// plain char pointer streamed into a row would be stored as a QString and not match.
void row(const char *title, const std::string &name, const std::string &text, const QByteArrayList &verses)
{
    QTest::newRow(title) << name << text << verses;
}

void faultColumns()
{
    QTest::addColumn<std::string>("name");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QByteArray>("message");
}

void fault(const char *title, const std::string &name, const std::string &text, const char *message)
{
    // The message is made a QByteArray here for the same reason: the column has that type, and a
    // char pointer would arrive as a QString.
    QTest::newRow(title) << name << text << QByteArray(message);
}

} // namespace

// QTest runs a slot once for each row that the slot of the same name with _data has filled in. The
// slots for verses and for faults share two bodies, which stand outside the slots section so that
// QTest does not run them as tests of their own.
class TestFormats : public QObject {
    Q_OBJECT
private slots:
    void readsUsx_data();
    void readsUsx() { readsTheVerses(); }
    void usxFaults_data();
    void usxFaults() { namesTheFault(); }
    void readsOsis_data();
    void readsOsis() { readsTheVerses(); }
    void osisFaults_data();
    void osisFaults() { namesTheFault(); }
    void readsUsfmAsExportsWriteIt_data();
    void readsUsfmAsExportsWriteIt() { readsTheVerses(); }
    void namesTheText_data();
    void namesTheText();
    void skipsOtherBooks();
    void namesMissingChapters_data();
    void namesMissingChapters();
    void threeFormatsGiveTheSamePair();

private:
    void readsTheVerses();
    void namesTheFault();
};

// QFETCH takes the values from the row being run, so this works from any slot whose data came from
// addColumns(). The names and types fetched must match those columns exactly.
void TestFormats::readsTheVerses()
{
    QFETCH(std::string, name);
    QFETCH(std::string, text);
    QFETCH(QByteArrayList, verses);
    QCOMPARE(verseLines(read(name, text)), verses);
}

// Expects a SourceError whose whole message, with file name and line number, equals the row's. It
// needs the columns of faultColumns().
void TestFormats::namesTheFault()
{
    QFETCH(std::string, name);
    QFETCH(std::string, text);
    QFETCH(QByteArray, message);
    try {
        read(name, text);
        // Reached only when read() throws nothing. QFAIL records the failure and returns, so
        // without it a text read without complaint would pass.
        QFAIL("no fault named");
    } catch (const tevorin::SourceError &e) {
        QCOMPARE(QByteArray(e.what()), message);
    }
}

void TestFormats::readsUsx_data()
{
    addColumns();
    // Verse 1 has no end mark and closes where verse 2 begins; the line break between them leaves
    // no trailing space. In chapter 2 the break and indent between two words shrink to one space,
    // and verse numbers may start at 1 again.
    row("USX 2: a verse milestone ends at the next", "a.usx",
        usx(kGenesis
            + "<para style=\"p\"><verse number=\"1\" style=\"v\"/>ពន្លឺ" ZW "ភ្លឺ\n"
              "<verse number=\"2\" style=\"v\"/>ទឹក</para>\n<chapter number=\"2\" style=\"c\"/>\n"
              "<para style=\"p\">\n  <verse number=\"1\" style=\"v\"/>  ភ្នំ\n  ខ្ពស់ </para>\n"),
        {"GEN 1:1 ពន្លឺ" ZW "ភ្លឺ", "GEN 1:2 ទឹក", "GEN 2:1 ភ្នំ ខ្ពស់"});
    // The word between the end of verse 1 and the next paragraph belongs to no verse and is
    // dropped. Verse 2 runs over two paragraphs with no white space between them in the file, yet
    // its words come out parted by a space.
    row("USX 3: sid and eid, text after a verse's end is none of it", "a.usx",
        usx("<book code=\"GEN\" style=\"id\"/>\n<chapter number=\"1\" style=\"c\" sid=\"GEN 1\"/>\n"
            "<para style=\"p\"><verse number=\"1\" style=\"v\" sid=\"GEN 1:1\"/>ពន្លឺ<verse eid=\"GEN 1:1\"/>ក្រៅ</para>\n"
            "<para style=\"q1\"><verse number=\"2\" style=\"v\" sid=\"GEN 1:2\"/>ទឹក</para>"
            "<para style=\"q2\">ហូរ<verse eid=\"GEN 1:2\"/></para>\n<chapter eid=\"GEN 1\"/>\n"),
        {"GEN 1:1 ពន្លឺ", "GEN 1:2 ទឹក ហូរ"});
    // The empty paragraph in the middle adds no second space: three breaks between the words still
    // give single spaces.
    row("a paragraph parts the words on either side", "a.usx",
        usx(kGenesis
            + "<para style=\"p\"><verse number=\"1\" style=\"v\"/>ពន្លឺ</para><para style=\"m\">ភ្លឺ</para>"
              "<para style=\"b\"/><para style=\"li1\">ទឹក</para>"),
        {"GEN 1:1 ពន្លឺ ភ្លឺ ទឹក"});
    // Verse 1 stays open across the heading and the reference line, so the words of the later
    // paragraph join it while the text of those two is left out.
    row("headings, titles and introductions left out", "a.usx",
        usx("<book code=\"MAT\" style=\"id\">ព្រះគម្ពីរ</book>\n<para style=\"h\">ម៉ាថាយ</para>\n"
            "<para style=\"mt1\">ដំណឹង</para>\n<para style=\"mt2\">ល្អ</para>\n<para style=\"is1\">សេចក្តី</para>\n"
            "<para style=\"ip\">ណែនាំ</para>\n<chapter number=\"1\" style=\"c\"/>\n<para style=\"s1\">ក្បាល</para>\n"
            "<para style=\"p\"><verse number=\"1\" style=\"v\"/>ពន្លឺ</para>\n<para style=\"s\">ចំណងជើង</para>\n"
            "<para style=\"r\">(ម៉ាថាយ ១)</para>\n<para style=\"p\">ភ្លឺ</para>\n"),
        {"MAT 1:1 ពន្លឺ ភ្លឺ"});
    // Only a d paragraph ahead of the first verse becomes verse 0. The one after verse 1 is
    // dropped, and must not be added to verse 1 either, although that verse has no end mark.
    row("a psalm's heading, d", "a.usx",
        usx("<book code=\"PSA\" style=\"id\"/>\n<chapter number=\"3\" style=\"c\"/>\n"
            "<para style=\"d\">ចម្រៀង" ZW "<char style=\"nd\">ដាវីឌ</char></para>\n"
            "<para style=\"q1\"><verse number=\"1\" style=\"v\"/>សត្រូវ</para>\n<para style=\"d\">ក្រៅ</para>\n"),
        {"PSA 3:0 ចម្រៀង" ZW "ដាវីឌ", "PSA 3:1 សត្រូវ"});
    // An unknown style such as zx keeps its words like a known one. The optbreak and ms elements
    // add nothing, not even a space, so the words on either side of them come out joined.
    row("character styles keep their words, never an attribute", "a.usx",
        usx(kGenesis
            + "<para style=\"p\"><verse number=\"1\" style=\"v\"/>"
              "<char style=\"w\" strong=\"H0001\" lemma=\"ស្លឹក\">ពន្លឺ</char>" ZW
              "<char style=\"wj\"><char style=\"nd\">ព្រះ</char>" ZW "ភ្លឺ</char>" ZW
              "<char style=\"zx\">ខៀវ</char><optbreak/><ms style=\"qt-s\" who=\"ឈើ\"/>ទឹក</para>\n"),
        {"GEN 1:1 ពន្លឺ" ZW "ព្រះ" ZW "ភ្លឺ" ZW "ខៀវទឹក"});
    // Removing a note leaves no space behind, so the ZW after the first note directly follows the
    // word before it. The sidebar comes while verse 1 is still open and must not be added to it.
    // The va span is dropped although it is a char element like those whose words are kept.
    row("notes, figures, sidebars and references stay out", "a.usx",
        usx(kGenesis
            + "<para style=\"p\"><verse number=\"1\" style=\"v\"/>ពន្លឺ"
              "<note caller=\"+\" style=\"f\"><char style=\"fr\">1:1 </char><char style=\"ft\">ឈើ</char></note>" ZW
              "ភ្លឺ<note caller=\"-\" style=\"x\"><char style=\"xt\"><ref loc=\"GEN 2:1\">ភ្នំ</ref>"
              "</char></note><figure style=\"fig\" file=\"a.jpg\">រូប</figure></para>\n"
              "<sidebar style=\"esb\"><para style=\"p\">ប្រអប់</para></sidebar>\n"
              "<para style=\"p\"><verse number=\"2\" style=\"v\"/>ទឹក<char style=\"va\">៣</char></para>\n"),
        {"GEN 1:1 ពន្លឺ" ZW "ភ្លឺ", "GEN 1:2 ទឹក"});
    // A range is filed under its first number, so 1-2 gives GEN 1:1 and no line for verse 2. The
    // parts 3a and 3b give a single verse 3, joined by a space, with the heading between them left
    // out.
    row("a range, and a verse in parts", "a.usx",
        usx("<book code=\"GEN\" style=\"id\"/>\n<chapter number=\"1\" style=\"c\" sid=\"GEN 1\"/>\n<para style=\"p\">"
            "<verse number=\"1-2\" style=\"v\" sid=\"GEN 1:1-2\"/>ពន្លឺ<verse eid=\"GEN 1:1-2\"/>"
            "<verse number=\"3a\" style=\"v\" sid=\"GEN 1:3a\"/>ទឹក<verse eid=\"GEN 1:3a\"/></para>\n"
            "<para style=\"s1\">ក្បាល</para>\n<para style=\"p\">"
            "<verse number=\"3b\" style=\"v\" sid=\"GEN 1:3b\"/>ហូរ<verse eid=\"GEN 1:3b\"/></para>\n"),
        {"GEN 1:1 ពន្លឺ", "GEN 1:3 ទឹក ហូរ"});
    // Cells and rows part words as paragraphs do, and the table continues the verse opened in the
    // paragraph before it.
    row("the cells of a table", "a.usx",
        usx(kGenesis
            + "<para style=\"p\"><verse number=\"1\" style=\"v\"/>ពន្លឺ</para>\n<table><row style=\"tr\">"
              "<cell style=\"th1\" align=\"start\">ក</cell><cell style=\"tc1\" align=\"start\">ខ</cell></row>"
              "<row style=\"tr\"><cell style=\"tc1\">គ</cell></row></table>\n"),
        {"GEN 1:1 ពន្លឺ ក ខ គ"});
    // expat reads the encodings that XML files declare.
    std::string utf16 = "\xFF\xFE";
    // The encoding named in the XML declaration has to change along with the bytes. The
    // replacement is case-sensitive and relies on usx() writing utf-8 in small letters.
    const QString text =
        QString::fromStdString(usx(kGenesis + "<para style=\"p\"><verse number=\"1\" style=\"v\"/>ពន្លឺ</para>\n"))
            .replace("utf-8", "UTF-16");
    // Writes each UTF-16 unit with its low byte first, to agree with the FF FE byte order mark in
    // front: U+1796 becomes the bytes 96 17.
    for (const QChar c : text) {
        utf16 += static_cast<char>(c.unicode() & 0xFF);
        utf16 += static_cast<char>(c.unicode() >> 8);
    }
    row("UTF-16", "a.usx", utf16, {"GEN 1:1 ពន្លឺ"});
}

void TestFormats::usxFaults_data()
{
    faultColumns();
    const std::string p = "<para style=\"p\">";
    fault("XML not well-formed", "a.usx", usx(kGenesis + p + "<verse number=\"1\" style=\"v\"/>ពន្លឺ\n</usx>\n"),
          "a.usx:6: XML error: mismatched tag");
    // E1 9E begins a three-byte UTF-8 sequence, but the third byte is missing: the next one is the
    // bracket of the closing tag.
    fault("invalid UTF-8", "a.usx", usx(kGenesis + p + "<verse number=\"1\"/>ទឹ\xE1\x9E</para>\n"),
          "a.usx:5: XML error: not well-formed (invalid token)");
    fault("an empty file", "a.usx", "", "a.usx:1: XML error: no element found");
    fault("another root", "a.usx", osis(""), "a.usx:2: the root element is <osis>, not <usx>");
    fault("no book", "a.usx", usx("<para style=\"p\">ពន្លឺ</para>\n"), "a.usx:1: no <book> in the file");
    fault("a book without a code", "a.usx", usx("<book style=\"id\"/>\n"), "a.usx:3: <book> without a code");
    fault("an unknown book", "a.usx", usx("<book code=\"XYZ\" style=\"id\"/>\n"), "a.usx:3: unknown book code \"XYZ\"");
    fault("a chapter before the book", "a.usx", usx("<chapter number=\"1\" style=\"c\"/>\n"),
          "a.usx:3: <chapter> before <book>");
    fault("a chapter without a number", "a.usx", usx("<book code=\"GEN\"/>\n<chapter style=\"c\"/>\n"),
          "a.usx:4: <chapter> without a number");
    // Joel has three chapters, so 4 is the first number past the end. The limit depends on the
    // book, not on one shared maximum.
    fault("a chapter beyond the book", "a.usx", usx("<book code=\"JOL\"/>\n<chapter number=\"4\" style=\"c\"/>\n"),
          "a.usx:4: chapter 4 is outside 1 to 3 of JOL");
    fault("a verse before the first chapter", "a.usx",
          usx("<book code=\"GEN\"/>\n" + p + "<verse number=\"1\" style=\"v\"/>ពន្លឺ</para>\n"),
          "a.usx:4: <verse> before the first <chapter> of the book");
    fault("a verse without a number", "a.usx", usx(kGenesis + p + "<verse style=\"v\"/></para>\n"),
          "a.usx:5: <verse> without a number");
    fault("a verse going back", "a.usx",
          usx(kGenesis + p + "<verse number=\"2\" style=\"v\"/>ពន្លឺ\n<verse number=\"1\" style=\"v\"/></para>\n"),
          "a.usx:6: verse 1 after verse 2 in chapter 1");
    fault("a verse number that is none", "a.usx", usx(kGenesis + p + "<verse number=\"x\"/></para>\n"),
          "a.usx:5: verse number \"x\" is not a number or a range");
    // A line ends at CR LF, at CR alone or at LF, as expat counts them; the
    // going back stands on the sixth line whichever ends the lines.
    const std::string back =
        usx(kGenesis + p + "<verse number=\"2\" style=\"v\"/>ពន្លឺ\n<verse number=\"1\" style=\"v\"/></para>\n");
    // Replaces every line end of the text, those of the wrapper included, so that each variant has
    // the same number of lines and the expected line stays 6.
    const auto endedBy = [&back](const std::string &end) {
        return QString::fromStdString(back).replace("\n", QString::fromStdString(end)).toStdString();
    };
    fault("lines ended by CR LF", "a.usx", endedBy("\r\n"), "a.usx:6: verse 1 after verse 2 in chapter 1");
    fault("lines ended by CR", "a.usx", endedBy("\r"), "a.usx:6: verse 1 after verse 2 in chapter 1");
    fault("lines ended by CR, by CR LF and by LF", "a.usx",
          usx("<book code=\"GEN\"/>\r<chapter number=\"1\" style=\"c\"/>\r\n" + p
              + "<verse number=\"2\" style=\"v\"/>ពន្លឺ\n\r<verse number=\"1\" style=\"v\"/></para>\n"),
          "a.usx:7: verse 1 after verse 2 in chapter 1");
    // In UTF-16 the bytes of a line break stand inside other characters too:
    // U+0A0D is the bytes CR and LF.
    const QString backInUtf16 =
        QString::fromStdString(back).replace("utf-8", "UTF-16").replace(QChar(0x1796), QChar(0x0A0D));
    std::string utf16 = "\xFF\xFE";
    for (const QChar c : backInUtf16) {
        utf16 += static_cast<char>(c.unicode() & 0xFF);
        utf16 += static_cast<char>(c.unicode() >> 8);
    }
    fault("UTF-16 with line-break bytes inside characters", "a.usx", utf16,
          "a.usx:6: verse 1 after verse 2 in chapter 1");
}

void TestFormats::readsOsis_data()
{
    addColumns();
    // Leaves the div and the chapter open; each row that starts with it must finish with the
    // closing tags in end, or the XML is not well-formed.
    const std::string genesis = "<div type=\"book\" osisID=\"Gen\">\n<chapter osisID=\"Gen.1\">\n";
    const std::string end = "</chapter>\n</div>\n";
    // Text inside the chapter but outside any verse is dropped, as the word after the paragraph
    // shows. The line break and space inside verse 2 become one space.
    row("verses as containers", "a.osis",
        osis(genesis
             + "<p><verse osisID=\"Gen.1.1\">ពន្លឺ" ZW "ភ្លឺ</verse> <verse osisID=\"Gen.1.2\">ទឹក\n ហូរ</verse>"
               "</p>ក្រៅ\n"
             + end),
        {"GEN 1:1 ពន្លឺ" ZW "ភ្លឺ", "GEN 1:2 ទឹក ហូរ"});
    // Milestones let a verse start in one poetry line and end in another, which containers cannot
    // do in XML. Both the change of l and the lb inside it give a space, and the word after the
    // eID is dropped.
    row("chapters and verses as milestones, poetry lines part the words", "a.osis",
        osis("<div type=\"book\" osisID=\"Gen\">\n<chapter sID=\"Gen.1\" osisID=\"Gen.1\"/>\n<lg>"
             "<l level=\"1\"><verse sID=\"Gen.1.1\" osisID=\"Gen.1.1\"/>ពន្លឺ</l><l level=\"2\">ភ្លឺ<lb/>ខ្លាំង"
             "<verse eID=\"Gen.1.1\"/>ក្រៅ</l></lg>\n<chapter eID=\"Gen.1\"/>\n"
             "<chapter sID=\"Gen.2\" osisID=\"Gen.2\"/><p><verse sID=\"Gen.2.1\" osisID=\"Gen.2.1\"/>ទឹក</p>"
             "<p>ហូរ<verse eID=\"Gen.2.1\"/></p><chapter eID=\"Gen.2\"/>\n</div>\n"),
        {"GEN 1:1 ពន្លឺ ភ្លឺ ខ្លាំង", "GEN 2:1 ទឹក ហូរ"});
    // Verses 3 and 5 get no line of their own, whether the range is written as a container or as a
    // pair of milestones.
    row("a range's osisID lists its verses, the first counts", "a.osis",
        osis(genesis
             + "<verse osisID=\"Gen.1.1\">ពន្លឺ</verse><verse osisID=\"Gen.1.2 Gen.1.3\">ទឹក</verse>"
               "<verse sID=\"Gen.1.4-5\" osisID=\"Gen.1.4 Gen.1.5\"/>ភ្នំ<verse eID=\"Gen.1.4-5\"/>\n"
             + end),
        {"GEN 1:1 ពន្លឺ", "GEN 1:2 ទឹក", "GEN 1:4 ភ្នំ"});
    // A title becomes verse 0 only if it is the psalm's canonical one and comes before verse 1.
    // The same kind of title after verse 1 is dropped, as are the main title and the plain one.
    row("a psalm's canonical title, other titles left out", "a.osis",
        osis("<div type=\"book\" osisID=\"Ps\">\n<title type=\"main\">ទំនុកដំកើង</title>\n<chapter osisID=\"Ps.3\">\n"
             "<title type=\"psalm\" canonical=\"true\">ចម្រៀង" ZW "<divineName>ដាវីឌ</divineName></title>\n"
             "<lg><l><verse osisID=\"Ps.3.1\">សត្រូវ</verse></l></lg>\n<title>ក្បាល</title>\n"
             "<title type=\"psalm\" canonical=\"true\">ក្រៅ</title>\n</chapter>\n</div>\n"),
        {"PSA 3:0 ចម្រៀង" ZW "ដាវីឌ", "PSA 3:1 សត្រូវ"});
    // The stray end mark names a verse of another chapter and must not close the heading: both
    // titles go into verse 0, with a space between them.
    row("two titles of a psalm, an end of a verse between them", "a.osis",
        osis("<div type=\"book\" osisID=\"Ps\">\n<chapter sID=\"Ps.3\" osisID=\"Ps.3\"/>\n"
             "<title type=\"psalm\" canonical=\"true\">ចម្រៀង</title><verse eID=\"Ps.2.9\"/>"
             "<title type=\"psalm\" canonical=\"true\">ដាវីឌ</title>\n"
             "<lg><l><verse osisID=\"Ps.3.1\">សត្រូវ</verse></l></lg>\n<chapter eID=\"Ps.3\"/>\n</div>\n"),
        {"PSA 3:0 ចម្រៀង ដាវីឌ", "PSA 3:1 សត្រូវ"});
    // Dropping a note leaves no space, and neither do milestone and seg, so the last two words
    // come out joined. The words of w, transChange, q and seg all stay in the verse.
    row("words of w count, never an attribute; notes and references stay out", "a.osis",
        osis(genesis
             + "<verse osisID=\"Gen.1.1\"><w lemma=\"strong:H0001\" morph=\"ស្លឹក\">ពន្លឺ</w>" ZW
               "<transChange type=\"added\">ភ្លឺ</transChange><note type=\"crossReference\" n=\"a\">"
               "<reference osisRef=\"Gen.2.1\">ភ្នំ</reference></note>" ZW "<q who=\"ឈើ\">ទឹក</q>"
               "<note placement=\"foot\">ឈើ</note><milestone type=\"x-p\"/><seg>ហូរ</seg></verse>\n"
             + end),
        {"GEN 1:1 ពន្លឺ" ZW "ភ្លឺ" ZW "ទឹកហូរ"});
    // No book div and no chapter element stands here, so book and chapter can only come from the
    // osisID, which also moves the reading from chapter 1 to chapter 2.
    row("a verse's osisID names its book and chapter", "a.osis",
        osis("<div type=\"bookGroup\"><verse osisID=\"Ruth.1.1\">ពន្លឺ</verse>"
             "<verse osisID=\"Ruth.2.1\">ទឹក</verse></div>\n"),
        {"RUT 1:1 ពន្លឺ", "RUT 2:1 ទឹក"});
    // Written out in full instead of through osis(), because every element needs the prefix. The
    // title in the header must not reach a verse.
    row("the header left out, a prefix dropped", "a.osis",
        "<o:osis xmlns:o=\"http://www.bibletechnologies.net/2003/OSIS/namespace\"><o:osisText>"
        "<o:header><o:work osisWork=\"T\"><o:title>ឈ្មោះ</o:title></o:work></o:header>"
        "<o:div type=\"book\" osisID=\"Gen\"><o:chapter osisID=\"Gen.1\"><o:verse osisID=\"Gen.1.1\">ពន្លឺ</o:verse>"
        "</o:chapter></o:div></o:osisText></o:osis>",
        {"GEN 1:1 ពន្លឺ"});
}

void TestFormats::osisFaults_data()
{
    faultColumns();
    fault("XML not well-formed", "a.osis", osis("<div type=\"book\" osisID=\"Gen\">\n<p>\n</div>\n"),
          "a.osis:6: XML error: mismatched tag");
    fault("another root", "a.osis", usx(""), "a.osis:2: the root element is <usx>, not <osis>");
    fault("a book without an osisID", "a.osis", osis("<div type=\"book\"/>\n"),
          "a.osis:4: <div type=\"book\"> without an osisID");
    // The number of parts in the osisID is checked for the element it stands on: Gen is too short
    // for a chapter, and in the next row Gen.1 is too short for a verse.
    fault("a chapter's osisID", "a.osis", osis("<chapter osisID=\"Gen\"/>\n"),
          "a.osis:4: osisID \"Gen\" is not Book.Chapter");
    fault("a verse's osisID", "a.osis", osis("<verse osisID=\"Gen.1\"/>\n"),
          "a.osis:4: osisID \"Gen.1\" is not Book.Chapter.Verse");
    fault("a verse without an osisID", "a.osis", osis("<verse>ពន្លឺ</verse>\n"), "a.osis:4: <verse> without an osisID");
    fault("a verse going back", "a.osis",
          osis("<verse osisID=\"Gen.1.2\">ពន្លឺ</verse>\n<verse osisID=\"Gen.1.1\">ទឹក</verse>\n"),
          "a.osis:5: verse 1 after verse 2 in chapter 1");
    fault("a chapter going back", "a.osis", osis("<chapter osisID=\"Gen.2\"/>\n<chapter osisID=\"Gen.1\"/>\n"),
          "a.osis:5: chapter 1 after chapter 2");
    // The range check also applies to a chapter that is known only from a verse's osisID. The
    // message names the book by its USFM code, RUT, not by the OSIS name.
    fault("chapter 0", "a.osis", osis("<verse osisID=\"Ruth.0.1\">ពន្លឺ</verse>\n"),
          "a.osis:4: chapter 0 is outside 1 to 4 of RUT");
    fault("a chapter beyond the book", "a.osis", osis("<chapter osisID=\"Joel.4\"/>\n"),
          "a.osis:4: chapter 4 is outside 1 to 3 of JOL");
    fault("a book read twice", "a.osis",
          osis("<div type=\"book\" osisID=\"Gen\"/>\n<div type=\"book\" osisID=\"Exod\"/>\n"
               "<div type=\"book\" osisID=\"Gen\"/>\n"),
          "a.osis:6: book GEN already read at a.osis:4");
}

// The inputs of other projects' tests that the USFM reader once read wrong.
void TestFormats::readsUsfmAsExportsWriteIt_data()
{
    addColumns();
    // Opens chapter 1 and a paragraph, so that the rows can start directly with a verse.
    const std::string genesis = "\\id GEN\n\\c 1\n\\p\n";
    // 1. A milestone without its closing \*.
    row("a milestone without \\*: its attributes end at the line's end", "a.usfm",
        genesis + "\\v 1 \\qt-s |who=\"Jesus\" ពន្លឺ" ZW "ភ្លឺ\n\\v 2 …\n\\v 3 ភ្លឺ\\qt-e\\*\n\\v 4 ពន្លឺ" ZW "ចែងចាំង\n",
        {"GEN 1:1 ពន្លឺ" ZW "ភ្លឺ", "GEN 1:2 …", "GEN 1:3 ភ្លឺ", "GEN 1:4 ពន្លឺ" ZW "ចែងចាំង"});
    // In verse 1 the attributes end at the closing mark and the space before the next milestone is
    // kept. In verse 2 they end at the line's end, for the start milestone as well as for the end
    // one.
    row("a milestone's attributes, never its text", "a.usfm",
        genesis
            + "\\v 1 \\qt-s |who=\"ព្រះ\" x=\"ឈើ\"\\*ពន្លឺ\\qt-e\\* \\ts\\*ភ្លឺ\n"
              "\\v 2 \\qt1-s |sid=\"q1\" who=\"ស្លឹក\"\n\\w ទឹក\\w*\\qt1-e |eid=\"q1\"\n",
        {"GEN 1:1 ពន្លឺ ភ្លឺ", "GEN 1:2 ទឹក"});
    // The attributes end in two ways here: at the line's end, and at the next marker when a word
    // follows on the same line. The last milestone has text that is no attribute at all, and that
    // must not get into verse 2 either.
    row("an older aligned export, \\zaln-s without \\*", "a.usfm",
        genesis
            + "\\v 1 \\zaln-s |x-strong=\"H0001\" x-lemma=\"ស្លឹក\" x-occurrence=\"1\" x-content=\"ឈើ\"\n"
              "\\w ពន្លឺ|x-occurrence=\"1\" x-occurrences=\"1\"\\w*\n\\zaln-e\n"
              "\\zaln-s |x-strong=\"H0002\" x-content=\"ផ្កា\" \\w ភ្លឺ|x-occurrence=\"1\"\\w*\\zaln-e\\*\n"
              "\\v 2 \\zaln-s | garbage\n\\w ទឹក\\w*\\zaln-e\\*\n",
        {"GEN 1:1 ពន្លឺ ភ្លឺ", "GEN 1:2 ទឹក"});
    // The first sidebar is cut off by a verse marker and the second by a chapter marker. Were the
    // chapter marker swallowed with the sidebar, the last verse would not be filed under GEN 3:1.
    row("a sidebar without \\esbe stops at the next verse", "a.usfm",
        genesis
            + "\\v 1 ពន្លឺ\n\\esb \\cat ចំណាំ\\cat*\n\\ms ក្បាល\n\\p ប្រអប់\n\\v 2 ទឹក\n\\c 2\n\\p\n\\v 1 ភ្នំ\n"
              "\\esb\n\\p ប្រអប់\n\\c 3\n\\p\n\\v 1 ដី\n",
        {"GEN 1:1 ពន្លឺ", "GEN 1:2 ទឹក", "GEN 2:1 ភ្នំ", "GEN 3:1 ដី"});
    // 2. Words glued across a paragraph marker.
    row("a paragraph marker parts words, as a space does", "a.usfm",
        genesis + "\\v 1 ពន្លឺ\\p\\nd ភ្លឺ\\nd*\n\\v 2 ទឹក\\p ហូរ\\q1 ភ្នំ\\q2 ខ្ពស់\\m ដី\\b\\li ល្អ\n",
        {"GEN 1:1 ពន្លឺ ភ្លឺ", "GEN 1:2 ទឹក ហូរ ភ្នំ ខ្ពស់ ដី ល្អ"});
    // 3. Attributes of a character marker the reader does not know.
    row("the attributes of any character marker dropped", "a.usfm",
        genesis
            + "\\v 1 \\ta ពន្លឺ|a-uk=\"colour\"\\ta*" ZW "\\w ភ្លឺ|lemma=\"ឈើ\"\\w*" ZW
              "\\nd \\+ta ទឹក|x=\"ផ្កា\"\\+ta*\\nd*\n",
        {"GEN 1:1 ពន្លឺ" ZW "ភ្លឺ" ZW "ទឹក"});
    // 4. Partial verses.
    row("a verse in parts across a range", "a.usfm",
        genesis + "\\v 1-2a ពន្លឺ\n\\v 2b-3 ភ្លឺ\n\\v 4 ទឹក\n\\v 5a ហូរ\n\\v 5b ភ្នំ\n\\v 6-7a ដី\n\\v 7b ល្អ\n",
        {"GEN 1:1 ពន្លឺ ភ្លឺ", "GEN 1:4 ទឹក", "GEN 1:5 ហូរ ភ្នំ", "GEN 1:6 ដី ល្អ"});
}

void TestFormats::namesTheText_data()
{
    QTest::addColumn<std::vector<tevorin::SourceFile>>("files");
    QTest::addColumn<QString>("name");
    // The least that gives a book one verse, used for Genesis and Exodus alike since the code is
    // in the book element.
    const std::string psalm =
        "<chapter number=\"1\" style=\"c\"/>\n<para style=\"p\"><verse number=\"1\"/>ពន្លឺ</para>\n";
    // The toc1 text wins over the book element's text and over h. Its line break and the char
    // element inside it leave one space, and the toc1 after the chapter is ignored.
    QTest::newRow("USX: the contents text, before the first chapter")
        << std::vector<tevorin::SourceFile>{{"a.usx", usx("<book code=\"GEN\" style=\"id\">ក</book>\n"
                                                          "<para style=\"h\">ខ</para>\n<para style=\"toc1\">ព្រះ "
                                                          "\n <char style=\"nd\">គម្ពីរ</char></para>\n"
                                                          + psalm + "<para style=\"toc1\">ឃ</para>\n")}}
        << QStringLiteral("ព្រះ គម្ពីរ");
    // Both files carry the same text in the book element but differ in h and mt1, so the shared
    // text is the name.
    QTest::newRow("USX: the book's text where the rest differ") << std::vector<tevorin::SourceFile>{
        {"a.usx", usx("<book code=\"GEN\" style=\"id\">ព្រះគម្ពីរ</book>\n<para style=\"h\">ក</para>\n" + psalm)},
        {"b.usx", usx("<book code=\"EXO\" style=\"id\">ព្រះគម្ពីរ</book>\n<para style=\"mt1\">ខ</para>\n"
                      + psalm)}} << QStringLiteral("ព្រះគម្ពីរ");
    // The first of the two titles is taken, and its double space shrinks to one.
    QTest::newRow("OSIS: the title of the work in the header")
        << std::vector<tevorin::SourceFile>{{"a.osis", osis("<header><work osisWork=\"T\"><title>ព្រះ  គម្ពីរ</title>"
                                                            "<title>ក</title></work></header>\n"
                                                            "<verse osisID=\"Gen.1.1\">ពន្លឺ</verse>\n")}}
        << QStringLiteral("ព្រះ គម្ពីរ");
    // With no title to use, the name falls back to the last part of the path that the test passes,
    // folder/text. The file holds no book either, which for OSIS is no fault, unlike in USX.
    QTest::newRow("OSIS: a header without a title")
        << std::vector<tevorin::SourceFile>{{"a.osis", osis("<header><work/></header>\n")}} << QStringLiteral("text");
}

void TestFormats::namesTheText()
{
    QFETCH(std::vector<tevorin::SourceFile>, files);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(tevorin::textName(tevorin::readScripture(files), {"folder/text"})), name);
}

// Books outside the 66 are skipped and named, in OSIS by their USFM codes
// where they have one; they count among the books read, as in USFM.
void TestFormats::skipsOtherBooks()
{
    const tevorin::Scripture scripture = tevorin::readScripture({
        {"a.osis",
         osis("<div type=\"book\" osisID=\"Tob\"><chapter osisID=\"Tob.1\"><verse osisID=\"Tob.1.1\">ពន្លឺ"
              "</verse></chapter></div>\n<div type=\"book\" osisID=\"x-Other\"><verse osisID=\"x-Other.1.1\">"
              "ភ្លឺ</verse></div>\n<div type=\"book\" osisID=\"Gen\"><verse osisID=\"Gen.1.1\">ទឹក</verse></div>")},
        {"b.usx",
         usx("<book code=\"SIR\" style=\"id\"/>\n<chapter number=\"1\"/><para style=\"p\"><verse number=\"1\"/>"
             "ភ្នំ</para>\n")},
    });
    QCOMPARE(verseLines(scripture), QByteArrayList{"GEN 1:1 ទឹក"});
    // Listed in the order read, across files. Tob has a USFM code and appears as TOB, while
    // x-Other has none and keeps its own spelling.
    QCOMPARE(scripture.otherBooks, (std::vector<std::string>{"TOB", "x-Other", "SIR"}));
    // One book kept and three skipped make the four.
    QCOMPARE(scripture.bookPlaces.size(), std::size_t(4));
}

void TestFormats::namesMissingChapters_data()
{
    QTest::addColumn<std::vector<std::string>>("usfm");
    QTest::addColumn<QByteArrayList>("missing");
    // Gives each listed chapter a single verse, which is enough for it to count as present. An
    // empty list leaves just the id line, so that a row can append chapters of its own.
    const auto chapters = [](const char *code, std::initializer_list<int> numbers) {
        std::string text = "\\id " + std::string(code) + "\n";
        for (const int c : numbers)
            text += "\\c " + std::to_string(c) + "\n\\p\n\\v 1 ពន្លឺ\n";
        return text;
    };
    // The escape for the dash takes exactly four hex digits, so the 16 after it is read as plain
    // text: chapters 9 to 16.
    QTest::newRow("half of Romans") << std::vector<std::string>{chapters("ROM", {1, 2, 3, 4, 5, 6, 7, 8})}
                                    << QByteArrayList{"ROM: chapters 9\u201316 missing"};
    // A gap of one chapter is written as a number and a longer one as a range, also within one
    // book: with 1 and 3 of the five chapters of 1 John present, 2 and 4 to 5 remain.
    QTest::newRow("the last chapter, and gaps")
        << std::vector<std::string>{chapters("JOL", {1, 2}), chapters("1JN", {1, 3})}
        << QByteArrayList{"JOL: chapter 3 missing", "1JN: chapters 2, 4\u20135 missing"};
    // A chapter marker alone does not make a chapter present, nor does a section heading or a
    // psalm's heading, although the latter is read as verse 0. The files come in as JUD, OBA, PSA
    // and are reported in the order of the Bible.
    QTest::newRow("a chapter without a verse, in canonical order")
        << std::vector<std::string>{chapters("JUD", {}) + "\\c 1\n\\p\n", chapters("OBA", {}) + "\\c 1\n\\s1 ក្បាល\n",
                                    "\\id PSA\n\\c 1\n\\d ចម្រៀង\n"}
        << QByteArrayList{"PSA: chapters 1\u2013150 missing", "OBA: chapter 1 missing", "JUD: chapter 1 missing"};
    // TOB has no known number of chapters to check against and must not be reported.
    QTest::newRow("whole books, and books outside the 66")
        << std::vector<std::string>{chapters("JOL", {1, 2, 3}), chapters("PHM", {1}), chapters("TOB", {1})}
        << QByteArrayList{};
}

void TestFormats::namesMissingChapters()
{
    QFETCH(std::vector<std::string>, usfm);
    QFETCH(QByteArrayList, missing);
    // The files are named 0.usfm, 1.usfm and so on, from the number already in the list; the
    // ending makes the USFM reader take them.
    std::vector<tevorin::SourceFile> sources;
    for (const std::string &text : usfm)
        sources.push_back({std::to_string(sources.size()) + ".usfm", text});
    // Books of which no file was given are not reported, or a row with Romans alone would expect
    // 65 more lines.
    QCOMPARE(testsupport::byteArrays(tevorin::missingChapters(tevorin::readScripture(sources))), missing);
}

// The made-up full-size Bible written in USX (3 and 2) and in OSIS
// (containers and milestones) from its USFM gives the same pair and verse
// texts byte for byte, and the same name.
void TestFormats::threeFormatsGiveTheSamePair()
{
    // The locals usx and osis below hide the helper functions of the same names for the rest of
    // this method.
    const std::vector<tevorin::SourceFile> usfm = tevorin::writeUsfmBible();
    const std::vector<tevorin::SourceFile> usx = tevorin::usxFromUsfm(usfm);
    const tevorin::SourceFile osis = tevorin::osisFromUsfm(usfm);
    QCOMPARE(usx.size(), std::size_t(66));
    QCOMPARE(QString::fromStdString(usx.front().name), QStringLiteral("01GEN.usx"));
    // This check and the next three make sure that the written files hold both forms of each
    // format: verse ends in Genesis and version 2.0 in the second book, containers in Genesis and
    // milestones in Psalms. Without them the comparisons below could pass with one form untested.
    QVERIFY(usx.front().bytes.find("<verse eid=\"GEN 1:1\"/>") != std::string::npos);
    QVERIFY(usx[1].bytes.find("<usx version=\"2.0\">") != std::string::npos);
    QVERIFY(osis.bytes.find("<verse osisID=\"Gen.1.1\">") != std::string::npos);
    QVERIFY(osis.bytes.find("<verse sID=\"Ps.1.1\" osisID=\"Ps.1.1\"/>") != std::string::npos);

    const tevorin::Scripture fromUsfm = tevorin::readScripture(usfm);
    // Built once from the USFM reading and used as the reference for both other formats.
    const tevorin::BuiltPair pair = tevorin::buildPair(fromUsfm, {});
    QCOMPARE(pair.summary.books, std::size_t(66));
    // The OSIS Bible is a single file, so it is wrapped in a list of one to go through the same
    // steps as the 66 USX files.
    for (const std::vector<tevorin::SourceFile> &other : {usx, std::vector<tevorin::SourceFile>{osis}}) {
        const tevorin::Scripture scripture = tevorin::readScripture(other);
        // Compared before the pair is built, so that a difference in reading fails here and is not
        // mistaken for one in building.
        QVERIFY(scripture.text == fromUsfm.text);
        QCOMPARE(scripture.verses.size(), fromUsfm.verses.size());
        QCOMPARE(scripture.verseCount, fromUsfm.verseCount);
        QCOMPARE(tevorin::textName(scripture, {"x"}), tevorin::textName(fromUsfm, {"x"}));
        const tevorin::BuiltPair built = tevorin::buildPair(scripture, {});
        QVERIFY(built.list == pair.list);
        QVERIFY(built.conc == pair.conc);
        QVERIFY(built.text == pair.text);
        QVERIFY(built.summary.missingChapters.empty());
    }
}

// Supplies main() without creating an application object. The moc output is included after it
// because the class with Q_OBJECT is defined in this source file, not in a header.
QTEST_APPLESS_MAIN(TestFormats)
#include "tst_formats.moc"
