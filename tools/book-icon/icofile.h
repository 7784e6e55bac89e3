#pragma once

#include <QByteArray>
#include <QList>
#include <QImage>

// One .ico holding several images, in the order given. Qt's ICO writer
// encodes each image up to 256 pixels (an uncompressed 32-bit bitmap with its
// mask); it stops at 256, so a larger image is stored as PNG, the form icon
// files use for large images and the form Qt's ICO reader accepts for them.
// The directory entries of images 256 pixels or larger give 0 as width and
// height. Returns an empty array when an image cannot be encoded.
QByteArray multiImageIco(const QList<QImage> &images);
