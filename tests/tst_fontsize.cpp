/*
 * Checks the model that ties a font's size in points to its height in pixels at a given
 * resolution. The size is the negated height times 72 divided by the resolution, and the height is
 * worked back the same way, both rounded with halves away from zero. As rounding loses
 * information, the tests also pin down that size and height are each kept as stored, and that
 * setting a value already held leaves the other alone.
 */
#include "fontsize.h"

#include <QTest>

#include <vector>

using tevorin::FontSize;

// Lets a vector of int travel through the test table, which stores its cells as QVariant.
Q_DECLARE_METATYPE(std::vector<int>)

class TestFontSize : public QObject {
    Q_OBJECT
private slots:
    void roundsHalfAwayFromZero_data();
    void roundsHalfAwayFromZero();
    void startsFromTheDescribedHeight_data();
    void startsFromTheDescribedHeight();
    void textSizeClicks_data();
    void textSizeClicks();
    void sizeReadsBackAsStored();
    void settingTheCurrentValueChangesNothing();
};

void TestFontSize::roundsHalfAwayFromZero_data()
{
    // The negative halves matter: adding half the divisor and cutting off would turn -15 / 2 into
    // -7, where -8 is wanted.
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("rounded");
    QTest::newRow("11.25") << 45 << 4 << 11;
    QTest::newRow("14.67") << 44 << 3 << 15;
    QTest::newRow("7.5") << 15 << 2 << 8;
    QTest::newRow("-7.5") << -15 << 2 << -8;
    QTest::newRow("-11.25") << -45 << 4 << -11;
    QTest::newRow("0.5") << 1 << 2 << 1;
    QTest::newRow("-0.49") << -49 << 100 << 0;
    QTest::newRow("0") << 0 << 96 << 0;
    QTest::newRow("exact") << -1080 << 96 << -11;
}

void TestFontSize::roundsHalfAwayFromZero()
{
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, rounded);
    QCOMPARE(FontSize::roundQuotient(numerator, denominator), rounded);
}

void TestFontSize::startsFromTheDescribedHeight_data()
{
    // The size is -height * 72 / ppi: 15 * 72 / 96 is 11.25 and gives 11, and at 144 ppi it is 7.5
    // and gives 8. A positive height therefore comes out as a negative size.
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("size");
    QTest::newRow("list at 96 ppi") << 96 << -15 << 11;
    QTest::newRow("list at 120 ppi") << 120 << -15 << 9;
    QTest::newRow("list at 144 ppi") << 144 << -15 << 8;
    QTest::newRow("search box at 96 ppi") << 96 << -21 << 16;
    QTest::newRow("default font") << 96 << 0 << 0;
    QTest::newRow("cell height") << 96 << 15 << -11;
}

void TestFontSize::startsFromTheDescribedHeight()
{
    QFETCH(int, ppi);
    QFETCH(int, height);
    QFETCH(int, size);
    const FontSize font(ppi, height);
    QCOMPARE(font.ppi(), ppi);
    QCOMPARE(font.height(), height);
    QCOMPARE(font.size(), size);
}

// A click reads the size S and sets S + 1 or S - 1, as the text-size buttons
// do; the model itself has no bounds.
void TestFontSize::textSizeClicks_data()
{
    QTest::addColumn<int>("ppi");
    QTest::addColumn<std::vector<int>>("clicks");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("height");

    // The height follows from the new size: 12 * 96 / 72 is 16, stored as -16. One step more gives
    // 17.33 and so -17.
    QTest::newRow("96: larger") << 96 << std::vector<int>{+1} << 12 << -16;
    QTest::newRow("96: larger twice") << 96 << std::vector<int>{+1, +1} << 13 << -17;
    QTest::newRow("96: smaller") << 96 << std::vector<int>{-1} << 10 << -13;
    QTest::newRow("120: larger") << 120 << std::vector<int>{+1} << 10 << -17;
    QTest::newRow("144: larger") << 144 << std::vector<int>{+1} << 9 << -18;
    // Going up and back does not restore the starting height: 8 points make -16, while the font
    // began at -15.
    QTest::newRow("144: larger then smaller") << 144 << std::vector<int>{+1, -1} << 8 << -16;
    QTest::newRow("96: smaller to 1 point") << 96 << std::vector<int>(10, -1) << 1 << -1;
    QTest::newRow("96: smaller to 0 points") << 96 << std::vector<int>(11, -1) << 0 << 0;
    // Below zero the signs swap: -1 point is 1.33 pixels and gives height 1, and -2 points are
    // 2.67 and give 3.
    QTest::newRow("96: 12 smaller") << 96 << std::vector<int>(12, -1) << -1 << 1;
    QTest::newRow("96: 13 smaller") << 96 << std::vector<int>(13, -1) << -2 << 3;
    QTest::newRow("96: 14 smaller") << 96 << std::vector<int>(14, -1) << -3 << 4;
    QTest::newRow("96: 15 smaller") << 96 << std::vector<int>(15, -1) << -4 << 5;
    QTest::newRow("96: 16 smaller") << 96 << std::vector<int>(16, -1) << -5 << 7;
    QTest::newRow("96: far up has no bound") << 96 << std::vector<int>(89, +1) << 100 << -133;
}

void TestFontSize::textSizeClicks()
{
    QFETCH(int, ppi);
    QFETCH(std::vector<int>, clicks);
    QFETCH(int, size);
    QFETCH(int, height);

    // All rows start from height -15, which is 11 points at 96 ppi, 9 at 120 and 8 at 144.
    FontSize font(ppi, -15);
    for (int step : clicks)
        font.setSize(font.size() + step);
    QCOMPARE(font.size(), size);
    QCOMPARE(font.height(), height);
}

void TestFontSize::sizeReadsBackAsStored()
{
    // At 50 ppi, 2 points is a one-pixel character: worked out again from
    // that height the size would be 1.
    FontSize font(50, -15);
    font.setSize(2);
    QCOMPARE(font.height(), -1);
    QCOMPARE(font.size(), 2);

    // The counterpart: this font gets only the height, so its size is worked out as 72 / 50 = 1.44
    // and becomes 1.
    FontSize setByHeight(50, -15);
    setByHeight.setHeight(-1);
    QCOMPARE(setByHeight.size(), 1);
}

void TestFontSize::settingTheCurrentValueChangesNothing()
{
    // At 144 ppi height -15 gives 8 points, but 8 points would be -16.
    FontSize font(144, -15);
    QCOMPARE(font.size(), 8);
    font.setSize(8);
    QCOMPARE(font.height(), -15);

    // 2 points at 50 ppi: height -1, which alone would give 1 point.
    FontSize tiny(50, -15);
    tiny.setSize(2);
    // The height is already -1, so this call must not work the size out again.
    tiny.setHeight(-1);
    QCOMPARE(tiny.size(), 2);
}

QTEST_APPLESS_MAIN(TestFontSize)
#include "tst_fontsize.moc"
