#include "helppainting.h"

#include "main.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

// The veil turns pure white into this grey.
constexpr int kVeiledWhite = 115;

const QColor kRed(224, 0, 0);
// Callout text: 11 points on a 96 ppi screen, or as much less as it takes
// for the callout's lines to fit its box with this padding on either side.
constexpr qreal kTextPixels = 11 * 96 / 72.0;
constexpr qreal kTextPadding = 6;
constexpr int kLineWidth = 3;

bool isKhmer(QChar c)
{
    return (c.unicode() >= 0x1780 && c.unicode() <= 0x17FF) || (c.unicode() >= 0x19E0 && c.unicode() <= 0x19FF);
}

// Text in two faces: Khmer runs in the Khmer face, everything else in the
// Latin one.
class MixedText {
public:
    MixedText(QFont latin, QFont khmer) : m_latin(std::move(latin)), m_khmer(std::move(khmer)) {}

    struct Run {
        QString text;
        const QFont *font;
    };

    QList<Run> runs(const QString &text) const
    {
        QList<Run> runs;
        for (QChar c : text) {
            // Spaces and marks stay with the run they are in.
            const QFont *font = isKhmer(c) ? &m_khmer : c.isSpace() && !runs.isEmpty() ? runs.last().font : &m_latin;
            if (runs.isEmpty() || runs.last().font != font)
                runs.append({QString(), font});
            runs.last().text += c;
        }
        return runs;
    }

    qreal width(const QString &text) const
    {
        qreal width = 0;
        for (const Run &run : runs(text))
            width += QFontMetricsF(*run.font).horizontalAdvance(run.text);
        return width;
    }

    // The ink of `text` drawn with its baseline at y 0, starting at x 0.
    QRectF ink(const QString &text) const
    {
        QRectF ink;
        qreal x = 0;
        for (const Run &run : runs(text)) {
            const QFontMetricsF metrics(*run.font);
            ink |= metrics.tightBoundingRect(run.text).translated(x, 0);
            x += metrics.horizontalAdvance(run.text);
        }
        return ink;
    }

    void draw(QPainter &painter, QPointF baselineStart, const QString &text) const
    {
        for (const Run &run : runs(text)) {
            painter.setFont(*run.font);
            painter.drawText(baselineStart, run.text);
            baselineStart.rx() += QFontMetricsF(*run.font).horizontalAdvance(run.text);
        }
    }

private:
    QFont m_latin;
    QFont m_khmer;
};

QFont sansFont(qreal pixels)
{
    // The face the set-up installs, so that every build draws the same.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qRound(pixels));
    return font;
}

QFont khmerFont(qreal pixels)
{
    QFont font(QStringLiteral("Hanuman"));
    font.setPixelSize(qRound(pixels));
    return font;
}

// The frame: title bar with a generic application icon, the title and the
// caption buttons; the menu bar under it.
void paintFrame(QPainter &painter)
{
    const QRect shadow = kWindow.translated(3, 3);
    painter.fillRect(QRect(0, 0, kWidth, kHeight), Qt::white);
    painter.fillRect(shadow, QColor(170, 170, 170));
    painter.fillRect(kWindow, QColor(232, 236, 242));
    painter.setPen(QColor(112, 118, 128));
    painter.drawRect(kWindow.adjusted(0, 0, -1, -1));

    // A generic window: white with a blue strip for its own title bar.
    const QRect icon(8, 8, 16, 15);
    painter.fillRect(icon, Qt::white);
    painter.fillRect(QRect(icon.left(), icon.top(), icon.width(), 4), QColor(46, 110, 200));
    painter.setPen(QColor(70, 80, 96));
    painter.drawRect(icon.adjusted(0, 0, -1, -1));

    painter.setPen(Qt::black);
    painter.setFont(sansFont(12));
    painter.drawText(QRect(32, 0, 300, kTitleBarHeight), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tevorin"));

    // Minimise, maximise and close.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    const int middle = kTitleBarHeight / 2;
    const int right = kWindow.right() - kBorder;
    painter.drawLine(right - 112, middle + 4, right - 102, middle + 4);
    painter.drawRect(right - 67, middle - 5, 10, 10);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawLine(QPointF(right - 21, middle - 5), QPointF(right - 11, middle + 5));
    painter.drawLine(QPointF(right - 21, middle + 5), QPointF(right - 11, middle - 5));

    const QRect menuBar(kBorder, kTitleBarHeight, kWindow.width() - 2 * kBorder, kMenuBarHeight);
    painter.fillRect(menuBar, QColor(248, 248, 248));
    const MixedText menuText(sansFont(12), khmerFont(12));
    const QString item = QStringLiteral("Help - \u1787\u17C6\u1793\u17BD\u1799");
    const QRectF ink = menuText.ink(QStringLiteral("Help"));
    painter.setPen(Qt::black);
    menuText.draw(painter, QPointF(menuBar.left() + 8, menuBar.center().y() - ink.center().y()), item);
}

// How much of the screenshot shows at (x, y): 1 inside a highlighted area,
// 0 under the full veil, fading over the soft edge in between.
double brightness(const QList<Annotation> &annotations, int x, int y)
{
    const double px = x + 0.5, py = y + 0.5;
    double best = 0;
    for (const Annotation &annotation : annotations) {
        const QRect &area = annotation.area;
        const double left = area.left(), right = area.right() + 1.0;
        const double top = area.top(), bottom = area.bottom() + 1.0;
        const double dx = std::max({left - px, 0.0, px - right});
        const double dy = std::max({top - py, 0.0, py - bottom});
        const double inside =
            (dx > 0 || dy > 0) ? -std::hypot(dx, dy) : std::min({px - left, right - px, py - top, bottom - py});
        best = std::max(best, std::clamp(inside / kSoftEdge + 0.5, 0.0, 1.0));
    }
    return best;
}

void veil(QImage &picture, const QList<Annotation> &annotations)
{
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const double keep = kVeiledWhite / 255.0 + (1 - kVeiledWhite / 255.0) * brightness(annotations, x, y);
            const auto dim = [keep](int channel) { return int(std::lround(channel * keep)); };
            line[x] = qRgb(dim(qRed(line[x])), dim(qGreen(line[x])), dim(qBlue(line[x])));
        }
    }
}

QPointF centreOf(QPoint pixel)
{
    return QPointF(pixel) + QPointF(0.5, 0.5);
}

// Where the callout's line leaves its box: straight towards the dot, from the
// side of the box that faces it.
QPointF lineStart(const Annotation &callout)
{
    const QRectF box(callout.box.left(), callout.box.top(), callout.box.width(), callout.box.height());
    const QPointF dot = centreOf(callout.dot);
    if (dot.y() > box.bottom())
        return {dot.x(), box.bottom()};
    if (dot.y() < box.top())
        return {dot.x(), box.top()};
    return {dot.x() < box.left() ? box.left() : box.right(), dot.y()};
}

QStringList linesOf(const Annotation &callout)
{
    QStringList lines;
    if (!callout.english.isEmpty())
        lines << callout.english;
    lines << callout.khmer;
    return lines;
}

MixedText textFor(const Annotation &callout)
{
    for (int pixels = qRound(kTextPixels);; --pixels) {
        MixedText text(sansFont(pixels), khmerFont(pixels));
        bool fits = true;
        for (const QString &line : linesOf(callout))
            fits = fits && text.width(line) <= callout.box.width() - 2 * kTextPadding;
        if (fits || pixels <= 6)
            return text;
    }
}

void paintCallouts(QPainter &painter, const QList<Annotation> &callouts)
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Annotation &callout : callouts) {
        painter.setPen(QPen(kRed, kLineWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(lineStart(callout), centreOf(callout.dot));
    }

    for (const Annotation &callout : callouts) {
        const MixedText text = textFor(callout);
        // The outline on the box's outermost pixels.
        const QRectF box = QRectF(callout.box).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(kRed, 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box, 6, 6);

        // The lines' ink, stacked with a small gap and centred in the box.
        const QStringList lines = linesOf(callout);
        constexpr qreal gap = 5;
        QList<QRectF> inks;
        qreal height = -gap;
        for (const QString &line : lines) {
            inks << text.ink(line);
            height += inks.last().height() + gap;
        }
        qreal top = box.center().y() - height / 2;
        painter.setPen(Qt::black);
        for (int i = 0; i < lines.size(); ++i) {
            const qreal left = box.center().x() - text.width(lines[i]) / 2;
            text.draw(painter, QPointF(left, top - inks[i].top()), lines[i]);
            top += inks[i].height() + gap;
        }
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(kRed);
    for (const Annotation &callout : callouts)
        painter.drawEllipse(centreOf(callout.dot), kDotDiameter / 2.0, kDotDiameter / 2.0);
}

} // namespace

QImage screenshot(TForm1 *form)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    paintFrame(painter);
    painter.drawPixmap(clientArea().topLeft(), form->centralWidget()->grab());
    return picture;
}

QImage render(TForm1 *form)
{
    QImage picture = screenshot(form);
    const QList<Annotation> annotated = annotations(form).all();
    veil(picture, annotated);

    QPainter painter(&picture);
    paintCallouts(painter, annotated);
    painter.end();
    return picture.convertToFormat(QImage::Format_RGB888);
}

} // namespace pictures
