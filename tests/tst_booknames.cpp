// The books' names and the references a reader types.

#include "booknames.h"
#include "concordanceformat.h"

#include <QTest>

#include <set>
#include <string>

// One test goes from typed text to numbers, the other from the name tables back to numbers, so a
// name that resolves to the wrong book fails here.
class TestBookNames : public QObject {
    Q_OBJECT
private slots:
    void parsesReferences_data();
    void parsesReferences();
    void namesEveryBookOnce();
};

void TestBookNames::parsesReferences_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("book");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("verse"); // 0: none given; book 0: no reference
    // The typed text is also the row's name, so a failure shows the input behind it.
    const auto row = [](const char *typed, int book, int chapter, int verse) {
        QTest::newRow(typed) << QString::fromUtf8(typed) << book << chapter << verse;
    };
    row("យ៉ូហាន ៣:១៦", 43, 3, 16);
    row("យ៉ូហាន 3:16", 43, 3, 16);
    // A zero-width space inside the name changes nothing: the result is that of the row above.
    row("យ៉ូ\u200Bហាន ៣:១៦", 43, 3, 16);
    row("យ៉ូន ៣:១៦", 43, 3, 16);
    row("JHN 3:16", 43, 3, 16);
    row("jhn 3:16", 43, 3, 16);
    row("John 3:16", 43, 3, 16);
    row("  john 3.16 ", 43, 3, 16);
    row("John3:16", 43, 3, 16);
    // A number beside the name belongs to the book, before or after it and with or without a
    // space, in Khmer or Latin digits.
    row("១ យ៉ូហាន ១:៩", 62, 1, 9);
    row("យ៉ូហានទី១ ១:៩", 62, 1, 9);
    row("១យ៉ូន ១:៩", 62, 1, 9);
    row("1 John 1:9", 62, 1, 9);
    row("1JN 1:9", 62, 1, 9);
    // The 3 picks the book; with no chapter typed, chapter 1 is taken and the verse stays unset.
    row("3 John", 64, 1, 0);
    row("ចោទិយកថា ៦", 5, 6, 0);
    row("Deut 6:4", 5, 6, 4);
    row("Phil 4:13", 50, 4, 13);
    row("Jud 1", 65, 1, 0); // Jude's code
    row("Judg 1", 7, 1, 0);
    row("Psalm 119:176", 19, 119, 176);
    row("ទំនុក ២៣", 19, 23, 0);
    row("Genesis", 1, 1, 0);
    row("វិវរណៈ ២២:២១", 66, 22, 21);
    row("John 22:1", 0, 0, 0);
    row("John 3:177", 0, 0, 0);
    row("John 3:0", 0, 0, 0);
    row("John 0", 0, 0, 0);
    row("Xyz 1:1", 0, 0, 0);
    // "Jo" begins several English names, Job and Joel among them, so it names no book.
    row("Jo 1:1", 0, 0, 0);
    row("3:16", 0, 0, 0);
    row("John 3:16:1", 0, 0, 0);
    row("", 0, 0, 0);
}

void TestBookNames::parsesReferences()
{
    QFETCH(QString, typed);
    QFETCH(int, book);
    QFETCH(int, chapter);
    QFETCH(int, verse);
    const std::optional<tevorin::TypedReference> parsed = tevorin::parseReference(typed.toStdString());
    // Book 0 in the table means that no value may come back; the early return below keeps the
    // empty optional from being dereferenced.
    QCOMPARE(parsed.has_value(), book != 0);
    if (!parsed)
        return;
    QCOMPARE(parsed->book, book);
    QCOMPARE(parsed->chapter, chapter);
    QCOMPARE(parsed->verse.value_or(0), verse);
}

// Every book has its own code, Khmer and English name, each of which names
// it back.
void TestBookNames::namesEveryBookOnce()
{
    std::set<std::string_view> codes, khmer, english;
    for (int number = 1; number <= tevorin::kBookCount; ++number) {
        const tevorin::BookNames &names = tevorin::bookNames(number);
        // insert reports false for a name that is already in the set, which is how a duplicate
        // shows.
        QVERIFY(codes.insert(names.code).second);
        QVERIFY(khmer.insert(names.khmer).second);
        QVERIFY(english.insert(names.english).second);
        // Chapter 1 exists in every book, so only the name decides the outcome. The abbreviation
        // must lead back too, though its uniqueness is not checked by a set.
        for (const std::string_view name :
             {names.code, names.khmer, names.english, tevorin::book(number).abbreviation}) {
            const std::optional<tevorin::TypedReference> parsed = tevorin::parseReference(std::string(name) + " 1");
            QVERIFY2(parsed && parsed->book == number, std::string(name).c_str());
        }
    }
    // The loop would also pass with the books consistently numbered in another order; these two
    // pin the ends.
    QCOMPARE(tevorin::bookNames(1).code, std::string_view("GEN"));
    QCOMPARE(tevorin::bookNames(66).code, std::string_view("REV"));
}

QTEST_APPLESS_MAIN(TestBookNames)
#include "tst_booknames.moc"
