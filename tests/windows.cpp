/*
 * Builds the program's windows for tests and gives the tests helpers to drive and inspect them.
 * Constructing a `Windows` hands a worker's texts to `createForms`, and its destructor has the
 * application destroy the forms. Most helpers reach the main window through the global `Form1`, so
 * they need a living `Windows`, such as the one `WindowsTest` holds during each test function. The
 * helpers that send input act through Qt's simulated events, and the others read models, titles,
 * palettes or rendered pixels.
 */
#include "windows.h"

#include "application.h"
#include "listbox.h"
#include "main.h"
#include "searchwindow.h"
#include "startup.h"
#include "support.h"
#include "textlibrary.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace testsupport {

// The store is a member so that it outlives the forms: the destructor's body destroys them before
// members are released.
Windows::Windows() : m_devPair(std::make_unique<tevorin::MemoryResourceStore>(devPairStore()))
{
    create(*m_devPair);
}

Windows::Windows(const tevorin::ResourceStore &store, TextLibrary *library)
{
    create(store, library);
}

Windows::Windows(TextLibrary &library, bool builtInOnly)
{
    StartupWorker worker([&library, builtInOnly] { return library.loadStartTexts(builtInOnly); });
    createForms(*platform::Application::instance(), worker.texts(), &library);
}

void Windows::create(const tevorin::ResourceStore &store, TextLibrary *library)
{
    // As the program does: the texts load while the windows are built.
    StartupWorker worker(store);
    createForms(*platform::Application::instance(), worker.texts(), library);
}

Windows::~Windows()
{
    platform::Application::instance()->destroyForms();
}

void WindowsTest::init()
{
    m_windows = std::make_unique<Windows>();
}

void WindowsTest::cleanup()
{
    // Must come before the next `init`: assigning over a living `Windows` would build the new
    // forms first and then run the old destructor, which calls `destroyForms`.
    m_windows.reset();
}

bool clickListedWord(const std::string &word, Qt::KeyboardModifiers modifiers)
{
    const platform::ListBoxItems &items = Form1->ListBox1->items();
    for (std::size_t row = 0; row < items.count(); ++row) {
        if (items.at(row) != word)
            continue;
        const QModelIndex index = items.index(static_cast<int>(row));
        // Scrolling comes first because `visualRect` gives the row's place in the viewport at its
        // current scroll position.
        Form1->ListBox1->scrollTo(index);
        QTest::mouseClick(Form1->ListBox1->viewport(), Qt::LeftButton, modifiers,
                          Form1->ListBox1->visualRect(index).center());
        return true;
    }
    return false;
}

bool showMainWindow()
{
    Form1->show();
    return QTest::qWaitForWindowActive(Form1);
}

SearchWindow *openSearchVerses()
{
    // The QTest macros return without a value on failure, which a function returning a pointer
    // cannot do, hence the void lambda. A failure is recorded but leaves only the lambda.
    [] {
        QTRY_VERIFY(Form1->SearchVersesAction->isEnabled());
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
    }();
    QTest::keyClick(Form1, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    SearchWindow *window = Form1->searchWindow();
    // A null window ends this lambda before the wait, and the caller then receives the null.
    [&] {
        QVERIFY(window);
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }();
    return window;
}

QStringList searchResultRows(const SearchWindow *window)
{
    QStringList rows;
    const QAbstractItemModel *model = window->resultList->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString();
    return rows;
}

QByteArrayList listedWords()
{
    QByteArrayList words;
    const platform::ListBoxItems &items = Form1->ListBox1->items();
    for (std::size_t row = 0; row < items.count(); ++row)
        words.append(QByteArray::fromStdString(items.at(row)));
    return words;
}

bool isModelessWithCloseBoxOnly(const QWidget *window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    return window->windowType() == Qt::Dialog && window->windowModality() == Qt::NonModal
           && flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowSystemMenuHint)
           && flags.testFlag(Qt::WindowCloseButtonHint) && !flags.testFlag(Qt::WindowMinimizeButtonHint)
           && !flags.testFlag(Qt::WindowMaximizeButtonHint) && !flags.testFlag(Qt::WindowContextHelpButtonHint);
}

QString searchBoxDescription()
{
    return QAccessible::queryAccessibleInterface(Form1->Edit1)->text(QAccessible::Description);
}

bool searchBoxTinted()
{
    QLineEdit *edit = Form1->Edit1;
    // The reference is the application's palette for this widget's class, so the test holds under
    // any colour scheme.
    return edit->palette().color(QPalette::Base) != QApplication::palette(edit).color(QPalette::Base);
}

QStringList bookTreeRows(const QTreeWidget *tree)
{
    QStringList rows;
    for (int t = 0; t < tree->topLevelItemCount(); ++t) {
        const QTreeWidgetItem *testament = tree->topLevelItem(t);
        // A testament "A" counting 3 with one book "B" counting 3 gives the rows "A 3" and "  B
        // 3".
        rows << testament->text(0) + " " + testament->text(1);
        for (int b = 0; b < testament->childCount(); ++b)
            rows << "  " + testament->child(b)->text(0) + " " + testament->child(b)->text(1);
    }
    return rows;
}

bool isTransparent(QWidget *control)
{
    control->ensurePolished();
    QImage canvas(control->size(), QImage::Format_ARGB32);
    canvas.fill(Qt::red);
    // Empty flags leave out the window background and the children that `render` draws by default,
    // so only the control's own painting can cover the red.
    control->render(&canvas, QPoint(), QRegion(), QWidget::RenderFlags());
    const QPoint corners[] = {
        {0, 0}, {canvas.width() - 1, 0}, {0, canvas.height() - 1}, {canvas.width() - 1, canvas.height() - 1}};
    for (const QPoint &corner : corners) {
        if (canvas.pixel(corner) != QColor(Qt::red).rgb())
            return false;
    }
    return true;
}

QString referenceInTitle(const QWidget *window)
{
    // "X 1:2 — Y" gives "X 1:2"; a title without the spaced dash comes back whole.
    return window->windowTitle().section(QStringLiteral(" \u2014 "), 0, 0);
}

} // namespace testsupport
