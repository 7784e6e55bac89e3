/*
 * Keeps a FontSize on each control in a dynamic property and derives the control's QFont from it.
 * Both setters change a copy of the stored value through one FontSize member; if the copy then
 * differs, it is stored and a new font is set. The heights from window descriptions take the same
 * path.
 */
#include "controlfont.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace platform {

using tevorin::FontSize;

namespace {

constexpr char kFontSizeProperty[] = "_tevorin_fontSize";
constexpr char kDescribedHeightProperty[] = "fontHeight";

void give(QWidget *control, const FontSize &size)
{
    control->setProperty(kFontSizeProperty, QVariant::fromValue(size));
    control->setFont(fontForHeight(control->font(), size.height(), QApplication::font(control)));
}

} // namespace

int screenPpi(const QWidget *widget)
{
    const QScreen *screen = widget->screen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

QFont fontForHeight(QFont font, int height, const QFont &defaultFont)
{
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height == 0) {
        // QFont holds its size in pixels or in points, and pixelSize() is -1 when points were set,
        // so the size is copied in the unit the default font uses.
        if (defaultFont.pixelSize() > 0)
            font.setPixelSize(defaultFont.pixelSize());
        else
            font.setPointSizeF(defaultFont.pointSizeF());
    } else {
        const auto cellHeight = [&font](int pixelSize) {
            QFont sized = font;
            sized.setPixelSize(pixelSize);
            const QFontMetrics metrics(sized);
            return metrics.ascent() + metrics.descent();
        };
        // Grows until the next size would overflow the cell: for height 16, if 12 pixels measures
        // 15 and 13 measures 17, the result is 12. The bound pixelSize < height ends the loop
        // whatever the metrics say.
        int pixelSize = 1;
        while (pixelSize < height && cellHeight(pixelSize + 1) <= height)
            ++pixelSize;
        font.setPixelSize(pixelSize);
    }
    return font;
}

FontSize fontSizeOf(const QWidget *control)
{
    const QVariant stored = control->property(kFontSizeProperty);
    return stored.isValid() ? stored.value<FontSize>() : FontSize(screenPpi(control), 0);
}

namespace {

// One change by the size model; the control gets a new font only when the
// change changed something.
void change(QWidget *control, void (FontSize::*set)(int), int value)
{
    FontSize size = fontSizeOf(control);
    const FontSize before = size;
    (size.*set)(value);
    if (size != before)
        give(control, size);
}

} // namespace

void setFontHeight(QWidget *control, int height)
{
    change(control, &FontSize::setHeight, height);
}

void setFontSize(QWidget *control, int points)
{
    change(control, &FontSize::setSize, points);
}

void applyFontHeights(QWidget *form)
{
    // findChildren() searches the whole tree below the form but leaves out the form itself.
    QList<QWidget *> widgets = form->findChildren<QWidget *>();
    widgets.prepend(form);
    for (QWidget *widget : widgets) {
        const QVariant height = widget->property(kDescribedHeightProperty);
        if (height.isValid())
            setFontHeight(widget, height.toInt());
    }
}

void restoreFontHeight(QWidget *control)
{
    setFontHeight(control, control->property(kDescribedHeightProperty).toInt());
}

} // namespace platform
