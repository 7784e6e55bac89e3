#pragma once

#include <QIcon>

namespace platform {

// The program icon: the images under ":/icons/window/", one
// "<side>.argb32" file for each size, a square of raw pixels as
// QImage::Format_ARGB32 holds them. The images are neither decoded nor
// copied: a pixmap of the icon shows the pixels where the executable holds
// them, and only when a size is asked for. On X11 a window's icon goes to the
// window manager as pixels of exactly that format, so it passes unconverted.
// Every image is drawn at its own size, but only those up to 128 pixels are
// listed as available sizes, which are what a window hands to the window
// system. A null icon when there are no such images.
QIcon programIcon();

} // namespace platform
