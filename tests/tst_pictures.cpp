#include "about.h"
#include "help.h"
#include "helppicture.h"
#include "helpstaging.h"
#include "windows.h"
#include "listbox.h"
#include "main.h"
#include "support.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

#include <functional>

namespace {

const QList<int> kIconSides = {16, 24, 32, 48, 64, 96, 128, 192, 256, 512};

QList<QSize> iconSizes()
{
    QList<QSize> sizes;
    for (int side : kIconSides)
        sizes << QSize(side, side);
    return sizes;
}

QByteArray resourceBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int count(const QImage &image, const std::function<bool(QRgb)> &test)
{
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            found += test(image.pixel(x, y)) ? 1 : 0;
    }
    return found;
}

QRect boundsOf(const QImage &image, const std::function<bool(QRgb)> &test)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

bool opaque(QRgb pixel)
{
    return qAlpha(pixel) == 255;
}
bool black(QRgb pixel)
{
    return opaque(pixel) && qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}
bool white(QRgb pixel)
{
    return opaque(pixel) && qRed(pixel) > 235 && qGreen(pixel) > 235 && qBlue(pixel) > 235;
}
bool slateBlue(QRgb pixel)
{
    return opaque(pixel) && qBlue(pixel) > qRed(pixel) + 25 && qBlue(pixel) > qGreen(pixel) + 15 && qBlue(pixel) < 150;
}
bool red(QRgb pixel)
{
    return qRed(pixel) >= 200 && qGreen(pixel) <= 40 && qBlue(pixel) <= 40;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void bookPicture();
    void iconFileHoldsTenImages();
    void iconIsLegibleAtSixteen();
    void iconIsTheApplicationsAndEveryWindowsIcon();
    void helpPictureIsTwentyFourBitWithoutAlpha();
    void veilTurnsWhiteIntoGreyOutsideTheHighlightedAreas_data();
    void veilTurnsWhiteIntoGreyOutsideTheHighlightedAreas();
    void calloutDotsAndLines_data();
    void calloutDotsAndLines();
    void calloutsPointAtTheRealControls();
};

void TestPictures::bookPicture()
{
    const QImage book = QImage(QStringLiteral(":/pictures/book.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(book.size(), QSize(233, 233));
    QVERIFY(QImage(QStringLiteral(":/pictures/book.png")).hasAlphaChannel());

    // Everything outside columns 9 to 223 and rows 42 to 196 is fully
    // transparent, and the book reaches all four edges of that box.
    const QRect visible = boundsOf(book, [](QRgb pixel) { return qAlpha(pixel) > 0; });
    QCOMPARE(visible, QRect(QPoint(9, 42), QPoint(223, 196)));
    QVERIFY(count(book, [](QRgb pixel) { return qAlpha(pixel) == 0; }) > 233 * 233 / 4);

    // White pages, a dark slate-blue cover, and a large black letter upright
    // in the middle, on top.
    QVERIFY(count(book, white) > 6000);
    QVERIFY(count(book, slateBlue) > 800);
    const QRect letter = boundsOf(book, black);
    QVERIFY(count(book, black) > 3000);
    QVERIFY(letter.top() <= 44);
    for (int x = 0; x < book.width(); ++x) {
        if (qAlpha(book.pixel(x, 42)) > 0)
            QVERIFY(qGray(book.pixel(x, 42)) < 60);
    }
    QVERIFY(qAbs(letter.center().x() - 116) <= 3);
    QVERIFY(letter.height() > 90);
}

void TestPictures::iconFileHoldsTenImages()
{
    const QByteArray ico = resourceBytes(QStringLiteral(":/icons/MAINICON.ico"));
    QVERIFY(ico.size() > 6 + 16 * 10);
    const auto *bytes = reinterpret_cast<const uchar *>(ico.constData());
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 2), quint16(1)); // an icon
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 4), quint16(10));
    for (int i = 0; i < 10; ++i) {
        const uchar *entry = bytes + 6 + 16 * i;
        const int side = kIconSides[i];
        // 256 and 512 are written as 0, as the format wants for 256 and more.
        QCOMPARE(int(entry[0]), side >= 256 ? 0 : side);
        QCOMPARE(int(entry[1]), side >= 256 ? 0 : side);
        QCOMPARE(qFromLittleEndian<quint16>(entry + 4), quint16(1));
        QCOMPARE(qFromLittleEndian<quint16>(entry + 6), quint16(32));
        const quint32 size = qFromLittleEndian<quint32>(entry + 8);
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        QVERIFY(qint64(offset) + size <= ico.size());
        const uchar *data = bytes + offset;
        if (side <= 256) {
            // An uncompressed 32-bit bitmap of the image and its mask.
            QCOMPARE(qFromLittleEndian<quint32>(data), quint32(40));
            QCOMPARE(qFromLittleEndian<qint32>(data + 4), side);
            QCOMPARE(qFromLittleEndian<qint32>(data + 8), 2 * side);
            QCOMPARE(qFromLittleEndian<quint16>(data + 14), quint16(32));
            QCOMPARE(qFromLittleEndian<quint32>(data + 16), quint32(0));
        } else {
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(data), 8), QByteArray("\x89PNG\r\n\x1a\n"));
        }
    }

    QImageReader reader(QStringLiteral(":/icons/MAINICON.ico"));
    QCOMPARE(reader.imageCount(), 10);
    for (int i = 0; i < 10; ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(kIconSides[i], kIconSides[i]));
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QVERIFY(count(image, opaque) > image.width() * image.height() / 4);
    }
}

void TestPictures::iconIsLegibleAtSixteen()
{
    QImageReader reader(QStringLiteral(":/icons/MAINICON.ico"));
    QVERIFY(reader.jumpToImage(0));
    const QImage icon = reader.read().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(16, 16));
    // The letter stays a solid black shape, most of the icon's height, above
    // white pages and the cover.
    QVERIFY(count(icon, black) >= 20);
    const QRect letter = boundsOf(icon, black);
    QVERIFY(letter.height() >= 9);
    QVERIFY(letter.width() >= 6);
    QVERIFY(count(icon, white) >= 8);
    QVERIFY(count(icon, [](QRgb pixel) { return qAlpha(pixel) > 128 && qBlue(pixel) > qRed(pixel) + 20; }) >= 4);
}

void TestPictures::iconIsTheApplicationsAndEveryWindowsIcon()
{
    QCOMPARE(QApplication::windowIcon().availableSizes(), iconSizes());
    testsupport::Windows windows;
    for (QWidget *window :
         {static_cast<QWidget *>(Form1), static_cast<QWidget *>(Form2), static_cast<QWidget *>(Form3)}) {
        QCOMPARE(window->windowIcon().availableSizes(), iconSizes());
        const QImage sixteen = window->windowIcon().pixmap(16).toImage();
        QImageReader reader(QStringLiteral(":/icons/MAINICON.ico"));
        QCOMPARE(sixteen.convertToFormat(QImage::Format_ARGB32), reader.read().convertToFormat(QImage::Format_ARGB32));
    }
}

void TestPictures::helpPictureIsTwentyFourBitWithoutAlpha()
{
    const QByteArray png = resourceBytes(QStringLiteral(":/pictures/help.png"));
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    // The header: width, height, then 8 bits per channel of RGB (colour type 2).
    const auto *header = reinterpret_cast<const uchar *>(png.constData()) + 16;
    QCOMPARE(qFromBigEndian<quint32>(header), quint32(746));
    QCOMPARE(qFromBigEndian<quint32>(header + 4), quint32(515));
    QCOMPARE(int(header[8]), 8);
    QCOMPARE(int(header[9]), 2);
    QVERIFY(!QImage(QStringLiteral(":/pictures/help.png")).hasAlphaChannel());
}

void TestPictures::veilTurnsWhiteIntoGreyOutsideTheHighlightedAreas_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("grey");

    // White in the screenshot: the empty search box, the white of the title
    // bar's little icon, the desktop beside the window's shadow.
    QTest::newRow("search box, right of its highlight") << QPoint(630, 75) << 115;
    QTest::newRow("title bar icon") << QPoint(15, 17) << 115;
    QTest::newRow("beside the shadow") << QPoint(745, 1) << 115;
    QTest::newRow("search box, highlighted") << QPoint(500, 75) << 255;
    QTest::newRow("search box, highlighted near its left end") << QPoint(260, 80) << 255;
}

void TestPictures::veilTurnsWhiteIntoGreyOutsideTheHighlightedAreas()
{
    QFETCH(QPoint, at);
    QFETCH(int, grey);
    const QImage picture(QStringLiteral(":/pictures/help.png"));
    QCOMPARE(picture.pixel(at), qRgb(grey, grey, grey));
}

void TestPictures::calloutDotsAndLines_data()
{
    QTest::addColumn<QPoint>("dot");
    QTest::addColumn<QPoint>("towardsBox"); // unit step from the dot along its line
    QTest::addColumn<QRect>("box");

    QTest::newRow("1, search box") << QPoint(390, 75) << QPoint(0, -1) << QRect(QPoint(155, 11), QPoint(439, 50));
    QTest::newRow("2, text-size buttons") << QPoint(692, 75) << QPoint(0, -1) << QRect(QPoint(525, 3), QPoint(703, 52));
    QTest::newRow("3, verse pane") << QPoint(388, 234) << QPoint(0, 1) << QRect(QPoint(296, 308), QPoint(433, 362));
    QTest::newRow("4, word list") << QPoint(65, 395) << QPoint(1, 0) << QRect(QPoint(99, 389), QPoint(324, 456));
}

void TestPictures::calloutDotsAndLines()
{
    QFETCH(QPoint, dot);
    QFETCH(QPoint, towardsBox);
    QFETCH(QRect, box);
    const QImage picture(QStringLiteral(":/pictures/help.png"));

    // A filled red dot 14 pixels across, centred on the given point.
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            if (dx * dx + dy * dy <= 36)
                QVERIFY2(red(picture.pixel(dot + QPoint(dx, dy))),
                         qPrintable(QStringLiteral("%1, %2").arg(dx).arg(dy)));
        }
    }
    const QPoint across(towardsBox.y(), towardsBox.x());
    QVERIFY(!red(picture.pixel(dot - 9 * towardsBox)));
    QVERIFY(!red(picture.pixel(dot + 9 * across)));
    QVERIFY(!red(picture.pixel(dot - 9 * across)));

    // A red line 3 pixels wide runs from the dot to the box.
    int length = 0;
    QPoint at = dot + 8 * towardsBox;
    while (!box.contains(at) && length < 200) {
        int width = 0;
        for (int k = -4; k <= 4; ++k)
            width += red(picture.pixel(at + k * across)) ? 1 : 0;
        QCOMPARE(width, 3);
        at += towardsBox;
        ++length;
    }
    QVERIFY(box.contains(at));
    QVERIFY(length > 5);

    // The box: white inside a thin red outline.
    QVERIFY(red(picture.pixel(box.left(), box.center().y())));
    QCOMPARE(picture.pixel(box.left() + 3, box.center().y()), qRgb(255, 255, 255));
    QVERIFY(!red(picture.pixel(box.left() + 2, box.center().y())));
}

void TestPictures::calloutsPointAtTheRealControls()
{
    testsupport::Windows windows;
    pictures::stage(Form1);
    QCOMPARE(Form1->centralWidget()->size(), pictures::clientArea().size());
    QVERIFY(Form1->Edit1->text().isEmpty());
    QVERIFY(Form1->ListBox1->itemIndex() >= 0);
    QVERIFY(!Form1->Memo1->toPlainText().isEmpty());

    const QList<pictures::Callout> &callouts = pictures::callouts();
    const QList<QRect> &areas = pictures::highlightedAreas();
    QCOMPARE(callouts.size(), 4);
    QCOMPARE(areas.size(), 4);

    const QRect search = pictures::placeOf(Form1, Form1->Edit1);
    const QRect larger = pictures::placeOf(Form1, Form1->BitBtn1);
    const QRect smaller = pictures::placeOf(Form1, Form1->BitBtn2);
    const QRect pane = pictures::placeOf(Form1, Form1->Memo1);
    const QRect list = pictures::placeOf(Form1, Form1->ListBox1);

    QVERIFY(search.contains(callouts[0].dot));
    QVERIFY(qAbs(callouts[1].dot.x() - (larger.right() + smaller.left()) / 2) <= 2);
    QVERIFY(larger.contains(callouts[1].dot.x() - 2, callouts[1].dot.y()));
    QVERIFY(smaller.contains(callouts[1].dot.x() + 3, callouts[1].dot.y()));
    QVERIFY(pane.contains(callouts[2].dot));
    QVERIFY(list.contains(callouts[3].dot));

    QVERIFY(search.contains(areas[1]));
    QVERIFY(larger.united(smaller).contains(areas[2]));
    QVERIFY(pane.contains(areas[3]));
    QVERIFY(list.contains(areas[0]));
}

TEVORIN_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
