// Opening a text from the paths a reader names: what they hold, the books
// and pairs read from folders, files and zip archives, the faults named,
// progress and cancellation, and the name the text is shown by.

#include "bytelists.h"
#include "format.h"
#include "textsource.h"
#include "zipfiles.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using testsupport::writeFile;
using testsupport::zipArchive;
using Progress = std::vector<std::pair<std::size_t, std::size_t>>;

// Writes a set of small made-up books, pairs, bundles and zip archives into one temporary folder,
// then runs the reader over them and compares the outcome with expected values. Most tests come in
// two parts: a _data method that fills a table of rows, and a method of the same name that runs
// once for a row and fetches its columns. The rows name fixtures by short relative paths, which
// work only while the temporary folder is the working directory. The fixture texts are shared
// constants, so their sizes and their order within the archives are part of what the limit, order
// and progress rows expect.
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(Progress)

namespace {

// A made-up book: its \id line, header lines, and one chapter of `verses`
// verses.
std::string book(const std::string &id, const std::string &header = {}, int verses = 1)
{
    // The header goes between the \id line and the first \c, because a text's name is taken only
    // from markers before the first chapter. With no header the book has nothing but its code to
    // be named by.
    std::string text = "\\id " + id + "\n" + header + "\\c 1\n\\p\n";
    // The verses differ only in their number, so more verses simply mean more bytes. The rows
    // about size limits rely on that.
    for (int v = 1; v <= verses; ++v)
        text += "\\v " + std::to_string(v) + " ទឹក" ZW "ដី" ZW "ស្អាត\n";
    return text;
}

// These four have 1, 2, 3 and 20 verses, so each is larger than the one before. A limit of one
// byte less than Leviticus therefore still lets Genesis and Exodus through. The constants built
// from them further down must stay below them, as they are initialised in the order they stand in.
const std::string kGenesis = book("GEN", "\\h ដើម\n");
const std::string kExodus = book("EXO", "\\h ចេញ\n", 2);
const std::string kLeviticus = book("LEV", "\\h លេវី\n", 3);
const std::string kMatthew = book("MAT", "\\h ម៉ាថាយ\n", 20); // the largest
const std::string kNotes = "ទឹក ដី\n";
// The length is given because the bytes begin with a zero: taken as a plain C string, this would
// be empty.
const std::string kResourceFork = std::string("\0\5\x16\7\0\2\0\0", 8);
// The line ends in \r\n and the last one has no line break, so a reading that changed line endings
// or added a final one would show in the comparison.
const std::string kList = "ដី\r\nទឹក";
const std::string kConc = "#ដី" SEP "១";
// 1048577 bytes, one more than the limit of 1048576 that a row of readFaults_data sets for it.
const std::string kBig((std::size_t{1} << 20) + 1, 'x'); // more than a block read at once

// Takes the whole string with its length, zero bytes included. As a QByteArray, a failed QCOMPARE
// can print the value.
QByteArray bytes(const std::string &s)
{
    return QByteArray::fromStdString(s);
}

// Turns the reader's strings into the Qt type that the test tables hold. Its reverse is
// stdStrings.
QStringList strings(const std::vector<std::string> &list)
{
    QStringList out;
    for (const std::string &s : list)
        out << QString::fromStdString(s);
    return out;
}

// The tables hold paths as QStringList, while the functions under test take vectors of
// std::string.
std::vector<std::string> stdStrings(const QStringList &list)
{
    std::vector<std::string> out;
    for (const QString &s : list)
        out.push_back(s.toStdString());
    return out;
}

// Gives the books' names in the order the reader returned them, so a comparison checks the order
// as well as the set. Tests with a column called names must call it as ::names, since the fetched
// variable hides it.
QStringList names(const std::vector<tevorin::SourceFile> &books)
{
    QStringList out;
    for (const tevorin::SourceFile &b : books)
        out << QString::fromStdString(b.name);
    return out;
}

// The contents that go with names(), in the same order. Comparing both lists shows that each name
// came with its own bytes.
QByteArrayList texts(const std::vector<tevorin::SourceFile> &books)
{
    QByteArrayList out;
    for (const tevorin::SourceFile &b : books)
        out << bytes(b.bytes);
    return out;
}

// Holds its four books in the order Leviticus, Exodus, Matthew, Genesis, which is not their name
// order. The Leviticus inside __MACOSX has an ordinary book name, so it is left out only if the
// folder itself is passed over. The ._ file in bible/ lies outside that folder and must be left
// out by its own name.
std::string bibleZip()
{
    return zipArchive({
        {"README.txt", kNotes},
        {"top.SFM", kLeviticus},
        {"bible/", ""},
        {"bible/02EXO.usfm", kExodus},
        {"__MACOSX/", ""},
        {"__MACOSX/bible/", ""},
        {"__MACOSX/bible/._01GEN.usfm", kResourceFork},
        {"__MACOSX/bible/03LEV.usfm", kLeviticus},
        {"bible/._01GEN.usfm", kResourceFork},
        {"bible/ខ្មែរ/40MAT.usfm", kMatthew},
        {"bible/notes.txt", kNotes},
        {"bible/01GEN.usfm", kGenesis},
    });
}

// The books of bible.zip in name order; it holds them in another.
const QStringList kZipBooks{"bible.zip/bible/01GEN.usfm", "bible.zip/bible/02EXO.usfm",
                            "bible.zip/bible/ខ្មែរ/40MAT.usfm", "bible.zip/top.SFM"};
// The contents of kZipBooks, position by position; a book added to the archive has to be added to
// both lists. Joined, they also give the size used for the limits on all books together.
const QByteArrayList kZipTexts{bytes(kGenesis), bytes(kExodus), bytes(kMatthew), bytes(kLeviticus)};

// A book in USX, as a digital library bundle holds it.
std::string usxBook(const std::string &code)
{
    // The running header repeats the book's code, so a text made of this one book and without
    // metadata is named by the code, for instance GEN.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<usx version=\"3.0\">\n<book code=\"" + code
           + "\" style=\"id\"/>\n<para style=\"h\">" + code + "</para>\n<chapter number=\"1\" style=\"c\"/>\n"
           + "<para style=\"p\"><verse number=\"1\" style=\"v\"/>ទឹក" ZW "ដី</para>\n</usx>\n";
}

// A bundle's metadata.xml with what it calls the text.
std::string metadata(const std::string &identification)
{
    // The caller chooses only what stands inside identification. The names element after it also
    // holds a name element, for a book, which must not be mistaken for the name of the text.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DBLMetadata id=\"a1\" revision=\"1\" type=\"text\" "
           "typeVersion=\"2.2\">\n<identification>\n"
           + identification + "\n<abbreviation>KMT</abbreviation>\n</identification>\n<names><name id=\"book-gen\">"
           + "<short>ដើម</short></name></names>\n</DBLMetadata>\n";
}

// The local name is broken over two lines with an indent, yet the bundle tests expect it with a
// single space, so blanks within a name have to be folded. It is also expected to win over the
// plain name beside it.
const std::string kMetadata = metadata("<name>Made-up Khmer Text</name>\n<nameLocal>ព្រះគម្ពីរ\n  សាកល្បង</nameLocal>");

// Sets books where a bundle's reader must not look: in another folder, in a folder below USX_1,
// and at the top of the archive. Only EXO and GEN, directly in release/USX_1, belong to the text.
// The bundle lies one folder deep, in KMT, and a resource fork of its metadata comes before the
// real one.
std::string bundleZip()
{
    return zipArchive({
        {"__MACOSX/KMT/._metadata.xml", kResourceFork},
        {"KMT/release/USX_1/EXO.usx", usxBook("EXO")},
        {"KMT/metadata.xml", kMetadata},
        {"KMT/release/USX_1/GEN.usx", usxBook("GEN")},
        {"KMT/release/USX_1/notes.txt", kNotes},
        {"KMT/other/LEV.usx", usxBook("LEV")},
        {"KMT/release/USX_1/extra/NUM.usx", usxBook("NUM")},
        {"top.SFM", kLeviticus},
    });
}

// A row's limits on the size of one file and of all books together. Left as they are, they do not
// get in the way of the fixtures; a row that tests a limit lowers one or both.
struct Limits {
    std::uint64_t fileBytes = tevorin::kGigabyte;
    std::uint64_t totalBytes = tevorin::kGigabyte;
};

} // namespace

// Lets Limits be a column of a test table. It stands outside the unnamed namespace, because the
// macro specialises a Qt template and has to be used at global scope.
Q_DECLARE_METATYPE(Limits)

class TestTextSource : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test and skips the tests if it fails, so they can
    // count on the fixtures being there.
    void initTestCase();
    void cleanupTestCase();
    void classifies_data();
    void classifies();
    void classifyFaults_data();
    void classifyFaults();
    void readsBooks_data();
    void readsBooks();
    void readFaults_data();
    void readFaults();
    void readsAZipInMemory();
    void readsABundle_data();
    void readsABundle();
    void readsThePair();
    void pairFaults_data();
    void pairFaults();
    void tellsProgressAndCancels_data();
    void tellsProgressAndCancels();
    void cancelsWithinAFile();
    void textName_data();
    void textName();
    void knowsABooksFormat_data();
    void knowsABooksFormat();
    void describesTheFormats();

private:
    // Removed with everything in it when the test object is destroyed.
    QTemporaryDir m_dir;
    // The working directory from before the tests, kept so that cleanupTestCase can go back to it.
    QString m_before;
};

// Every case reads from one folder of fixtures, the working directory, so
// that names are short.
void TestTextSource::initTestCase()
{
    // Without a folder of its own, the test would go on to write its fixtures somewhere else.
    QVERIFY(m_dir.isValid());
    QDir dir(m_dir.path());
    // One of these folders is itself called List.txt, so that a pair can be named whose list is a
    // folder. The dot in text.v2 is there to show that a folder's name does not lose an ending as
    // a file's does. mkpath makes the parents too, such as bundle/release.
    for (const char *folder :
         {"books/later", "pair", "both", "cased", "half", "folderpair/List.txt", "empty", "text.v2", "other",
          "bundle/release/USX_1", "namebundle/release/USX_1", "notbundle", "emptybundle/release/USX_1"})
        QVERIFY(dir.mkpath(folder));
    // The folders differ in one point each: half has a list without its concordance, cased has the
    // pair's names in other capitals, both has a pair beside a book, and notbundle has metadata
    // without a release folder. A file added to books, or a book added to bible.zip, also changes
    // the totals in the progress rows.
    const std::vector<std::pair<const char *, std::string>> files{
        {"books/01GEN.usfm", kGenesis},
        {"books/02EXO.SFM", kExodus},
        {"books/notes.txt", kNotes},
        {"books/._01GEN.usfm", kResourceFork},
        {"books/later/03LEV.usfm", kLeviticus},
        {"loose.usfm", kLeviticus},
        {"big.usfm", kBig},
        {"bible.zip", bibleZip()},
        {"nobooks.zip", zipArchive({{"README.txt", kNotes},
                                    {"notes/", ""},
                                    {"notes/GEN.txt", kGenesis},
                                    {"__MACOSX/._GEN.usfm", kResourceFork},
                                    {"._EXO.usfm", kResourceFork}})},
        {"truncated.zip", bibleZip().substr(0, bibleZip().size() / 2)},
        {"garbage.zip", kNotes},
        {"zero.zip", ""},
        {"pair/List.txt", kList},
        {"pair/Conc.txt", kConc},
        {"both/List.txt", kList},
        {"both/Conc.txt", kConc},
        {"both/01GEN.usfm", kGenesis},
        {"cased/list.txt", kList},
        {"cased/CONC.TXT", kConc},
        {"half/List.txt", kList},
        {"half/01GEN.usfm", kGenesis},
        {"folderpair/Conc.txt", kConc},
        {"text.v2/01GEN.usfm", kGenesis},
        {"other/List.txt", kList},
        {"other/Conc.txt", kConc},
        {"bundle/metadata.xml", kMetadata},
        {"bundle/release/USX_1/GEN.usx", usxBook("GEN")},
        {"bundle/release/USX_1/EXO.usx", usxBook("EXO")},
        {"bundle/release/USX_1/._GEN.usx", kResourceFork},
        {"bundle/release/USX_1/GEN.usfm", kGenesis},
        {"bundle/release/other.usx", usxBook("LEV")},
        {"bundle/extra.usfm", kMatthew},
        {"namebundle/metadata.xml", metadata("<name>Made-up Khmer Text</name>")},
        {"namebundle/release/USX_1/GEN.usx", usxBook("GEN")},
        {"notbundle/metadata.xml", kMetadata},
        {"notbundle/GEN.usx", usxBook("GEN")},
        {"emptybundle/metadata.xml", kMetadata},
        {"emptybundle/release/USX_1/notes.txt", kNotes},
        {"bundle.zip", bundleZip()},
    };
    for (const auto &[name, text] : files)
        writeFile(dir.filePath(name), text);
    // The folder nowhere is never made, so both links point at nothing. Their names can be found
    // in the folder, but opening them fails as for a missing file.
    QVERIFY(QFile::link("nowhere/GEN.usfm", dir.filePath("dangling.usfm")));
    QVERIFY(QFile::link("nowhere/Conc.txt", dir.filePath("dangling.txt")));
    // Has to be read before the working directory is changed in the next step.
    m_before = QDir::currentPath();
    // The faults quote paths as they were named. With relative paths the expected messages can be
    // written out in full, though the temporary folder has another name in each run.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestTextSource::cleanupTestCase()
{
    // Leaves the fixture folder before the destructor of m_dir removes it.
    QDir::setCurrent(m_before);
}

void TestTextSource::classifies_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("pair");
    QTest::addColumn<QStringList>("opened"); // the books' paths, or the pair's two files
    // The same list serves as input and as expected result: classify hands books on as the paths
    // that were named and does not list what a folder or an archive holds. That is left to
    // readBooks.
    const auto books = [](const char *name, const QStringList &paths) {
        QTest::newRow(name) << paths << false << paths;
    };
    // The expected files are always written list first, whichever order the row names them in.
    const auto pair = [](const char *name, const QStringList &paths, const QStringList &opened) {
        QTest::newRow(name) << paths << true << opened;
    };
    books("a folder of books", {"books"});
    books("book files", {"books/02EXO.SFM", "loose.usfm"});
    books("a zip archive", {"bible.zip"});
    books("folders, files and zip archives together", {"books", "bible.zip", "loose.usfm", "half"});
    books("a folder with half a pair and books", {"half"});
    // A file named directly is taken as a book whatever its ending, while the same notes.txt is
    // passed over when its folder is read.
    books("a file of any name", {"books/notes.txt"});
    pair("a folder holding a pair", {"pair"}, {"pair/List.txt", "pair/Conc.txt"});
    pair("a folder holding a pair and books: the pair", {"both"}, {"both/List.txt", "both/Conc.txt"});
    // Named in reverse, to show that the two files are told apart by their names and not by their
    // positions.
    pair("the pair's two files", {"pair/Conc.txt", "pair/List.txt"}, {"pair/List.txt", "pair/Conc.txt"});
    pair("the files from two folders", {"pair/List.txt", "other/Conc.txt"}, {"pair/List.txt", "other/Conc.txt"});
    // The paths come back with the capitals they have on disk, so they can be opened where file
    // names are case-sensitive.
    pair("names in another case", {"cased"}, {"cased/list.txt", "cased/CONC.TXT"});
}

void TestTextSource::classifies()
{
    QFETCH(QStringList, paths);
    QFETCH(bool, pair);
    QFETCH(QStringList, opened);
    const tevorin::TextPaths text = tevorin::classify(stdStrings(paths));
    QCOMPARE(text.kind == tevorin::TextPaths::Kind::Pair, pair);
    // Only one side of the result is filled. For a pair, the list of books has to be empty.
    if (pair) {
        QCOMPARE(QStringList({QString::fromStdString(text.pair.list), QString::fromStdString(text.pair.conc)}), opened);
        QVERIFY(text.books.empty());
    } else {
        QCOMPARE(strings(text.books), opened);
    }
}

void TestTextSource::classifyFaults_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("notFound");
    QTest::addColumn<QByteArray>("message");
    // The notFound column tells which of the two exception types is expected, and the message is
    // compared in full.
    const auto row = [](const char *name, const QStringList &paths, bool notFound, const char *message) {
        QTest::newRow(name) << paths << notFound << QByteArray(message);
    };
    row("a path that does not exist", {"books", "missing.usfm"}, true, "missing.usfm: no such file or folder");
    row("a link to nothing", {"dangling.usfm"}, true, "dangling.usfm: no such file or folder");
    // The missing file is reported although the other path is there and the two would make a pair
    // by name.
    row("a missing folder's file", {"missing/Conc.txt", "pair/List.txt"}, true,
        "missing/Conc.txt: no such file or folder");
    row("a bundle without books", {"emptybundle"}, false,
        "emptybundle: no USFM, USX or OSIS books (.usfm, .sfm, .usx, .osis, .osis.xml) and no concordance pair "
        "(List.txt and Conc.txt) in the folder");
    row("an empty folder", {"empty"}, false,
        "empty: no USFM, USX or OSIS books (.usfm, .sfm, .usx, .osis, .osis.xml) and no concordance pair (List.txt and "
        "Conc.txt) in the folder");
    // A single file of a pair is refused because of its name; a file with any other name would be
    // taken as a book.
    row("half a pair", {"pair/List.txt"}, false,
        "pair/List.txt: a concordance pair is opened as its folder or as List.txt and Conc.txt together");
    row("a list twice", {"pair/List.txt", "other/List.txt"}, false,
        "pair/List.txt: a concordance pair is opened as its folder or as List.txt and Conc.txt together");
    row("a pair with books", {"pair", "books"}, false,
        "pair: a concordance pair is opened on its own, not together with other files or folders");
    // The message names the pair's file even though it comes second, so the reader learns which
    // path does not fit. Where two pairs are named, as in the next row, it is the first.
    row("books with a pair's file", {"loose.usfm", "pair/Conc.txt"}, false,
        "pair/Conc.txt: a concordance pair is opened on its own, not together with other files or folders");
    row("two pairs", {"pair", "cased"}, false,
        "pair: a concordance pair is opened on its own, not together with other files or folders");
    row("a pair's three files", {"pair/List.txt", "pair/Conc.txt", "other/Conc.txt"}, false,
        "pair/List.txt: a concordance pair is opened as its folder or as List.txt and Conc.txt together");
}

void TestTextSource::classifyFaults()
{
    QFETCH(QStringList, paths);
    QFETCH(bool, notFound);
    QFETCH(QByteArray, message);
    try {
        tevorin::classify(stdStrings(paths));
        // Reached only if classify returned without throwing. QFAIL then ends the test as failed;
        // without it such a row would pass unnoticed.
        QFAIL("no fault named");
    } catch (const tevorin::PathNotFound &e) {
        // Handlers are tried in order, so this one stands before the one for SourceError. A fault
        // that arrives there is then certain not to be a PathNotFound.
        QVERIFY(notFound);
        QCOMPARE(QByteArray(e.what()), message);
    } catch (const tevorin::SourceError &e) {
        QVERIFY(!notFound);
        QCOMPARE(QByteArray(e.what()), message);
    }
}

void TestTextSource::readsBooks_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<Limits>("limits");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArrayList>("texts");
    // The default limits, for rows that are not about size.
    const Limits none;
    QTest::newRow("a folder: its .usfm and .sfm files in name order")
        << QStringList{"books"} << none << QStringList{"books/01GEN.usfm", "books/02EXO.SFM"}
        << QByteArrayList{bytes(kGenesis), bytes(kExodus)};
    QTest::newRow("files in the order named")
        << QStringList{"loose.usfm", "books/02EXO.SFM"} << none << QStringList{"loose.usfm", "books/02EXO.SFM"}
        << QByteArrayList{bytes(kLeviticus), bytes(kExodus)};
    QTest::newRow("a file of any name, as it is")
        << QStringList{"books/notes.txt"} << none << QStringList{"books/notes.txt"} << QByteArrayList{bytes(kNotes)};
    // The archive's order differs from this one, so the row fails if the books are handed on as
    // they are stored.
    QTest::newRow("a zip archive: the books of all its folders in name order")
        << QStringList{"bible.zip"} << none << kZipBooks << kZipTexts;
    // Sorting by name stays within a folder or an archive. The named paths keep their own order,
    // which is why loose.usfm comes last.
    QTest::newRow("folders, zip archives and files together")
        << QStringList{"books", "bible.zip", "loose.usfm"} << none
        << QStringList{"books/01GEN.usfm", "books/02EXO.SFM"} + kZipBooks + QStringList{"loose.usfm"}
        << QByteArrayList{bytes(kGenesis), bytes(kExodus)} + kZipTexts + QByteArrayList{bytes(kLeviticus)};
    // The limit itself is still allowed. The row with one byte less is in readFaults_data.
    QTest::newRow("a file as large as the limit")
        << QStringList{"books/02EXO.SFM"} << Limits{kExodus.size(), kExodus.size()} << QStringList{"books/02EXO.SFM"}
        << QByteArrayList{bytes(kExodus)};
    // The limit for one file is the size of Matthew, the largest book, and the limit for all is
    // the exact sum of the four, so both are reached and neither is passed.
    QTest::newRow("books as large together as the limit")
        << QStringList{"bible.zip"} << Limits{kMatthew.size(), static_cast<std::uint64_t>(kZipTexts.join().size())}
        << kZipBooks << kZipTexts;
}

void TestTextSource::readsBooks()
{
    QFETCH(QStringList, paths);
    QFETCH(Limits, limits);
    QFETCH(QStringList, names);
    QFETCH(QByteArrayList, texts);
    const std::vector<tevorin::SourceFile> books =
        tevorin::readBooks(stdStrings(paths), {}, {limits.fileBytes, limits.totalBytes});
    // The names are compared first, as a list of names says more about a wrong choice of books
    // than their bytes do.
    QCOMPARE(::names(books), names);
    QCOMPARE(::texts(books), texts);
}

void TestTextSource::readFaults_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<Limits>("limits");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("reasonFollows"); // libarchive's words after the message
    const Limits none;
    // A limit is turned into the message by the row itself, so the expected numbers follow the
    // fixtures if their texts change.
    const auto row = [](const char *name, const QStringList &paths, Limits limits, const std::string &message,
                        bool reasonFollows = false) {
        QTest::newRow(name) << paths << limits << bytes(message) << reasonFollows;
    };
    const auto bytesText = [](std::uint64_t n) { return std::to_string(n) + " bytes"; };
    // These rows call readBooks without classify, so a missing path is found only on opening. The
    // message then ends in the system's reason instead of classify's own words.
    row("a file gone", {"books", "dangling.usfm"}, none,
        "dangling.usfm: cannot read the file: No such file or directory");
    row("a zip archive gone", {"missing.zip"}, none, "missing.zip: cannot read the file: No such file or directory");
    row("an empty folder", {"books", "empty"}, none,
        "empty: no USFM, USX or OSIS books (.usfm, .sfm, .usx, .osis, .osis.xml) in the folder");
    // The folder holds a pair, but readBooks looks for books alone. Its message therefore says
    // nothing of a pair, unlike the one from classify.
    row("a folder of other files", {"pair"}, none,
        "pair: no USFM, USX or OSIS books (.usfm, .sfm, .usx, .osis, .osis.xml) in the folder");
    row("a zip archive without books", {"nobooks.zip"}, none,
        "nobooks.zip: no USFM, USX or OSIS books (.usfm, .sfm, .usx, .osis, .osis.xml) in the archive");
    row("a zip archive cut short", {"truncated.zip"}, none, "truncated.zip: cannot read the zip archive: ", true);
    row("other bytes named .zip", {"garbage.zip"}, none, "garbage.zip: cannot read the zip archive: ", true);
    row("an empty file named .zip", {"zero.zip"}, none, "zero.zip: cannot read the zip archive: ", true);
    // Genesis and Exodus are read first and are within the limit, so the fault falls on Leviticus,
    // which is one byte over.
    row("a file over the limit", {"books", "loose.usfm"}, Limits{kLeviticus.size() - 1, tevorin::kGigabyte},
        "loose.usfm: the file is larger than " + bytesText(kLeviticus.size() - 1));
    // A limit of 2 to the power of 20 is told as 1 MB, while the odd numbers in the other rows are
    // told in bytes.
    row("a file over 1 MB", {"big.usfm"}, Limits{std::uint64_t{1} << 20, tevorin::kGigabyte},
        "big.usfm: the file is larger than 1 MB");
    row("a zip archive's book over the limit", {"bible.zip"}, Limits{kMatthew.size() - 1, tevorin::kGigabyte},
        "bible.zip/bible/ខ្មែរ/40MAT.usfm: the file is larger than " + bytesText(kMatthew.size() - 1));
    // Genesis fits on its own and Exodus takes the sum one byte over the limit. The message names
    // the book at which the limit was passed.
    row("books over the limit together", {"books"}, Limits{tevorin::kGigabyte, kGenesis.size() + kExodus.size() - 1},
        "books/02EXO.SFM: the books together are larger than " + bytesText(kGenesis.size() + kExodus.size() - 1));
    // Read in the archive's order: Genesis last.
    row("a zip archive's books over the limit together", {"bible.zip"},
        Limits{tevorin::kGigabyte, static_cast<std::uint64_t>(kZipTexts.join().size() - 1)},
        "bible.zip/bible/01GEN.usfm: the books together are larger than "
            + bytesText(static_cast<std::uint64_t>(kZipTexts.join().size() - 1)));
}

void TestTextSource::readFaults()
{
    QFETCH(QStringList, paths);
    QFETCH(Limits, limits);
    QFETCH(QByteArray, message);
    QFETCH(bool, reasonFollows);
    try {
        tevorin::readBooks(stdStrings(paths), {}, {limits.fileBytes, limits.totalBytes});
        QFAIL("no fault named");
    } catch (const tevorin::SourceError &e) {
        const QByteArray what(e.what());
        if (reasonFollows) {
            // The wording after the message belongs to the library, so it is only required to be
            // there, not compared.
            QVERIFY2(what.startsWith(message) && what.size() > message.size(), what.constData());
        } else {
            QCOMPARE(what, message);
        }
    }
}

void TestTextSource::readsAZipInMemory()
{
    // The first argument only labels the archive: it goes before the book names and into the
    // messages, while the bytes come from the second. The calls below use a name for which no file
    // exists.
    const std::vector<tevorin::SourceFile> books = tevorin::readZip("bible.zip", bibleZip());
    QCOMPARE(names(books), kZipBooks);
    QCOMPARE(texts(books), kZipTexts);
    const std::string truncated = bibleZip().substr(0, bibleZip().size() / 2);
    QVERIFY_THROWS_EXCEPTION(tevorin::SourceError, tevorin::readZip("in memory.zip", truncated));
    try {
        tevorin::readZip("in memory.zip", kNotes);
        QFAIL("no fault named");
    } catch (const tevorin::SourceError &e) {
        QVERIFY2(QByteArray(e.what()).startsWith("in memory.zip: cannot read the zip archive: "), e.what());
    }
}

void TestTextSource::readsABundle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("name");
    // USX_1 also holds a .usfm book and a resource fork, and more books lie in release and at the
    // top. None of them is expected, only the metadata and then the .usx files in name order.
    QTest::newRow("a folder: the metadata and the books of release/USX_*")
        << "bundle"
        << QStringList{"bundle/metadata.xml", "bundle/release/USX_1/EXO.usx", "bundle/release/USX_1/GEN.usx"}
        << QStringLiteral("ព្រះគម្ពីរ សាកល្បង");
    QTest::newRow("a zip archive, the bundle in a folder")
        << "bundle.zip"
        << QStringList{"bundle.zip/KMT/metadata.xml", "bundle.zip/KMT/release/USX_1/EXO.usx",
                       "bundle.zip/KMT/release/USX_1/GEN.usx"}
        << QStringLiteral("ព្រះគម្ពីរ សាកល្បង");
    QTest::newRow("its name without a local one")
        << "namebundle" << QStringList{"namebundle/metadata.xml", "namebundle/release/USX_1/GEN.usx"}
        << QStringLiteral("Made-up Khmer Text");
    // Named by its one book's running header.
    QTest::newRow("metadata.xml without a release: a folder of books")
        << "notbundle" << QStringList{"notbundle/GEN.usx"} << QStringLiteral("GEN");
}

// A digital library bundle opens as one text, named as its metadata names it.
void TestTextSource::readsABundle()
{
    QFETCH(QString, path);
    QFETCH(QStringList, names);
    QFETCH(QString, name);
    const std::vector<std::string> paths{path.toStdString()};
    // classify keeps a bundle as the one path that was named; readBooks finds out that it is one.
    QCOMPARE(tevorin::classify(paths).books, paths);
    const std::vector<tevorin::SourceFile> files = tevorin::readBooks(paths);
    QCOMPARE(::names(files), names);
    // Exactly the metadata file is marked as such among the files, so that the books can be told
    // from it later.
    for (const tevorin::SourceFile &file : files)
        QCOMPARE(file.bundleMetadata, QString::fromStdString(file.name).endsWith("metadata.xml"));
    // Follows the whole way of a text, from the files through readScripture to its name, which has
    // to come from the metadata and not from the path.
    QCOMPARE(QString::fromStdString(tevorin::textName(tevorin::readScripture(files), paths)), name);
}

void TestTextSource::readsThePair()
{
    // The order of the two paths matters here, list first. Sorting them out is the work of
    // classify, which is not called.
    const tevorin::PairParts pair = tevorin::readPair({"cased/list.txt", "cased/CONC.TXT"});
    QCOMPARE(bytes(pair.list), bytes(kList));
    QCOMPARE(bytes(pair.conc), bytes(kConc));
}

void TestTextSource::pairFaults_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("conc");
    QTest::addColumn<Limits>("limits");
    QTest::addColumn<QByteArray>("message");
    const Limits none;
    // A folder can stand at the path of a list, and the message says so in words of its own
    // instead of the system's.
    QTest::newRow("a folder where the list is expected")
        << "folderpair/List.txt"
        << "folderpair/Conc.txt" << none << QByteArray("folderpair/List.txt: cannot read the file: it is a folder");
    QTest::newRow("a file gone") << "pair/List.txt"
                                 << "dangling.txt" << none
                                 << QByteArray("dangling.txt: cannot read the file: No such file or directory");
    QTest::newRow("a file over the limit")
        << "pair/List.txt"
        << "pair/Conc.txt" << Limits{kConc.size() - 1, tevorin::kGigabyte}
        << bytes("pair/Conc.txt: the file is larger than " + std::to_string(kConc.size() - 1) + " bytes");
}

void TestTextSource::pairFaults()
{
    QFETCH(QString, list);
    QFETCH(QString, conc);
    QFETCH(Limits, limits);
    QFETCH(QByteArray, message);
    try {
        tevorin::readPair({list.toStdString(), conc.toStdString()}, {}, {limits.fileBytes, limits.totalBytes});
        QFAIL("no fault named");
    } catch (const tevorin::SourceError &e) {
        QCOMPARE(QByteArray(e.what()), message);
    }
}

void TestTextSource::tellsProgressAndCancels_data()
{
    QTest::addColumn<int>("cancelAfter"); // files; -1: never
    QTest::addColumn<Progress>("told");
    // Seven files: two from the folder books, four from bible.zip and the loose one. The total is
    // right from the first report, so the books in the archive have to be counted before anything
    // is read.
    const Progress all{{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}};
    QTest::newRow("every file read") << -1 << all;
    // Cancelling is asked about before the first report, so not even {0, 7} is told.
    QTest::newRow("cancelled at once") << 0 << Progress{};
    QTest::newRow("cancelled after a folder's books") << 2 << Progress(all.begin(), all.begin() + 3);
    // Five reports, from 0 to 4: the folder's two books and two of the archive's four are done
    // when the reading stops.
    QTest::newRow("cancelled within an archive") << 4 << Progress(all.begin(), all.begin() + 5);
}

void TestTextSource::tellsProgressAndCancels()
{
    QFETCH(int, cancelAfter);
    QFETCH(Progress, told);
    Progress seen;
    tevorin::ReadProgress progress;
    progress.read = [&](std::size_t done, std::size_t total) { seen.emplace_back(done, total); };
    // Answers from what has been reported so far. With cancelAfter 2, it turns true once {2, 7}
    // has been told, so the reading must stop before it tells {3, 7}. With -1 it stays false.
    progress.cancelled = [&] {
        return cancelAfter == 0 || (cancelAfter > 0 && !seen.empty() && seen.back().first == std::size_t(cancelAfter));
    };
    const std::vector<std::string> paths{"books", "bible.zip", "loose.usfm"};
    if (cancelAfter < 0) {
        QCOMPARE(tevorin::readBooks(paths, progress).size(), std::size_t{7});
    } else {
        QVERIFY_THROWS_EXCEPTION(tevorin::Cancelled, tevorin::readBooks(paths, progress));
    }
    // Checked after a cancelled reading too: the reports made up to that point must be there, and
    // none after it.
    QCOMPARE(seen, told);

    // A pair counts its two files.
    seen.clear();
    // The callback holds cancelAfter by reference, so this turns cancelling off for the pair even
    // in the rows that cancelled the books.
    cancelAfter = -1;
    tevorin::readPair({"pair/List.txt", "pair/Conc.txt"}, progress);
    QCOMPARE(seen, Progress({{0, 2}, {1, 2}, {2, 2}}));
}

// A large file is read block by block, and the reading asks between them.
void TestTextSource::cancelsWithinAFile()
{
    int asked = 0;
    tevorin::ReadProgress progress;
    // True at the second asking only. The count compared at the end shows that the reading stopped
    // there and did not ask again.
    progress.cancelled = [&] { return ++asked == 2; };
    QVERIFY_THROWS_EXCEPTION(tevorin::Cancelled, tevorin::readBooks({"big.usfm"}, progress));
    QCOMPARE(asked, 2);
}

void TestTextSource::textName_data()
{
    QTest::addColumn<std::vector<std::string>>("books");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("name");
    // A row gives the books' texts, the paths they were named by and the expected name. The
    // sources run from the contents text to the running header, the main title and the \id text,
    // and the paths are used last.
    const auto row = [](const char *name, const std::vector<std::string> &books, const QStringList &paths,
                        const char *expected) { QTest::newRow(name) << books << paths << QString::fromUtf8(expected); };
    const QStringList folder{"books"};
    // All three markers differ here, so the row shows which one comes first.
    row("one book: its table of contents text", {book("GEN", "\\h ដើម\n\\toc1 គម្ពីរ ដើម\n\\mt ដើម ដំបូង\n")}, folder,
        "គម្ពីរ ដើម");
    row("the running header where the contents texts differ",
        {book("GEN", "\\toc1 ដើម\n\\h សៀវភៅ\n"), book("EXO", "\\toc1 ចេញ\n\\h សៀវភៅ\n")}, folder, "សៀវភៅ");
    // \mt and \mt1 count as the same title, and \mt2 is no part of it.
    row("the main title where the headers differ",
        {book("GEN", "\\h ដើម\n\\mt1 សៀវភៅ\n\\mt2 ដើម\n"), book("EXO", "\\h ចេញ\n\\mt សៀវភៅ\n")}, folder, "សៀវភៅ");
    // What follows the book's code is taken without the dash and the outer blanks, and the tab
    // becomes a space, so both books give the same text.
    row("the \\id text where the titles differ",
        {book("GEN ព្រះគម្ពីរ សាកល្បង", "\\h ដើម\n"), book("EXO  -  ព្រះគម្ពីរ\tសាកល្បង ", "\\h ចេញ\n")}, folder,
        "ព្រះគម្ពីរ សាកល្បង");
    // A marker need not begin a line, and a title runs on until the next marker, over the line
    // break, which becomes a single space.
    row("markers on one line, a title over two",
        {book("GEN", "\\h ដើម \\toc1 សៀវភៅ\n  ដើម\n\\toc2 ដើម\n"), book("EXO", "\\toc1 សៀវភៅ ដើម \\h ចេញ\n")}, folder,
        "សៀវភៅ ដើម");
    row("the first of a marker counts", {book("GEN", "\\h ដើម\n\\h ចេញ\n"), book("EXO", "\\h ដើម\n")}, folder, "ដើម");
    // One book with a header is not enough: a name must be shared by all books, so the folder's
    // name is used.
    row("a book without it", {book("GEN", "\\h ដើម\n"), book("EXO")}, folder, "books");
    row("markers after the first chapter do not count", {book("GEN") + "\\h ដើម\n"}, folder, "books");
    // The header is the same in all books, as there is only one, but the control character rules
    // it out.
    row("a title with a control character", {book("GEN", "\\h ដ\x01ើ\n")}, folder, "books");
    row("an \\id without a text", {book("GEN"), book("EXO")}, folder, "books");
    row("a folder's name", {book("GEN", "\\h ដើម\n"), book("EXO", "\\h ចេញ\n")}, {"text.v2/"}, "text.v2");
    // A dot has no name of its own and has to be resolved first. The temporary string behind
    // constData lasts until the row has been made, which is long enough because the row copies it.
    row("the working folder's name", {}, {"."}, m_dir.path().section('/', -1).toUtf8().constData());
    row("a zip archive's name without .zip", {}, {"bible.zip"}, "bible");
    row("a file's name without its extension", {}, {"books/02EXO.SFM"}, "02EXO");
    // The third path leads through books/later and back, so it lies in books only once the dots
    // are resolved.
    row("the folder that holds the paths", {}, {"books/01GEN.usfm", "books/02EXO.SFM", "books/later/../notes.txt"},
        "books");
    row("paths in different folders: the first's", {}, {"bible.zip", "books/01GEN.usfm"}, "bible");
    row("a pair's folder", {}, {"pair"}, "pair");
    row("a pair's two files", {}, {"pair/List.txt", "pair/Conc.txt"}, "pair");
}

void TestTextSource::textName()
{
    QFETCH(std::vector<std::string>, books);
    QFETCH(QStringList, paths);
    QFETCH(QString, name);
    std::vector<tevorin::SourceFile> sources;
    for (const std::string &text : books)
        sources.push_back({"a.usfm", text});
    QCOMPARE(QString::fromStdString(tevorin::textName(tevorin::readScripture(sources), stdStrings(paths))), name);
}

void TestTextSource::knowsABooksFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("book");
    QTest::addColumn<QString>("format");
    const auto row = [](const char *name, const char *bytes, bool book, const char *format) {
        QTest::newRow(name) << QString::fromUtf8(name) << QByteArray(bytes) << book << QString::fromUtf8(format);
    };
    // With no bytes to look at, the format can come only from the name's ending.
    row("01GEN.usfm", "", true, "USFM");
    row("books/02EXO.SFM", "", true, "USFM");
    row("a.Usfm", "", true, "USFM");
    row("._01GEN.usfm", "\\id GEN\n", false, "USFM");
    // The byte order mark and blank lines before the \id must not hide it. The ending still keeps
    // the file from being a book in a folder.
    row("notes.txt", "\xEF\xBB\xBF \r\n\\id GEN ដើម\n", false, "USFM");
    row("usfm", "ពន្លឺ", false, "USFM");
    row("GEN.usfm.bak", "", false, "USFM");
    row("01GEN.usx", "", true, "USX");
    // The ending decides even though the contents begin as USFM does.
    row("release/USX_1/GEN.USX", "\\id GEN\n", true, "USX");
    row("bible.osis", "", true, "OSIS");
    row("khm.OSIS.XML", "", true, "OSIS");
    // An .xml file is no book by its name: OSIS files and a bundle's
    // metadata.xml end so alike. Named on its own, it is read in the format
    // its root element shows.
    row("bible.xml",
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- made up -->\n<!DOCTYPE osis [<!ENTITY x \"y\">]>\n"
        "<osis xmlns=\"http://www.bibletechnologies.net/2003/OSIS/namespace\">",
        false, "OSIS");
    row("GEN.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?><usx version=\"3.0\">", false, "USX");
    row("prefixed.xml", "<o:osis xmlns:o=\"http://www.bibletechnologies.net/2003/OSIS/namespace\">", false, "OSIS");
    // USFM is also what remains when neither the ending nor the root element shows another format.
    row("metadata.xml", "<?xml version=\"1.0\"?><DBLMetadata>", false, "USFM");
    // The root's whole name has to match, so one that merely begins with usx does not count.
    row("usxbook", "<usxbook>", false, "USFM");
}

// A book's format: by its name's ending, else by what it begins with.
void TestTextSource::knowsABooksFormat()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, book);
    QFETCH(QString, format);
    // isBookFileName is given the last part of the path alone, while formatOf takes the path as it
    // was named.
    const std::string fileName = name.section(QLatin1Char('/'), -1).toStdString();
    QCOMPARE(tevorin::isBookFileName(fileName), book);
    QCOMPARE(QString::fromStdString(tevorin::formatOf(name.toStdString(), bytes.toStdString()).name), format);
}

// Messages and the file dialog name the formats from their list.
void TestTextSource::describesTheFormats()
{
    // The fault messages expected above spell out the same words, so a new format or ending has to
    // be added in those rows as well.
    QCOMPARE(tevorin::booksDescription(), std::string("USFM, USX or OSIS books (.usfm, .sfm, .usx, .osis, .osis.xml)"));
    // Each ending is listed in small letters and in capitals, for dialogs that match patterns by
    // exact case.
    QCOMPARE(tevorin::bookFilePatterns(),
             std::string("*.usfm *.USFM *.sfm *.SFM *.usx *.USX *.osis *.OSIS *.osis.xml *.OSIS.XML"));
}

// Runs with a QCoreApplication only, so the tests need no display.
QTEST_GUILESS_MAIN(TestTextSource)
#include "tst_textsource.moc"
