#pragma once

#include <QImage>
#include <QPainterPath>

// The program's artwork: an open book seen from the front and slightly above,
// fanned white pages on a dark slate-blue cover, and a large black KA standing
// upright in the gutter with its lower part between the pages.

namespace pictures {

// The letter KA (U+1780) as an outline, from the face in `fontFile`. Empty
// when the face cannot be read.
QPainterPath letterKa(const QString &fontFile);

// The book picture: 233 × 233 with an alpha channel, everything outside the
// book and the letter fully transparent, the opaque part within columns 9 to
// 223 and rows 42 to 196.
QImage bookPicture(const QPainterPath &ka);

// The program icon at `side` × `side` pixels, 32 bits with alpha: the same
// artwork filling the square's width, simplified at small sizes so that it
// stays legible at 16.
QImage programIcon(const QPainterPath &ka, int side);

} // namespace pictures
