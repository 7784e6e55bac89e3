#include "bookart.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QPainter>
#include <QRawFont>
#include <QTransform>

namespace pictures {

namespace {

// The artwork is drawn on the book picture's 233 × 233 grid. Its opaque part
// spans x 9 to 224 and y 42 to 197 (columns 9 to 223, rows 42 to 196).
constexpr int kPictureSide = 233;
constexpr qreal kLeft = 9, kRight = 224, kTop = 42, kBottom = 197;
constexpr qreal kSpine = (kLeft + kRight) / 2;
constexpr int kPageLayers = 4;

// How the artwork is drawn: the book picture's proportions, or bolder for
// small icons.
struct Style {
    qreal edgeWidth = 1;      // page outlines, in grid units
    int layers = kPageLayers; // sheets fanned out under each upper page
    qreal letterTop = kTop;
    qreal letterHeight = 118;
    qreal letterWeight = 0;   // extra outline around the letter, in grid units
    bool crispLetter = false; // whole pixels only: soft edges blur a tiny letter
};

const QColor kCover(44, 58, 98);
const QColor kCoverEdge(26, 35, 62);
const QColor kPageEdge(160, 160, 160);
const QColor kGutterShade(178, 178, 178);

qreal mirrored(qreal x)
{
    return 2 * kSpine - x;
}

// The upper sheet of the left page; `fan` spreads the sheets under it away
// from the gutter and down, so that their edges show.
QPainterPath leftPage(int fan = 0)
{
    QPainterPath page;
    page.moveTo(18, 104);
    page.cubicTo(40, 90, 80, 86, kSpine, 112);
    page.lineTo(kSpine, 178);
    page.cubicTo(80, 154, 40, 156, 18, 168);
    page.closeSubpath();
    QTransform spread;
    spread.translate(kSpine, 2.2 * fan);
    spread.scale(1 + 0.012 * fan, 1);
    spread.translate(-kSpine, 0);
    return spread.map(page);
}

QPainterPath rightOf(const QPainterPath &left)
{
    QTransform mirror;
    mirror.translate(2 * kSpine, 0);
    mirror.scale(-1, 1);
    return mirror.map(left);
}

QPainterPath cover()
{
    QPainterPath path;
    path.moveTo(kLeft, 112);
    path.lineTo(kLeft, 180);
    path.cubicTo(50, 182, 90, 186, kSpine, kBottom);
    path.cubicTo(mirrored(90), 186, mirrored(50), 182, kRight, 180);
    path.lineTo(kRight, 112);
    path.cubicTo(mirrored(60), 118, mirrored(90), 124, kSpine, 134);
    path.cubicTo(90, 124, 60, 118, kLeft, 112);
    path.closeSubpath();
    return path;
}

// Everything below this line lies in front of the letter: the letter stands
// in the gutter and sinks between the pages.
QPainterPath frontOfLetter()
{
    QPainterPath path;
    path.moveTo(0, 146);
    path.cubicTo(50, 132, 85, 130, kSpine, 158);
    path.cubicTo(mirrored(85), 130, mirrored(50), 132, kPictureSide, 146);
    path.lineTo(kPictureSide, kPictureSide);
    path.lineTo(0, kPictureSide);
    path.closeSubpath();
    return path;
}

void paintSheet(QPainter &painter, const QPainterPath &sheet, bool left, qreal edgeWidth)
{
    // White towards the outer edge, greying into the gutter.
    QLinearGradient shade(left ? 18 : mirrored(18), 0, kSpine, 0);
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(0.55, QColor(248, 248, 248));
    shade.setColorAt(1, kGutterShade);
    painter.setBrush(shade);
    painter.setPen(QPen(kPageEdge, edgeWidth));
    painter.drawPath(sheet);
}

void paintTopSheets(QPainter &painter, qreal edgeWidth)
{
    paintSheet(painter, leftPage(), true, edgeWidth);
    paintSheet(painter, rightOf(leftPage()), false, edgeWidth);
}

// Paints the artwork on the 233 grid.
void paintArtwork(QPainter &painter, const QPainterPath &ka, const Style &style)
{
    const qreal edgeWidth = style.edgeWidth;
    painter.setRenderHint(QPainter::Antialiasing);

    // The cover's outline stays inside the artwork's bounds.
    painter.save();
    painter.setClipPath(cover());
    painter.setPen(QPen(kCoverEdge, 2 * edgeWidth));
    painter.setBrush(kCover);
    painter.drawPath(cover());
    painter.restore();

    for (int fan = style.layers; fan >= 1; --fan) {
        painter.setPen(QPen(kPageEdge, edgeWidth));
        painter.setBrush(Qt::white);
        painter.drawPath(leftPage(fan));
        painter.drawPath(rightOf(leftPage(fan)));
    }
    paintTopSheets(painter, edgeWidth);

    if (!ka.isEmpty()) {
        const QRectF bounds = ka.boundingRect();
        const qreal scale = style.letterHeight / bounds.height();
        QTransform place;
        place.translate(kSpine - bounds.center().x() * scale, style.letterTop - bounds.top() * scale);
        place.scale(scale, scale);
        if (style.letterWeight > 0)
            painter.setPen(QPen(Qt::black, style.letterWeight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.setRenderHint(QPainter::Antialiasing, !style.crispLetter);
        painter.drawPath(place.map(ka));
        painter.setRenderHint(QPainter::Antialiasing);
    }

    // The pages in front of the letter's foot, with a soft shadow where the
    // letter goes in.
    painter.save();
    painter.setClipPath(frontOfLetter());
    paintTopSheets(painter, edgeWidth);
    QRadialGradient shadow(QPointF(0.5, 0.3), 0.5);
    shadow.setColorAt(0, QColor(0, 0, 0, 80));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    // Wide and flat: the shadow of the letter's foot on the pages.
    shadow.setCoordinateMode(QGradient::ObjectMode);
    painter.setClipPath(frontOfLetter().intersected(leftPage().united(rightOf(leftPage()))));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(QRectF(kSpine - 52, 128, 104, 34));
    painter.restore();
}

} // namespace

QPainterPath letterKa(const QString &fontFile)
{
    const QRawFont font(fontFile, 1000);
    if (!font.isValid())
        return {};
    const QList<quint32> glyphs = font.glyphIndexesForString(QStringLiteral("\u1780"));
    if (glyphs.size() != 1 || glyphs.first() == 0)
        return {};
    return font.pathForGlyph(glyphs.first());
}

QImage bookPicture(const QPainterPath &ka)
{
    QImage picture(kPictureSide, kPictureSide, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintArtwork(painter, ka, Style());
    return picture;
}

QImage programIcon(const QPainterPath &ka, int side)
{
    QImage icon(side, side, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    const qreal scale = side / (kRight - kLeft);
    const qreal pixel = 1 / scale;
    Style style;
    style.edgeWidth = qMin(pixel, 2.5);
    if (side >= 48) {
        // The book picture's artwork, filling the square's width and centred
        // in its height.
        painter.translate(0, (side - (kBottom - kTop) * scale) / 2);
    } else {
        // Small icons: the book sits on the bottom edge, one sheet stands for
        // the fanned ones, and a taller, bolder letter uses the height above.
        painter.translate(0, side - (kBottom - kTop) * scale);
        style.layers = 1;
        style.edgeWidth = 0.8 * pixel;
        style.letterTop = kTop - (kRight - kLeft - (kBottom - kTop)) + 2 * pixel;
        style.letterHeight = 152 - style.letterTop;
        style.letterWeight = 0.5 * pixel;
        style.crispLetter = side < 32;
    }
    painter.scale(scale, scale);
    painter.translate(-kLeft, -kTop);
    paintArtwork(painter, ka, style);
    return icon;
}

} // namespace pictures
