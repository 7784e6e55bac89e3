/*
 * Checks how a font height becomes a QFont and how a control keeps that height. The sign of the
 * height picks the rule: negative is the pixel size, positive is a cell that the font has to fit
 * into, and zero takes the size of a default font. The first tests call fontForHeight directly;
 * the later ones go through setFontHeight, setFontSize and applyFontHeights on real widgets. The
 * expected numbers hold for the Hanuman face at 96 pixels per inch, which initTestCase makes sure
 * of first.
 */
#include "controlfont.h"
#include "support.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

namespace {

// Only the family is set, so a size seen in a test comes from the function under test or from the
// test itself.
QFont hanuman()
{
    QFont font;
    font.setFamilies({QStringLiteral("Hanuman")});
    return font;
}

} // namespace

class TestControlFont : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void negativeHeightIsThePixelSize_data();
    void negativeHeightIsThePixelSize();
    void zeroHeightIsTheDefaultSize();
    void positiveHeightIsTheCellHeight_data();
    void positiveHeightIsTheCellHeight();
    void controlsCarrySizeAndHeight();
    void settingTheCurrentValueLeavesTheFontAlone();
    void describedHeightsBecomeFonts();
};

// Qt Test runs this before the other tests and leaves them out if it fails. QFontInfo tells the
// face really matched, so a substitute for Hanuman is noticed here and not as odd sizes later.
void TestControlFont::initTestCase()
{
    QCOMPARE(QFontInfo(hanuman()).family(), QStringLiteral("Hanuman"));
    const QLabel control;
    QCOMPARE(platform::screenPpi(&control), 96);
    // The face's metrics that the cell heights below were worked out from:
    // at 15 pixels an ascent of 15 and a descent of 7.
    QFont fifteen = hanuman();
    fifteen.setPixelSize(15);
    QCOMPARE(QFontMetrics(fifteen).ascent(), 15);
    QCOMPARE(QFontMetrics(fifteen).descent(), 7);
}

void TestControlFont::negativeHeightIsThePixelSize_data()
{
    QTest::addColumn<int>("height");
    QTest::newRow("-15") << -15;
    QTest::newRow("-21") << -21;
    QTest::newRow("-1") << -1;
}

void TestControlFont::negativeHeightIsThePixelSize()
{
    QFETCH(int, height);
    const QFont font = platform::fontForHeight(hanuman(), height, QApplication::font());
    QCOMPARE(font.pixelSize(), -height);
    QCOMPARE(font.families(), QStringList{QStringLiteral("Hanuman")});
}

void TestControlFont::zeroHeightIsTheDefaultSize()
{
    // The base font gets a size of its own to show that it is dropped: only the family may come
    // from it.
    QFont small = hanuman();
    small.setPixelSize(3);
    QFont byPoints;
    // A QFont holds either a point size or a pixel size and gives -1 for the other, so both kinds
    // of default have to be carried over. The half point would be lost in an int.
    byPoints.setPointSizeF(13.5);
    QFont byPixels;
    byPixels.setPixelSize(17);

    QCOMPARE(platform::fontForHeight(small, 0, byPoints).pointSizeF(), 13.5);
    QCOMPARE(platform::fontForHeight(small, 0, byPixels).pixelSize(), 17);
    QCOMPARE(platform::fontForHeight(small, 0, byPixels).families(), small.families());
}

void TestControlFont::positiveHeightIsTheCellHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pixelSize");

    // The built-in Hanuman (Hanuman_400Regular.ttf) has an em of 2048 units,
    // an ascender of 2000 and a descender of 1000 (hhea, and the OS/2 typo
    // metrics that it asks to be used). Its cell at p pixels is the ascent
    // plus the descent, each rounded to whole pixels:
    // round(2000p / 2048) + round(1000p / 2048). Worked out by hand:
    //   p     1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22  30 31
    //   cell  1  3  4  6  7  9 10 12 13 15 16 18 19 21 22 24 25 27 28 30 31 32  44 45
    // The largest p whose cell fits the height is taken.
    QTest::newRow("1, the smallest cell") << 1 << 1;
    QTest::newRow("2, below the cell of 2 pixels") << 2 << 1;
    QTest::newRow("3") << 3 << 2;
    QTest::newRow("4") << 4 << 3;
    QTest::newRow("5, below the cell of 4 pixels") << 5 << 3;
    QTest::newRow("7") << 7 << 5;
    QTest::newRow("15") << 15 << 10;
    // The cells of the character heights the windows use.
    QTest::newRow("19, the cell of 13 pixels") << 19 << 13;
    QTest::newRow("22, the cell of 15 pixels") << 22 << 15;
    // No cell is 23 high: 15 pixels give 15 + 7 = 22, 16 pixels give 16 + 8 = 24, so the size goes
    // down to 15.
    QTest::newRow("23, below the cell of 16 pixels") << 23 << 15;
    QTest::newRow("24, the cell of 16 pixels") << 24 << 16;
    QTest::newRow("28, the cell of 19 pixels") << 28 << 19;
    QTest::newRow("31, the cell of 21 pixels") << 31 << 21;
    QTest::newRow("44") << 44 << 30;
}

void TestControlFont::positiveHeightIsTheCellHeight()
{
    QFETCH(int, height);
    QFETCH(int, pixelSize);
    const QFont font = platform::fontForHeight(hanuman(), height, QApplication::font());
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.families(), QStringList{QStringLiteral("Hanuman")});
}

void TestControlFont::controlsCarrySizeAndHeight()
{
    QLabel control;
    control.setFont(hanuman());
    QCOMPARE(platform::fontSizeOf(&control), tevorin::FontSize(96, 0));

    platform::setFontHeight(&control, -15);
    // 15 pixels at 96 per inch are 15 * 72 / 96 = 11.25 points, rounded to 11.
    QCOMPARE(platform::fontSizeOf(&control).size(), 11);
    QCOMPARE(control.font().pixelSize(), 15);
    QCOMPARE(QFontInfo(control.font()).family(), QStringLiteral("Hanuman"));

    platform::setFontSize(&control, 12);
    // The other way round: 12 * 96 / 72 = 16 pixels, negative because it is a pixel size and not a
    // cell.
    QCOMPARE(platform::fontSizeOf(&control).height(), -16);
    QCOMPARE(control.font().pixelSize(), 16);

    platform::setFontSize(&control, 0);
    QCOMPARE(platform::fontSizeOf(&control).height(), 0);
    QCOMPARE(control.font().pointSizeF(), QApplication::font(&control).pointSizeF());
    QCOMPARE(QFontInfo(control.font()).family(), QStringLiteral("Hanuman"));
}

void TestControlFont::settingTheCurrentValueLeavesTheFontAlone()
{
    QLabel control;
    platform::setFontHeight(&control, -15);
    // Changes the font behind the stored height. The 40 pixels survive just as long as no new font
    // is made, which tells a skipped call from a repeated one.
    QFont other = control.font();
    other.setPixelSize(40);
    control.setFont(other);

    platform::setFontHeight(&control, -15);
    // 11 points are 14.67 pixels, rounded to 15, so this is the current value as well.
    platform::setFontSize(&control, 11);
    QCOMPARE(control.font().pixelSize(), 40);
    platform::setFontSize(&control, 12);
    QCOMPARE(control.font().pixelSize(), 16);
}

void TestControlFont::describedHeightsBecomeFonts()
{
    QWidget form;
    form.setProperty("fontHeight", -16);
    auto *described = new QLabel(&form);
    QFont bold = hanuman();
    bold.setBold(true);
    described->setFont(bold);
    // A height of its own wins over the form's, and the bold face set before has to outlive the
    // change of size.
    described->setProperty("fontHeight", -21);
    auto *plain = new QLabel(&form);

    platform::applyFontHeights(&form);

    QCOMPARE(platform::fontSizeOf(&form).height(), -16);
    QCOMPARE(platform::fontSizeOf(described), tevorin::FontSize(96, -21));
    QCOMPARE(described->font().pixelSize(), 21);
    QVERIFY(described->font().bold());
    QCOMPARE(described->font().families(), bold.families());
    // Without the property no height is recorded. Giving this label the default size instead would
    // cut it off from the form's font.
    QCOMPARE(platform::fontSizeOf(plain).height(), 0);
    QCOMPARE(plain->font().pixelSize(), 16); // inherited from the form
}

TEVORIN_TEST_MAIN(TestControlFont)
#include "tst_controlfont.moc"
