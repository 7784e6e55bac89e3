/*
 * Checks two button pictures held as Qt resources, each showing a large and a small letter. Both
 * tests run on the same rows, a picture file and the pixel rectangles expected for its left and
 * right letter. The first test measures where the picture's own pixels lie and that they are black
 * on a transparent ground. The second cuts out each rectangle and scores it with overlap against
 * letters that referenceLetter draws from the font at the same size, so position and shape fail
 * separately.
 */
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRect>
#include <QTest>

namespace {

// A letter of the built-in bold face drawn by the test itself: its outline
// filled black into a `box`-sized image, scaled to the box's height, kept in
// proportion and centred across, upside down when asked.
QImage referenceLetter(char16_t letter, const QSize &box, bool upsideDown = false)
{
    QFile file(QStringLiteral(":/fonts/Hanuman-Bold.ttf"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The pixel size of 1000 only sets the units of the outline; the scale below divides it out
    // again.
    const QRawFont face(file.readAll(), 1000);
    const QList<quint32> glyphs = face.glyphIndexesForString(QString(QChar(letter)));
    if (glyphs.size() != 1)
        return {};
    const QPainterPath outline = face.pathForGlyph(glyphs[0]);
    const QRectF shape = outline.boundingRect();
    // Only the height decides the scale. A letter wider than the box gets a negative offset below
    // and is cut equally on both sides, so it scores low instead of being squeezed to fit.
    const qreal scale = box.height() / shape.height();
    QImage image(box, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps y to height - y: in a box 16 high, 0 goes to 16 and 16 to 0. It is set first, so it
    // acts last, on the letter already placed.
    if (upsideDown) {
        painter.translate(0, box.height());
        painter.scale(1, -1);
    }
    // QPainter applies the transformation set last first: the outline moves to the origin, is
    // scaled, then centred. Another order would scale the offsets too.
    painter.translate((box.width() - shape.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    painter.translate(-shape.topLeft());
    painter.fillPath(outline, Qt::black);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// How much two pictures of a letter cover the same pixels: the pixels at
// least half opaque in both, over those at least half opaque in either.
double overlap(const QImage &a, const QImage &b)
{
    int both = 0;
    int either = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool inA = qAlpha(a.pixel(x, y)) >= 128;
            const bool inB = qAlpha(b.pixel(x, y)) >= 128;
            both += inA && inB;
            either += inA || inB;
        }
    }
    // With 90 pixels in both and 100 in either the result is 0.9. Two blank pictures give 0, not a
    // division by zero.
    return either ? double(both) / either : 0;
}

// The opaque pixels of the image within columns [from, to).
QRect opaqueBounds(const QImage &image, int from, int to)
{
    // A null rectangle united with another gives the other. It stays null, with right and bottom
    // at -1, when the columns are blank, and then fails withinOnePixel.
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
    void lettersAreKaFromTheBuiltInFace_data();
    void lettersAreKaFromTheBuiltInFace();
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
    // Must come before the conversion, since ARGB32 has an alpha channel whatever the stored
    // picture had.
    QVERIFY(stored.hasAlphaChannel());
    const QImage picture = stored.convertToFormat(QImage::Format_ARGB32);

    // The first column of the right half: (16 + 19 + 1) / 2 = 18 for the larger picture, (20 + 24
    // + 1) / 2 = 22 for the smaller.
    const int between = (left.right() + right.left() + 1) / 2;
    const QRect leftLetter = opaqueBounds(picture, 0, between);
    const QRect rightLetter = opaqueBounds(picture, between, picture.width());
    QVERIFY2(withinOnePixel(leftLetter, left), qPrintable(describe(leftLetter)));
    QVERIFY2(withinOnePixel(rightLetter, right), qPrintable(describe(rightLetter)));
    // Both stand on the baseline, row 27.
    QCOMPARE(leftLetter.bottom(), 27);
    // Stricter than withinOnePixel, which would also accept row 26 or 28.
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

void TestButtonPictures::lettersAreKaFromTheBuiltInFace_data()
{
    lettersStandWhereDescribed_data();
}

void TestButtonPictures::lettersAreKaFromTheBuiltInFace()
{
    QFETCH(QString, file);
    QFETCH(QRect, left);
    QFETCH(QRect, right);
    const QImage picture = QImage(file).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!picture.isNull());

    // Each letter has the shape of KA, upright and unstretched: of all the
    // consonants of the face, drawn here at the letter's size, KA covers the
    // same pixels most nearly, and clearly more than KA upside down.
    for (const QRect &box : {left, right}) {
        const QImage letter = picture.copy(box);
        char16_t best = 0;
        double bestOverlap = -1;
        // Starting from -1 takes the first consonant whatever its score, and a tie keeps the
        // earlier one.
        for (char16_t consonant = u'\u1780'; consonant <= u'\u17A2'; ++consonant) {
            const double here = overlap(letter, referenceLetter(consonant, box.size()));
            if (here > bestOverlap) {
                best = consonant;
                bestOverlap = here;
            }
        }
        const double upsideDown = overlap(letter, referenceLetter(u'\u1780', box.size(), true));
        const QString figures = QStringLiteral("closest U+%1 (%2), KA upside down %3")
                                    .arg(int(best), 4, 16, QLatin1Char('0'))
                                    .arg(bestOverlap)
                                    .arg(upsideDown);
        QVERIFY2(best == u'\u1780' && bestOverlap >= 0.9, qPrintable(figures));
        // With a best score of 0.93, KA upside down must stay below 0.73.
        QVERIFY2(bestOverlap > upsideDown + 0.2, qPrintable(figures));
    }
}

QTEST_MAIN(TestButtonPictures)
#include "tst_buttonpictures.moc"
