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

} // namespace platform
