// Reading a whole text: chapter to chapter across books, back and forward.

#include "reading.h"
#include "versetexts.h"

#include <QTest>

#include <string>

namespace {

// Shortens the tables below. Verse 0 stands for a psalm's heading.
tevorin::VerseReference at(int book, int chapter, int verse)
{
    return {book, chapter, verse};
}

// Two empty places are the same, an empty one and a real one are not; otherwise all three numbers
// must agree.
bool same(const std::optional<tevorin::VerseReference> &a, const std::optional<tevorin::VerseReference> &b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->book == b->book && a->chapter == b->chapter && a->verse == b->verse;
}

} // namespace

// Lets the optional place be a column type in the test tables.
Q_DECLARE_METATYPE(std::optional<tevorin::VerseReference>)

class TestReading : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, which then only read the verses.
    void initTestCase();
    void pagesAcrossBooks_data();
    void pagesAcrossBooks();
    void findsAChapterAtOrAfter();
    void goesBackAndForward();
    void keepsTheNewestPlaces();

private:
    // Declared before m_verses, so these bytes outlive the texts loaded from them.
    std::string m_bytes;
    tevorin::VerseTexts m_verses;
};

// A text that lacks chapters and books: Genesis 1 and 50, Exodus 2, a psalm
// with its heading, and the last chapter of the Bible.
void TestReading::initTestCase()
{
    // In the order of the Bible. Psalm 3 gets both a heading, verse 0, and a verse 1.
    for (const tevorin::VerseReference &v :
         {at(1, 1, 1), at(1, 1, 2), at(1, 50, 1), at(2, 2, 1), at(19, 3, 0), at(19, 3, 1), at(66, 22, 21)})
        tevorin::appendVerseLine(m_bytes, v, "ពន្លឺ​ភ្លឺ");
    // Loaded only once all lines are appended, as a growing string may move its bytes.
    m_verses.loadFromBytes(m_bytes);
}

void TestReading::pagesAcrossBooks_data()
{
    using Place = std::optional<tevorin::VerseReference>;
    QTest::addColumn<int>("book");
    QTest::addColumn<int>("chapter");
    // 1 for the next chapter, -1 for the one before. The place expected is the first line of the
    // chapter found.
    QTest::addColumn<int>("direction");
    QTest::addColumn<Place>("expected");
    QTest::newRow("over the chapters a book lacks") << 1 << 1 << 1 << Place(at(1, 50, 1));
    QTest::newRow("into the next book, past its missing chapter") << 1 << 50 << 1 << Place(at(2, 2, 1));
    QTest::newRow("back into the book before") << 2 << 2 << -1 << Place(at(1, 50, 1));
    QTest::newRow("over the books the text lacks") << 2 << 2 << 1 << Place(at(19, 3, 0));
    // From the last book straight back to Psalm 3, and there to verse 0 rather than verse 1.
    QTest::newRow("a psalm from its heading") << 66 << 22 << -1 << Place(at(19, 3, 0));
    QTest::newRow("nothing before the first chapter") << 1 << 1 << -1 << Place();
    QTest::newRow("nothing after the last") << 66 << 22 << 1 << Place();
}

void TestReading::pagesAcrossBooks()
{
    using Place = std::optional<tevorin::VerseReference>;
    QFETCH(int, book);
    QFETCH(int, chapter);
    QFETCH(int, direction);
    QFETCH(Place, expected);
    QVERIFY(same(tevorin::adjacentChapter(m_verses, book, chapter, direction), expected));
}

void TestReading::findsAChapterAtOrAfter()
{
    // Exodus 1 is lacking, so the next chapter present is given.
    QVERIFY(same(tevorin::chapterAtOrAfter(m_verses, 2, 1), at(2, 2, 1)));
    QVERIFY(same(tevorin::chapterAtOrAfter(m_verses, 1, 1), at(1, 1, 1)));
    // The search stays within the book: Psalm 3 comes later but is not offered.
    QVERIFY(same(tevorin::chapterAtOrAfter(m_verses, 2, 3), std::nullopt));
    // A book with no lines at all gives nothing.
    QVERIFY(same(tevorin::chapterAtOrAfter(m_verses, 40, 1), std::nullopt));
}

void TestReading::goesBackAndForward()
{
    tevorin::ReadingHistory history;
    QVERIFY(!history.canGoBack());
    QVERIFY(same(history.back(), std::nullopt));
    history.visit(at(1, 1, 1));
    history.visit(at(1, 1, 1)); // the same place is not kept twice
    history.visit(at(43, 3, 16));
    history.visit(at(19, 23, 1));
    // Three places are kept, and the last visited is the current one, so the first step back gives
    // the second.
    QVERIFY(same(history.back(), at(43, 3, 16)));
    QVERIFY(same(history.back(), at(1, 1, 1)));
    // At the oldest place a step back gives nothing and leaves the current place as it is.
    QVERIFY(same(history.back(), std::nullopt));
    QVERIFY(same(history.current(), at(1, 1, 1)));
    QVERIFY(same(history.forward(), at(43, 3, 16)));
    // A place gone to from here forgets the ones ahead.
    history.visit(at(66, 22, 21));
    // Psalm 23, which was still ahead, is dropped; John 3 and Revelation 22 are now neighbours.
    QVERIFY(!history.canGoForward());
    QVERIFY(same(history.back(), at(43, 3, 16)));
    QVERIFY(same(history.forward(), at(66, 22, 21)));
}

void TestReading::keepsTheNewestPlaces()
{
    tevorin::ReadingHistory history;
    // Five more than fit, each a different verse, so none is left out as a repeat.
    const int places = static_cast<int>(tevorin::ReadingHistory::kMostPlaces) + 5;
    for (int verse = 1; verse <= places; ++verse)
        history.visit(at(19, 119, verse));
    int back = 0;
    std::optional<tevorin::VerseReference> oldest;
    while (const auto place = history.back()) {
        oldest = place;
        ++back;
    }
    // One less than the limit, because the current place is kept too but takes no step to reach.
    QCOMPARE(back, static_cast<int>(tevorin::ReadingHistory::kMostPlaces) - 1);
    // Verses 1 to 5 were dropped to make room, which leaves 6 as the oldest.
    QVERIFY(same(oldest, at(19, 119, 6)));
}

QTEST_APPLESS_MAIN(TestReading)
#include "tst_reading.moc"
