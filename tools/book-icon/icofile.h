#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace pictures {

// One .ico holding several images, in the order given, each an uncompressed
// 32-bit bitmap with alpha and its 1-bit mask: the form that the Windows
// resource compiler and every Windows version take for all sizes. (Qt's ICO
// reader stops at bitmaps of 256 pixels.) The directory entries of images
// 256 pixels or larger give 0 as width and height. Returns an empty array
// when an image is null.
QByteArray multiImageIco(const QList<QImage> &images);

} // namespace pictures
