#include "about.h"
#include "constants.h"
#include "embeddedresources.h"
#include "help.h"
#include "helppainting.h"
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
#include <iterator>

namespace {

const QList<int> kIconSides(std::begin(tevorin::kIconSides), std::end(tevorin::kIconSides));

// The sizes a window hands to the window system: a desktop draws a window's
// icon at up to 128 pixels and takes larger ones from the icon theme.
QList<QSize> windowSystemIconSizes()
{
    QList<QSize> sizes;
    for (int side : kIconSides) {
        if (side <= 128)
            sizes << QSize(side, side);
    }
    return sizes;
}

QByteArray resourceBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Windows resource script's icon, drawn into the build tree.
const QString kMainIcon = QStringLiteral(TEVORIN_MAINICON_FILE);

// The image of `side` pixels of the icon the running program wears: raw
// pixels as QImage::Format_ARGB32 holds them.
QImage windowIconImage(int side)
{
    const QByteArray raw = resourceBytes(QStringLiteral(":/icons/window/%1.argb32").arg(side));
    if (raw.size() != qsizetype(4) * side * side)
        return {};
    return QImage(reinterpret_cast<const uchar *>(raw.constData()), side, side, 4 * side, QImage::Format_ARGB32).copy();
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

// Tinged with red: the callouts' red, also where its edges blend into what
// lies under them. The main window itself shows nothing reddish.
bool calloutInk(QRgb pixel)
{
    return qRed(pixel) > qGreen(pixel) && qRed(pixel) > qBlue(pixel);
}

// The veil turns pure white into grey 115, and every colour in proportion.
constexpr int kVeiledWhite = 115;
// The highlights' soft edge: this far inside a control the screenshot shows
// at full brightness, this far outside it under the full veil.
constexpr int kSoftEdge = 5;

bool veiled(QRgb unveiled, QRgb shown)
{
    const auto dimmed = [](int channel) { return channel * kVeiledWhite / 255.0; };
    return qAbs(qRed(shown) - dimmed(qRed(unveiled))) <= 1 && qAbs(qGreen(shown) - dimmed(qGreen(unveiled))) <= 1
           && qAbs(qBlue(shown) - dimmed(qBlue(unveiled))) <= 1;
}

// What the picture's composition fixes whatever the window: the callout boxes
// over the title and menu bars and in the lower part of the verse pane, the
// rows and size of the word list's box, and where the verse pane's bright
// part ends, a band above the box lying in the pane.
constexpr QRect kSearchCallout(QPoint(155, 11), QPoint(439, 50));
constexpr QRect kButtonsCallout(QPoint(525, 3), QPoint(703, 52));
constexpr QRect kPaneCallout(QPoint(296, 308), QPoint(433, 362));
constexpr int kListCalloutTop = 389;
constexpr QSize kListCalloutSize(226, 68);
constexpr int kPaneBrightBottom = 297;

QImage helpPicture()
{
    return QImage(QStringLiteral(":/pictures/help.png")).convertToFormat(QImage::Format_RGB32);
}

QByteArray where(QPoint at)
{
    return QByteArray::number(at.x()) + ", " + QByteArray::number(at.y());
}

// The main window as the Help picture shows it, staged on the text
// resources the picture was rendered from. The controls' rectangles are those
// of the real widgets, in picture pixels.
struct StagedWindow {
    QPoint origin;     // where the client area lies in the picture
    QImage client;     // the client area as its widgets draw it
    QImage screenshot; // the picture before the veil and the callouts
    QRect list;
    QRect words; // the list's item area
    QRect search;
    QRect larger;
    QRect smaller;
    QRect text; // the verse pane's text area
};

QRect inPicture(const QWidget *control, QPoint origin)
{
    return QRect(control->mapTo(Form1->centralWidget(), QPoint(0, 0)) + origin, control->size());
}

const StagedWindow &stagedWindow()
{
    static const StagedWindow staged = [] {
        testsupport::Windows windows(platform::embeddedResources());
        pictures::stage(Form1);
        StagedWindow window;
        window.origin = pictures::clientArea().topLeft();
        window.client = Form1->centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        window.screenshot = pictures::screenshot(Form1).convertToFormat(QImage::Format_RGB32);
        window.list = inPicture(Form1->ListBox1, window.origin);
        window.words = inPicture(Form1->ListBox1->viewport(), window.origin);
        window.search = inPicture(Form1->Edit1, window.origin);
        window.larger = inPicture(Form1->BitBtn1, window.origin);
        window.smaller = inPicture(Form1->BitBtn2, window.origin);
        window.text = inPicture(Form1->Memo1->viewport(), window.origin);
        return window;
    }();
    return staged;
}

// The points of a horizontal or vertical line.
QList<QPoint> pointsOf(const QLine &line)
{
    const QPoint step(line.dx() > 0 ? 1 : line.dx() < 0 ? -1 : 0, line.dy() > 0 ? 1 : line.dy() < 0 ? -1 : 0);
    QList<QPoint> points{line.p1()};
    while (points.last() != line.p2())
        points << points.last() + step;
    return points;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void bookPicture();
    void iconFileHoldsEveryIconSide();
    void iconIsLegibleAtSixteen();
    void iconIsTheApplicationsAndEveryWindowsIcon();
    void hicolorIconsAreTheProgramIcon_data();
    void hicolorIconsAreTheProgramIcon();
    void helpPictureIsTwentyFourBitWithoutAlpha();
    void veilTurnsWhiteIntoGreyOutsideTheHighlightedAreas_data();
    void veilTurnsWhiteIntoGreyOutsideTheHighlightedAreas();
    void highlightsShowTheirControlsBrightAndVeilTheirSurroundings_data();
    void highlightsShowTheirControlsBrightAndVeilTheirSurroundings();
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

void TestPictures::iconFileHoldsEveryIconSide()
{
    const QByteArray ico = resourceBytes(kMainIcon);
    QVERIFY(ico.size() > 6 + 16 * kIconSides.size());
    const auto *bytes = reinterpret_cast<const uchar *>(ico.constData());
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 2), quint16(1)); // an icon
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 4), quint16(kIconSides.size()));
    for (int i = 0; i < kIconSides.size(); ++i) {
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
        // An uncompressed 32-bit bitmap of the image and its mask, at every
        // size.
        QCOMPARE(qFromLittleEndian<quint32>(data), quint32(40));
        QCOMPARE(qFromLittleEndian<qint32>(data + 4), side);
        QCOMPARE(qFromLittleEndian<qint32>(data + 8), 2 * side);
        QCOMPARE(qFromLittleEndian<quint16>(data + 14), quint16(32));
        QCOMPARE(qFromLittleEndian<quint32>(data + 16), quint32(0));
        QCOMPARE(size, quint32(40 + 4 * side * side + (side + 31) / 32 * 4 * side));

        // The colour rows, bottom row first, with blue, green, red and alpha
        // bytes (ARGB32 on this little-endian machine), are the pixels of the
        // icon the running program wears.
        const QImage image = QImage(data + 40, side, side, 4 * side, QImage::Format_ARGB32).mirrored();
        QCOMPARE(image, windowIconImage(side));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QVERIFY(count(image, opaque) > image.width() * image.height() / 4);
    }

    // Qt's reader finds every image too (and decodes the bitmaps up to 256
    // pixels).
    QImageReader reader(kMainIcon);
    QCOMPARE(reader.imageCount(), kIconSides.size());
    for (int i = 0; i < kIconSides.size() && kIconSides[i] <= 256; ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(kIconSides[i], kIconSides[i]));
        QVERIFY(image.hasAlphaChannel());
    }
}

void TestPictures::iconIsLegibleAtSixteen()
{
    QImageReader reader(kMainIcon);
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
    QCOMPARE(QApplication::windowIcon().availableSizes(), windowSystemIconSizes());
    testsupport::Windows windows;
    for (QWidget *window :
         {static_cast<QWidget *>(Form1), static_cast<QWidget *>(Form2), static_cast<QWidget *>(Form3)}) {
        const QIcon icon = window->windowIcon();
        QCOMPARE(icon.availableSizes(), windowSystemIconSizes());
        const QImage sixteen = icon.pixmap(16).toImage();
        QImageReader reader(kMainIcon);
        QCOMPARE(sixteen.convertToFormat(QImage::Format_ARGB32), reader.read().convertToFormat(QImage::Format_ARGB32));
        // Each image is drawn at its own size, unscaled, the
        // ones not offered to the window system included.
        for (int side : kIconSides) {
            QCOMPARE(icon.actualSize(QSize(side, side)), QSize(side, side));
            QCOMPARE(icon.pixmap(side).toImage().convertToFormat(QImage::Format_ARGB32), windowIconImage(side));
        }
    }
}

void TestPictures::hicolorIconsAreTheProgramIcon_data()
{
    QTest::addColumn<int>("side");
    for (int side : tevorin::kHicolorIconSides)
        QTest::addRow("%dx%d", side, side) << side;
}

void TestPictures::hicolorIconsAreTheProgramIcon()
{
    QFETCH(int, side);
    const QString file = QStringLiteral(TEVORIN_HICOLOR_DIR "/%1x%1.png").arg(side);
    QVERIFY2(QFile::exists(file), qPrintable(file));
    const QImage icon = QImage(file).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(side, side));
    QVERIFY(QImage(file).hasAlphaChannel());
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QVERIFY(count(icon, opaque) > side * side / 4);
    QVERIFY(count(icon, black) > 0);

    // Where the window icon has an image of the same size, it is the same
    // picture.
    if (kIconSides.contains(side))
        QCOMPARE(windowIconImage(side), icon);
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
    QTest::newRow("title bar icon") << QPoint(15, 17) << 115;
    QTest::newRow("beside the shadow") << QPoint(745, 1) << 115;
    QTest::newRow("search box, highlighted") << QPoint(500, 75) << 255;
    QTest::newRow("search box, highlighted near its left end") << QPoint(260, 80) << 255;
    QTest::newRow("search box, highlighted near its right end") << QPoint(640, 75) << 255;
}

void TestPictures::veilTurnsWhiteIntoGreyOutsideTheHighlightedAreas()
{
    QFETCH(QPoint, at);
    QFETCH(int, grey);
    const QImage picture(QStringLiteral(":/pictures/help.png"));
    QCOMPARE(picture.pixel(at), qRgb(grey, grey, grey));
}

void TestPictures::highlightsShowTheirControlsBrightAndVeilTheirSurroundings_data()
{
    QTest::addColumn<QRect>("control");
    QTest::addColumn<QList<QLine>>("surroundings");

    // Each control is sampled a soft edge inside its rectangle, and around it
    // a soft edge outside, where no other highlight and no callout box lies.
    const StagedWindow &window = stagedWindow();
    constexpr int e = kSoftEdge;
    const QRect words = window.words;
    QTest::newRow("column of words") << QRect(words.topLeft(), QPoint(words.right(), window.list.bottom()))
                                     << QList<QLine>{
                                            // the window's border at the left and below
                                            {words.left() - e, words.top(), words.left() - e, words.bottom()},
                                            {words.left(), window.list.bottom() + e, words.right(),
                                             window.list.bottom() + e},
                                            // the menu bar, left of the search box's callout
                                            {words.left(), words.top() - e, kSearchCallout.left() - e, words.top() - e},
                                            // the scroll bar, above the list's callout
                                            {words.right() + e, words.top(), words.right() + e, kListCalloutTop - e},
                                        };

    const QRect search = window.search;
    QTest::newRow("search box") << search
                                << QList<QLine>{
                                       // the splitter
                                       {search.left() - e, search.top(), search.left() - e, search.bottom()},
                                       // the menu bar between the two callouts
                                       {kSearchCallout.right() + e, search.top() - e, kButtonsCallout.left() - e,
                                        search.top() - e},
                                   };

    const QRect buttons = window.larger.united(window.smaller);
    QTest::newRow("text-size buttons")
        << buttons
        << QList<QLine>{
               // the window's border
               {buttons.right() + e, buttons.top(), buttons.right() + e, buttons.bottom()},
               // the menu bar right of the buttons' callout
               {kButtonsCallout.right() + e, buttons.top() - e, buttons.right(), buttons.top() - e},
           };

    const QRect text = window.text;
    QTest::newRow("verse pane, upper part")
        << QRect(text.topLeft(), QPoint(text.right(), kPaneBrightBottom))
        << QList<QLine>{
               // the splitter and the scroll bar
               {text.left() - e, text.top(), text.left() - e, kPaneBrightBottom},
               {text.right() + e, text.top(), text.right() + e, kPaneBrightBottom},
               // the band above the callout in the pane
               {text.left(), kPaneBrightBottom + e, text.right(), kPaneBrightBottom + e},
           };
}

void TestPictures::highlightsShowTheirControlsBrightAndVeilTheirSurroundings()
{
    QFETCH(QRect, control);
    QFETCH(QList<QLine>, surroundings);
    const StagedWindow &window = stagedWindow();
    const QImage picture = helpPicture();

    // Inside, the picture is the window as its widgets draw it, but for the
    // callouts' dots and lines.
    const QRect inside = control.adjusted(kSoftEdge, kSoftEdge, -kSoftEdge, -kSoftEdge);
    int covered = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QPoint at(x, y);
            if (picture.pixel(at) == window.client.pixel(at - window.origin))
                continue;
            QVERIFY2(calloutInk(picture.pixel(at)), where(at));
            ++covered;
        }
    }
    QVERIFY(covered < inside.width() * inside.height() / 5);

    // Outside, every colour is darkened by the veil.
    for (const QLine &line : surroundings) {
        int checked = 0;
        for (const QPoint &at : pointsOf(line)) {
            if (calloutInk(picture.pixel(at)))
                continue;
            QVERIFY2(veiled(window.screenshot.pixel(at), picture.pixel(at)), where(at));
            ++checked;
        }
        QVERIFY(checked > 10);
    }
}

void TestPictures::calloutDotsAndLines_data()
{
    QTest::addColumn<QRect>("centreWithin"); // where the dot's centre pixel lies
    QTest::addColumn<QPoint>("towardsBox");  // unit step from the dot along its line
    QTest::addColumn<QRect>("box");

    // Each dot lies wholly on its control; the buttons' dot sits in the gap
    // where the two buttons meet. The word list's box stands just right of
    // the column of words, so that it covers none of it.
    const StagedWindow &window = stagedWindow();
    const int r = 7;
    const QRect pane(window.text.topLeft(), QPoint(window.text.right(), kPaneBrightBottom));
    const QRect gap(QPoint(window.larger.right() + 1, window.larger.top() + r),
                    QPoint(window.smaller.left() - 1, window.larger.bottom() - r));
    const QRect listBox(QPoint(window.words.right() + 1, kListCalloutTop), kListCalloutSize);
    QTest::newRow("1, search box") << window.search.adjusted(r, r, -r, -r) << QPoint(0, -1) << kSearchCallout;
    QTest::newRow("2, text-size buttons") << gap << QPoint(0, -1) << kButtonsCallout;
    QTest::newRow("3, verse pane") << pane.adjusted(r, r, -r, -r) << QPoint(0, 1) << kPaneCallout;
    QTest::newRow("4, word list") << window.words.adjusted(r, r, -r, -r) << QPoint(1, 0) << listBox;
}

void TestPictures::calloutDotsAndLines()
{
    QFETCH(QRect, centreWithin);
    QFETCH(QPoint, towardsBox);
    QFETCH(QRect, box);
    const QImage picture = helpPicture();

    // A filled red dot 14 pixels across: the one pixel around which 6 pixels
    // in every direction are red is its centre.
    const auto discIsRed = [&picture](QPoint centre) {
        for (int dy = -6; dy <= 6; ++dy) {
            for (int dx = -6; dx <= 6; ++dx) {
                if (dx * dx + dy * dy <= 36 && !red(picture.pixel(centre + QPoint(dx, dy))))
                    return false;
            }
        }
        return true;
    };
    QList<QPoint> centres;
    for (int y = centreWithin.top(); y <= centreWithin.bottom(); ++y) {
        for (int x = centreWithin.left(); x <= centreWithin.right(); ++x) {
            if (discIsRed(QPoint(x, y)))
                centres << QPoint(x, y);
        }
    }
    QCOMPARE(centres.size(), 1);
    const QPoint dot = centres.front();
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
    QVERIFY(red(picture.pixel(box.right(), box.center().y())));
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

    const pictures::Annotations annotations = pictures::annotations(Form1);

    const QPoint origin = pictures::clientArea().topLeft();
    const QRect search = inPicture(Form1->Edit1, origin);
    const QRect larger = inPicture(Form1->BitBtn1, origin);
    const QRect smaller = inPicture(Form1->BitBtn2, origin);
    const QRect pane = inPicture(Form1->Memo1, origin);
    const QRect list = inPicture(Form1->ListBox1, origin);

    QVERIFY(search.contains(annotations.search.dot));
    QVERIFY(larger.right() < annotations.buttons.dot.x() && annotations.buttons.dot.x() < smaller.left());
    QVERIFY(larger.top() < annotations.buttons.dot.y() && annotations.buttons.dot.y() < larger.bottom());
    QVERIFY(pane.contains(annotations.pane.dot));
    QVERIFY(list.contains(annotations.list.dot));

    QVERIFY(search.contains(annotations.search.area));
    QVERIFY(larger.united(smaller).contains(annotations.buttons.area));
    QVERIFY(pane.contains(annotations.pane.area));
    QVERIFY(list.contains(annotations.list.area));

    // No callout box covers the bright part of the control it names.
    for (const pictures::Annotation &annotation : annotations.all())
        QVERIFY2(!annotation.box.intersects(annotation.area), qPrintable(annotation.khmer));
}

TEVORIN_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
