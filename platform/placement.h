#pragma once

class QWidget;

namespace platform {

// Shows a secondary window. A hidden window is first centred over the main
// window; a visible one stays where it is. Either way it comes to the front
// and becomes the active window.
void showWindow(QWidget *window);

// Centres `window`'s client area on the work area of its screen every time
// it goes from hidden to shown, before it appears.
void centreOnScreenWhenShown(QWidget *window);

} // namespace platform
