#pragma once

#include "resourcestore.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <QObject>

#include <memory>
#include <string>

class QTreeWidget;
class QWidget;
class SearchWindow;
class TextLibrary;

namespace testsupport {

// The program's three windows, created hidden by the program's own start-up
// code on the text resources of a store (the development pair unless another
// is given), and destroyed again, in reverse order, at the end of the scope.
class Windows {
public:
    Windows();
    // `store` must outlive the windows, and so must `library`, through which
    // the main window opens the reader's texts (none: its File menu's
    // commands are disabled).
    explicit Windows(const tevorin::ResourceStore &store, TextLibrary *library = nullptr);
    // The windows as the program starts them without paths: on the texts
    // that `library` starts with (TextLibrary::loadStartTexts).
    explicit Windows(TextLibrary &library, bool builtInOnly = false);
    ~Windows();
    Windows(const Windows &) = delete;
    Windows &operator=(const Windows &) = delete;

private:
    void create(const tevorin::ResourceStore &store, TextLibrary *library = nullptr);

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

// Clicks `word` in the main window's word list, scrolled into view; false
// when it is not listed.
bool clickListedWord(const std::string &word, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Shows the main window and waits until it is the active window.
bool showMainWindow();

// Opens Search Verses with its keys once the main window has indexed its
// verse texts, and waits until it is the active window; none, the test
// failed, when it does not open.
SearchWindow *openSearchVerses();

// The rows of Search Verses' results as the reader reads them.
QStringList searchResultRows(const SearchWindow *window);

// The words that the main window's word list box lists, in its order.
QByteArrayList listedWords();

// Whether `window` is a modeless dialog whose title bar holds the system menu
// and the close box and nothing else. The window system is told so
// explicitly: otherwise it may add minimise and maximise boxes of its own.
bool isModelessWithCloseBoxOnly(const QWidget *window);

// What a screen reader is told of the main window's search box, and whether
// the box is tinted, as it is while it lists other spellings of its text.
QString searchBoxDescription();
bool searchBoxTinted();

// The rows of a tree of counts by book as the reader reads them: each
// Testament's name and count, and under it, indented, its books'.
QStringList bookTreeRows(const QTreeWidget *tree);

// Whether `control` lets what lies behind it show through: drawn over red
// without a background of its own, its corners stay red.
bool isTransparent(QWidget *control);

// The whole reference in the title of the Verse window `window`, before the
// book's full name.
QString referenceInTitle(const QWidget *window);

} // namespace testsupport
