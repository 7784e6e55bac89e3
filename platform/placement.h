#pragma once

class QWidget;

namespace platform {

// Shows a secondary window. A hidden window is first centred over the main
// window; a visible one stays where it is. Either way it comes to the front
// and becomes the active window.
void showWindow(QWidget *window);

} // namespace platform
