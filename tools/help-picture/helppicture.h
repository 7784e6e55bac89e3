#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;
class TForm1;

// The Help window's picture and where things lie in it: the real main window,
// drawn inside a window frame, veiled except for four highlighted areas, with
// four callouts naming the word list box, the search box, the text-size
// buttons and the verse pane. All coordinates are picture pixels. The
// highlighted areas and the callouts' dots follow the controls of the staged
// window (helpstaging.h); helppainting.h draws the picture.
namespace pictures {

constexpr int kWidth = 746;
constexpr int kHeight = 515;

// The window with its frame; its shadow falls 3 pixels to the right and below.
constexpr QRect kWindow(0, 0, 743, 512);
constexpr int kBorder = 8;
constexpr int kTitleBarHeight = 31;
constexpr int kMenuBarHeight = 22;

// The veil leaves a highlighted area bright and fades in over this width,
// centred on the area's edge.
constexpr int kSoftEdge = 5;
constexpr int kDotDiameter = 14;

// Where the main window's client area (below its menu bar) lies.
QRect clientArea();

// The rectangle of `control` (a widget of the main window's client area) in
// picture coordinates.
QRect placeOf(const TForm1 *form, const QWidget *control);

struct Callout {
    QRect box;
    QString english; // empty when the callout has a single line
    QString khmer;   // the second line, or the whole single line
    QPoint dot;      // the pixel whose centre is the centre of the dot
};
// In the order: search box, text-size buttons, verse pane, word list box.
// `form` is the staged main window.
QList<Callout> callouts(const TForm1 *form);

// The parts of the staged window that the veil leaves bright, in the order:
// the column of words, the search box, the two buttons and the upper part of
// the verse pane.
QList<QRect> highlightedAreas(const TForm1 *form);

} // namespace pictures
