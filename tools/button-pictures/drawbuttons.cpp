// Draws the pictures of the two text-size buttons: 40 × 40, the letter KA
// twice in black with antialiased edges on a transparent background, a small
// and a large one standing on a common baseline. "larger" reads
// small-then-large, "smaller" large-then-small.
//
//   drawbuttons <Hanuman-Bold.ttf> <output folder>
//
// writes larger.png and smaller.png into the output folder. The bold face is
// the one whose KA has the proportions of the letter boxes below.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRect>

#include <cstdio>
#include <optional>

namespace {

constexpr int kSide = 40;
constexpr char16_t kKa = u'\u1780';
// The outline is taken at this pixel size and scaled down, so that the
// letter can be sized and placed to fractions of a pixel.
constexpr qreal kOutlineSize = 1000;

// Where the opaque pixels of each letter lie, edges included; both letters
// of a picture end on row 27, the baseline.
const QRect kSmallLeft(QPoint(8, 18), QPoint(16, 27));
const QRect kLargeRight(QPoint(19, 12), QPoint(32, 27));
const QRect kLargeLeft(QPoint(7, 12), QPoint(20, 27));
const QRect kSmallRight(QPoint(24, 18), QPoint(32, 27));

QImage blankPicture()
{
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void fill(QImage &image, const QPainterPath &path)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(path);
}

QRect opaqueBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The letter scaled and moved so that its antialiased pixels cover exactly
// `box`. The largest scale that does wins, which keeps the letter as big as
// its box allows; the letter is centred across the box and its bottom
// edge sits near the bottom of the box's last row.
std::optional<QPainterPath> fitted(const QPainterPath &outline, const QRect &box)
{
    const QRectF shape = outline.boundingRect();
    for (qreal height = box.height(); height > box.height() - 2; height -= 1.0 / 64) {
        const qreal scale = height / shape.height();
        const qreal width = shape.width() * scale;
        for (qreal lift = 1.0 / 16; lift < 1; lift += 1.0 / 16) {
            QTransform place;
            place.translate(box.left() + (box.width() - width) / 2 - shape.left() * scale,
                            box.bottom() + 1 - lift - shape.bottom() * scale);
            place.scale(scale, scale);
            const QPainterPath path = place.map(outline);
            QImage trial = blankPicture();
            fill(trial, path);
            if (opaqueBounds(trial) == box)
                return path;
        }
    }
    return std::nullopt;
}

bool drawPicture(const QPainterPath &outline, const QRect &left, const QRect &right, const QString &file)
{
    QImage picture = blankPicture();
    for (const QRect &box : {left, right}) {
        const std::optional<QPainterPath> letter = fitted(outline, box);
        if (!letter) {
            std::fprintf(stderr, "drawbuttons: KA does not fit %d,%d-%d,%d\n", box.left(), box.top(), box.right(),
                         box.bottom());
            return false;
        }
        fill(picture, *letter);
    }
    if (!picture.save(file, "PNG")) {
        std::fprintf(stderr, "drawbuttons: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing needs the font system but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: drawbuttons <face.ttf> <output folder>\n");
        return 2;
    }
    const QRawFont face(args[1], kOutlineSize);
    if (!face.isValid()) {
        std::fprintf(stderr, "drawbuttons: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QList<quint32> glyphs = face.glyphIndexesForString(QString(QChar(kKa)));
    if (glyphs.size() != 1 || glyphs[0] == 0) {
        std::fprintf(stderr, "drawbuttons: %s has no KA\n", qPrintable(args[1]));
        return 1;
    }
    const QPainterPath ka = face.pathForGlyph(glyphs[0]);
    const QDir out(args[2]);
    if (!QDir().mkpath(out.path()))
        return 1;
    const bool ok = drawPicture(ka, kSmallLeft, kLargeRight, out.filePath(QStringLiteral("larger.png")))
                    && drawPicture(ka, kLargeLeft, kSmallRight, out.filePath(QStringLiteral("smaller.png")));
    return ok ? 0 : 1;
}
