#pragma once

#include "resourcestore.h"

#include <QObject>

#include <memory>
#include <string>

class QWidget;

namespace testsupport {

// The program's three windows, created hidden by the program's own start-up
// code on the text resources of a store (the development pair unless another
// is given), and destroyed again, in reverse order, at the end of the scope.
class Windows {
public:
    Windows();
    // `store` must outlive the windows.
    explicit Windows(const tevorin::ResourceStore &store);
    ~Windows();
    Windows(const Windows &) = delete;
    Windows &operator=(const Windows &) = delete;

private:
    void create(const tevorin::ResourceStore &store);

    std::unique_ptr<tevorin::MemoryResourceStore> m_devPair;
};

// A test object whose every test function runs on the three windows freshly
// created on the development pair.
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

// Clicks `word` in the main window's word list, scrolled into view, with
// `modifiers` held. False when the list does not hold it.
bool clickWord(const std::string &word, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Whether `window` is a modeless dialog whose title bar holds the system menu
// and the close box and nothing else. The window system is told so
// explicitly: otherwise it may add minimise and maximise boxes of its own.
bool isModelessWithCloseBoxOnly(const QWidget *window);

// Whether `control` lets what lies behind it show through: drawn over red
// without a background of its own, its corners stay red.
bool isTransparent(QWidget *control);

} // namespace testsupport
