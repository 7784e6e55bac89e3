#pragma once

#include <QBrush>
#include <QColor>
#include <QTextCharFormat>

namespace platform {

// How a word found stands out in the text of its verse, in the Verse window
// and among the results of Search Verses: dark on a warm yellow, whatever
// the colours around it.
inline QTextCharFormat markFormat()
{
    QTextCharFormat format;
    format.setBackground(QColor(0xFF, 0xE0, 0x70));
    format.setForeground(QBrush(Qt::black));
    return format;
}

// A quarter of `tint` over `base`: a tint that keeps dark text readable on a
// light base and light text on a dark one.
inline QColor tinted(const QColor &base, const QColor &tint)
{
    return QColor::fromRgbF((3 * base.redF() + tint.redF()) / 4, (3 * base.greenF() + tint.greenF()) / 4,
                            (3 * base.blueF() + tint.blueF()) / 4);
}

} // namespace platform
