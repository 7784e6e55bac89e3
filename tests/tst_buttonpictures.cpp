#include <QImage>
#include <QRect>
#include <QTest>

namespace {

// The opaque pixels of the image within columns [from, to).
QRect opaqueBounds(const QImage &image, int from, int to)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x < to; ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool withinOnePixel(const QRect &actual, const QRect &expected)
{
    return qAbs(actual.left() - expected.left()) <= 1 && qAbs(actual.right() - expected.right()) <= 1
           && qAbs(actual.top() - expected.top()) <= 1 && qAbs(actual.bottom() - expected.bottom()) <= 1;
}

QString describe(const QRect &r)
{
    return QStringLiteral("columns %1-%2, rows %3-%4").arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom());
}

} // namespace

class TestButtonPictures : public QObject {
    Q_OBJECT
private slots:
    void lettersStandWhereDescribed_data();
    void lettersStandWhereDescribed();
};

void TestButtonPictures::lettersStandWhereDescribed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRect>("left");
    QTest::addColumn<QRect>("right");
    QTest::newRow("larger: small KA, large KA")
        << ":/pictures/larger.png" << QRect(QPoint(8, 18), QPoint(16, 27)) << QRect(QPoint(19, 12), QPoint(32, 27));
    QTest::newRow("smaller: large KA, small KA")
        << ":/pictures/smaller.png" << QRect(QPoint(7, 12), QPoint(20, 27)) << QRect(QPoint(24, 18), QPoint(32, 27));
}

void TestButtonPictures::lettersStandWhereDescribed()
{
    QFETCH(QString, file);
    QFETCH(QRect, left);
    QFETCH(QRect, right);

    const QImage stored(file);
    QVERIFY(!stored.isNull());
    QCOMPARE(stored.size(), QSize(40, 40));
    QVERIFY(stored.hasAlphaChannel());
    const QImage picture = stored.convertToFormat(QImage::Format_ARGB32);

    const int between = (left.right() + right.left() + 1) / 2;
    const QRect leftLetter = opaqueBounds(picture, 0, between);
    const QRect rightLetter = opaqueBounds(picture, between, picture.width());
    QVERIFY2(withinOnePixel(leftLetter, left), qPrintable(describe(leftLetter)));
    QVERIFY2(withinOnePixel(rightLetter, right), qPrintable(describe(rightLetter)));
    // Both stand on the baseline, row 27.
    QCOMPARE(leftLetter.bottom(), 27);
    QCOMPARE(rightLetter.bottom(), 27);

    int edge = 0;
    int solid = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const int alpha = qAlpha(pixel);
            if (!left.adjusted(-1, -1, 1, 1).contains(x, y) && !right.adjusted(-1, -1, 1, 1).contains(x, y))
                QVERIFY2(alpha == 0, qPrintable(QStringLiteral("background at %1,%2").arg(x).arg(y)));
            if (alpha > 0)
                QVERIFY2(qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0,
                         qPrintable(QStringLiteral("not black at %1,%2").arg(x).arg(y)));
            edge += alpha > 0 && alpha < 255;
            solid += alpha == 255;
        }
    }
    // Black letters with antialiased edges.
    QVERIFY(solid > 20);
    QVERIFY(edge > 20);
}

QTEST_GUILESS_MAIN(TestButtonPictures)
#include "tst_buttonpictures.moc"
