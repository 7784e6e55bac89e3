#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class TForm1;

// The Help window's picture: the real main window, drawn inside a window
// frame, veiled except for four highlighted areas, with four callouts naming
// the word list box, the search box, the text-size buttons and the verse pane.
// All coordinates are picture pixels.
namespace pictures {

constexpr int kWidth = 746;
constexpr int kHeight = 515;

// Where the main window's client area (below its menu bar) lies.
QRect clientArea();

struct Callout {
    QRect box;
    QString english; // empty when the callout has a single line
    QString khmer;   // the second line, or the whole single line
    QPoint dot;      // centre of the 14-pixel dot
};
// In the order: search box, text-size buttons, verse pane, word list box.
const QList<Callout> &callouts();

// The parts of the window that the veil leaves bright: the column of words,
// the search box, the two buttons and the upper part of the verse pane.
const QList<QRect> &highlightedAreas();

// Sizes the main window so that its client area fills clientArea(), widens
// the word list box to where the picture's layout wants it, shows the first
// Khmer words and selects the word with the longest entry among them, as a
// user's click does. The window must have run its creation handler.
void stage(TForm1 *form);

// Renders the staged window into the finished picture, 24-bit RGB.
QImage render(TForm1 *form);

// The rectangle of `control` (a widget of the main window's client area) in
// picture coordinates.
QRect placeOf(TForm1 *form, const class QWidget *control);

} // namespace pictures
