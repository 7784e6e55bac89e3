#pragma once

#include "resourcestore.h"

class QWidget;

namespace infowindows {

// The program's three windows, created hidden in start-up's order on the
// development text pair, and destroyed again at the end of the scope.
class Windows {
public:
    Windows();
    ~Windows();
    Windows(const Windows &) = delete;
    Windows &operator=(const Windows &) = delete;

private:
    tevorin::MemoryResourceStore m_store;
};

// Shows the main window and waits until it is the active window.
bool showMainWindow();

// Whether `control` lets what lies behind it show through: drawn over red
// without a background of its own, its corners stay red.
bool isTransparent(QWidget *control);

} // namespace infowindows
