#pragma once

#include "fontsize.h"

#include <QFont>
#include <QMetaType>

class QWidget;

namespace platform {

// The vertical resolution in pixels per inch of the screen that `widget` is
// on, as that screen says now; 96 without a screen.
int screenPpi(const QWidget *widget);

// `font` at a control font height: a negative height is the character height,
// Qt's pixel size; 0 takes the size of `defaultFont`; a positive height is
// the cell height, for which the largest pixel size whose ascent plus descent
// fits it is taken (at least one pixel).
QFont fontForHeight(QFont font, int height, const QFont &defaultFont);

// A control's font size and height. A control whose font was never set here
// has the platform's default font: height 0.
tevorin::FontSize fontSizeOf(const QWidget *control);
// Set the control's font height or size by the size model, then give it the
// font that follows. Setting the current value changes nothing.
void setFontHeight(QWidget *control, int height);
void setFontSize(QWidget *control, int size);

// Window descriptions store font heights in pixels, as the dynamic property
// "fontHeight" beside the face in "font". This turns each into the control's
// font, for `form` and every widget in it.
void applyFontHeights(QWidget *form);
// Sets the control's font back to the height its window description gives
// (0 when it gives none), by the size model.
void restoreFontHeight(QWidget *control);

} // namespace platform

Q_DECLARE_METATYPE(tevorin::FontSize)
