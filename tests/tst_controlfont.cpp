#include "controlfont.h"
#include "support.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

namespace {

int cellHeight(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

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

void TestControlFont::initTestCase()
{
    QCOMPARE(QFontInfo(hanuman()).family(), QStringLiteral("Hanuman"));
    QCOMPARE(platform::screenPpi(), 96);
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
    QFont small = hanuman();
    small.setPixelSize(3);
    QFont byPoints;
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
    for (int height : {1, 2, 3, 4, 5, 7, 15, 22, 23, 31, 44})
        QTest::addRow("%d", height) << height;
}

void TestControlFont::positiveHeightIsTheCellHeight()
{
    QFETCH(int, height);
    const QFont font = platform::fontForHeight(hanuman(), height, QApplication::font());
    const int pixelSize = font.pixelSize();
    QVERIFY(pixelSize >= 1);
    // The largest pixel size whose cell fits the height; a height below the
    // smallest cell gets one pixel.
    QVERIFY2(pixelSize == 1 || cellHeight(font, pixelSize) <= height, qPrintable(QString::number(pixelSize)));
    QVERIFY2(cellHeight(font, pixelSize + 1) > height, qPrintable(QString::number(pixelSize)));
}

void TestControlFont::controlsCarrySizeAndHeight()
{
    QLabel control;
    control.setFont(hanuman());
    QCOMPARE(platform::fontSizeOf(&control), tevorin::FontSize(96, 0));

    platform::setFontHeight(&control, -15);
    QCOMPARE(platform::fontSizeOf(&control).size(), 11);
    QCOMPARE(control.font().pixelSize(), 15);
    QCOMPARE(QFontInfo(control.font()).family(), QStringLiteral("Hanuman"));

    platform::setFontSize(&control, 12);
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
    QFont other = control.font();
    other.setPixelSize(40);
    control.setFont(other);

    platform::setFontHeight(&control, -15);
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
    described->setProperty("fontHeight", -21);
    auto *plain = new QLabel(&form);

    platform::applyFontHeights(&form);

    QCOMPARE(platform::fontSizeOf(&form).height(), -16);
    QCOMPARE(platform::fontSizeOf(described), tevorin::FontSize(96, -21));
    QCOMPARE(described->font().pixelSize(), 21);
    QVERIFY(described->font().bold());
    QCOMPARE(described->font().families(), bold.families());
    QCOMPARE(platform::fontSizeOf(plain).height(), 0);
    QCOMPARE(plain->font().pixelSize(), 16); // inherited from the form
}

TEVORIN_TEST_MAIN(TestControlFont)
#include "tst_controlfont.moc"
