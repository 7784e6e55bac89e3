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

// One control that the picture points at: the part of it that the veil
// leaves bright, and the callout that names it.
struct Annotation {
    QRect area;      // the highlighted part of the control
    QRect box;       // the callout's box
    QString english; // empty when the callout has a single line
    QString khmer;   // the second line, or the whole single line
    QPoint dot;      // the pixel whose centre is the centre of the dot
};

struct Annotations {
    Annotation search;  // the search box
    Annotation buttons; // the two text-size buttons
    Annotation pane;    // the upper part of the verse pane
    Annotation list;    // the column of words of the word list box

    // All four, in the order they are painted.
    QList<Annotation> all() const { return {search, buttons, pane, list}; }
};

// `form` is the staged main window.
Annotations annotations(const TForm1 *form);

} // namespace pictures
