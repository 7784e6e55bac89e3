#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class TForm1;

// The Help window's picture and where things lie in it: the real main window,
// drawn inside a window frame, veiled except for four highlighted areas, with
// four callouts naming the word list box, the search box, the text-size
// buttons and the verse pane. All coordinates are picture pixels.
// helpstaging.h puts the window in the state that the picture shows,
// helppainting.h draws the picture.
namespace pictures {

constexpr int kWidth = 746;
constexpr int kHeight = 515;

// The window with its frame; its shadow falls 3 pixels to the right and below.
constexpr QRect kWindow(0, 0, 743, 512);
constexpr int kBorder = 8;
constexpr int kTitleBarHeight = 31;
constexpr int kMenuBarHeight = 22;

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

// The rectangle of `control` (a widget of the main window's client area) in
// picture coordinates.
QRect placeOf(TForm1 *form, const class QWidget *control);

} // namespace pictures
