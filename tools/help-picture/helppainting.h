#pragma once

#include "helppicture.h"

#include <QImage>

// Paints the Help picture: the window frame with its title and menu bars,
// the staged window's client area, the veil that leaves the highlighted
// areas bright, and the callouts with their lines and dots.
namespace pictures {

// The staged window in its frame as the picture shows it before the veil
// and the callouts go on.
QImage screenshot(TForm1 *form);

// Renders the staged window into the finished picture, 24-bit RGB.
QImage render(TForm1 *form);

} // namespace pictures
