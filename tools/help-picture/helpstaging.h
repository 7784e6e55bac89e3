#pragma once

#include "helppicture.h"

// Puts the real main window in the state that the Help picture shows, as a
// screenshot would catch it: active, at the picture's size, a word selected.
namespace pictures {

// Sizes the main window so that its client area fills clientArea(), widens
// the word list box to where the picture's layout wants it, shows the first
// Khmer words and selects the word with the longest entry among them, as a
// user's click does. The window must have run its creation handler.
void stage(TForm1 *form);

} // namespace pictures
