#pragma once

#include "resourcestore.h"

#include <QObject>

#include <memory>

class QWidget;

namespace testsupport {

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

// A test object whose every test function runs on the three windows freshly
// created.
class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<Windows> m_windows;
};

// Shows the main window and waits until it is the active window.
bool showMainWindow();

// Whether `window` is a modeless dialog whose title bar holds the system menu
// and the close box and nothing else. The window system is told so
// explicitly: otherwise it may add minimise and maximise boxes of its own.
bool isModelessWithCloseBoxOnly(const QWidget *window);

// Whether `control` lets what lies behind it show through: drawn over red
// without a background of its own, its corners stay red.
bool isTransparent(QWidget *control);

} // namespace testsupport
