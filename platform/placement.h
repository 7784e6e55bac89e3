#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// All rectangles here are client areas (QWidget::geometry()): centring the
// client areas centres the frames as well when both windows wear the same
// decoration, and it does not depend on whether the window system has told
// us the frame of a window that was never shown.

// The top-left corner of a window of `size` centred over `owner`: owner's
// left + (owner's width - width) div 2, and the same for the top.
QPoint centredOver(const QRect &owner, const QSize &size);

// The multi-monitor rule for a window about to appear at `topLeft`. When the
// monitor under `topLeft` is not the active window's monitor, the window is
// shifted by the offset between the two monitors and then kept inside the
// active monitor's work area (its left and top edges win when it does not
// fit). `monitorAtPoint` is null when no monitor lies under the point: then
// the window is only kept inside.
QPoint onActiveMonitor(QPoint topLeft, const QSize &size, const QRect &monitorAtPoint, const QRect &activeMonitor,
                       const QRect &activeWorkArea);

// Where a window whose client area was `saved` goes now that the screens'
// work areas are `workAreas`, the primary screen's `primary`: where it was,
// kept inside the work area that holds the middle of its top edge, when one
// does, and else centred on the primary's; either way no larger than the
// work area it goes to. A window saved on a screen since removed so comes
// back on one that is there.
QRect onAPresentScreen(const QRect &saved, const QList<QRect> &workAreas, const QRect &primary);
// The same with the screens that there are now.
QRect onAPresentScreen(const QRect &saved);

// Shows a secondary window. A hidden window is first centred over the main
// window (and, on a desktop with several monitors, brought onto the active
// window's monitor); a visible one stays where it is. Either way it comes to
// the front and becomes the active window.
void showWindow(QWidget *window);
// The same, except that a hidden window comes to `geometry`, its client area.
void showWindowAt(QWidget *window, const QRect &geometry);

// Window decoration of the About and Help windows: a title bar with the
// system menu and its close box only.
void setCloseBoxOnly(QWidget *window);

// Anchors `control` to the left and right edges of its parent but to neither
// the top nor the bottom: its left edge and its distance to the right edge
// stay as laid out for a parent of `designParentSize`, and its vertical centre
// stays at the same fraction of the parent's height. Its height never changes.
void anchorLeftRightOnly(QWidget *control, const QSize &designParentSize);

// Centres `window`'s client area on the work area of its screen every time
// it goes from hidden to shown, before it appears.
void centreOnScreenWhenShown(QWidget *window);

} // namespace platform
