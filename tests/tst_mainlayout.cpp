/*
 * Checks the main window, Form1, from outside: where its controls lie, how it answers resizing,
 * splitter drags and Tab, and what its hints, menus, fonts and pictures hold. Qt Test runs every
 * test between init(), which builds and shows new windows, and cleanup(), which destroys them, so
 * a size, font or text changed by one test does not reach the next. A test with a _data twin runs
 * once for each row of that table. Input goes in as synthesized mouse and key events, and results
 * that may arrive late are polled with the QTRY macros. The expected pixel numbers build on a
 * start size of 774 × 651 and a screen of 96 pixels per inch.
 */
#include "application.h"
#include "constants.h"
#include "controlfont.h"
#include "listbox.h"
#include "main.h"
#include "resourcestore.h"
#include "support.h"
#include "windows.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAction>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

#include <vector>

using tevorin::FontSize;

// Lets QTest::addColumn and QFETCH carry the click lists of textSizeButtons. The macro specializes
// a Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

const QByteArray kZeroWidthSpace = "\xE2\x80\x8B";

// Builds the expected bytes of a hint: the English, CR LF, then the Khmer words with a zero-width
// space between neighbours and none at either end. Six words thus give five separators.
QByteArray hint(const QByteArray &english, const QByteArrayList &khmerWords)
{
    return english + "\r\n" + khmerWords.join(kZeroWidthSpace);
}

// Position and size inside the parent's client area.
QRect placed(const QWidget *control)
{
    return control->geometry();
}

// The area below the menu bar. Its own y is therefore the menu bar's height, while the controls'
// positions inside it start at 0.
QWidget *client()
{
    return Form1->centralWidget();
}

// Resizes the window so that its client area below the menu bar gets `size`,
// or as near to it as the window allows.
void resizeClient(const QSize &size)
{
    // QWidget::resize() sets the size of the menu bar and the client area together, without the
    // window frame, so the menu bar's height is added to get the wanted client height.
    Form1->resize(size.width(), size.height() + Form1->MainMenu1->height());
    QCoreApplication::processEvents();
}

void clickTimes(QPushButton *button, int times)
{
    // Press and release are delivered before mouseClick() returns, so the clicks are handled one
    // after another. A count of 0 does nothing.
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Qt Test finds the tests through the private slots. The names init and cleanup are special to it:
// they run around each test function, and around each row of a data-driven one.
class TestMainLayout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowAsDescribed();
    void layoutFollowsTheWindow_data();
    void layoutFollowsTheWindow();
    void splitterDragKeepsTheListAtLeast190();
    void centredOnTheScreenWhenShown();
    void tabGoesRoundTheFiveControls();
    void hintsAreTheDescribedBytes_data();
    void hintsAreTheDescribedBytes();
    void hintShowsAsTwoLines();
    void controlsWithoutHints();
    void helpMenuHasItsCommands();
    void fileMenuOpensTexts();
    void fontsAtStart();
    void textSizeButtons_data();
    void textSizeButtons();
    void listRowsFollowTheFont();
    void textSizeLeavesSelectionItemsAndTextAlone();
    void verseIsReadOnlyAndWraps();
    void buttonsShowTheirPictures();

private:
    // Owns the windows of the running test. Form1 is used only between the creation in init() and
    // the reset in cleanup().
    std::unique_ptr<testsupport::Windows> m_windows;
};

void TestMainLayout::init()
{
    m_windows = std::make_unique<testsupport::Windows>();
    Form1->show();
    // Waiting for the active window, not just a visible one, matters to the keyboard tests:
    // QApplication::focusWidget() is null while no window of the program is active.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestMainLayout::cleanup()
{
    // Runs after a failed test as well, since a failing QCOMPARE or QVERIFY merely returns from
    // the test function.
    m_windows.reset();
}

void TestMainLayout::windowAsDescribed()
{
    QCOMPARE(Form1->windowTitle(), QString::fromUtf8(tevorin::kMainWindowTitle));
    QCOMPARE(client()->size(), QSize(774, 651));
    // QRect::bottom() is top + height - 1, the last row inside the menu bar, so the client area
    // begins one pixel further down, with no gap or overlap.
    QCOMPARE(client()->y(), Form1->MainMenu1->geometry().bottom() + 1);
    // Sizeable, with the window system's usual title bar and boxes.
    QCOMPARE(Form1->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(!Form1->windowFlags().testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!Form1->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));

    QCOMPARE(Form1->Splitter1->widget(0), Form1->ListBox1);
    QCOMPARE(Form1->Splitter1->widget(1), Form1->Panel1);
    QCOMPARE(Form1->Panel2->parentWidget(), Form1->Panel1);
    QCOMPARE(Form1->Memo1->parentWidget(), Form1->Panel1);
    // The casts give the braced list one element type; pointers to different widget classes would
    // not deduce to a common one.
    for (QWidget *control : {static_cast<QWidget *>(Form1->Edit1), static_cast<QWidget *>(Form1->BitBtn1),
                             static_cast<QWidget *>(Form1->BitBtn2)})
        QCOMPARE(control->parentWidget(), Form1->Panel2);
}

// Each row asks for a client size and names the width that should result. The two differ only
// where the request is below the minimum: 60 becomes 190 + 5 + 87 = 282. The height is expected as
// requested in every row.
void TestMainLayout::layoutFollowsTheWindow_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<int>("clientWidth");
    QTest::newRow("as described") << QSize(774, 651) << 774;
    QTest::newRow("wider and taller") << QSize(1100, 760) << 1100;
    QTest::newRow("narrower") << QSize(400, 500) << 400;
    // The buttons' row is as narrow as the window can go: the list, the
    // splitter, and the gap and buttons at the right.
    QTest::newRow("very narrow") << QSize(60, 651) << 190 + 5 + 87;
}

void TestMainLayout::layoutFollowsTheWindow()
{
    QFETCH(QSize, requested);
    QFETCH(int, clientWidth);

    resizeClient(requested);
    // The resize may reach the layout late and the window may refuse part of it, so the size is
    // polled first; the rectangles below are worked out from the size expected here.
    QTRY_COMPARE(client()->size(), QSize(clientWidth, requested.height()));
    // 195 is the list's 190 pixels plus the splitter handle's 5. At a client width of 774 the
    // panel gets 579.
    const int panelWidth = clientWidth - 195;
    const int height = requested.height();

    QCOMPARE(placed(Form1->Splitter1), QRect(0, 0, clientWidth, height));
    QCOMPARE(placed(Form1->ListBox1), QRect(0, 0, 190, height));
    QCOMPARE(placed(Form1->Splitter1->handle(1)), QRect(190, 0, 5, height));
    QCOMPARE(placed(Form1->Panel1), QRect(195, 0, panelWidth, height));
    QCOMPARE(placed(Form1->Panel2), QRect(0, 0, panelWidth, 43));
    // The 87 pixels kept free at the right are a gap of 3, a button of 40, a gap of 2, the second
    // button of 40 and a margin of 2. With a panel of 579 the edit is 492 wide and the buttons
    // start at 495 and 537; with the narrowest panel, 87, the edit's width is 0 and the buttons
    // start at 3 and 45.
    QCOMPARE(placed(Form1->Edit1), QRect(0, 0, qMax(0, panelWidth - 87), 40));
    QCOMPARE(placed(Form1->BitBtn1), QRect(panelWidth - 44 - 40, 0, 40, 40));
    QCOMPARE(placed(Form1->BitBtn2), QRect(panelWidth - 2 - 40, 0, 40, 40));
    QCOMPARE(placed(Form1->Memo1), QRect(0, 43, panelWidth, height - 43));
}

// Drags the handle past the minimum, then outwards, then past the minimum again. The drags build
// on one another: each starts from where the last one left the handle.
void TestMainLayout::splitterDragKeepsTheListAtLeast190()
{
    QWidget *handle = Form1->Splitter1->handle(1);
    const QPoint grip = handle->rect().center();
    // The mouse goes to points fixed in the splitter, wherever the handle has
    // moved to by then.
    const auto drag = [&](int dx) {
        const QPoint start = handle->mapTo(Form1->Splitter1, grip);
        // Mouse events take coordinates local to the handle, which itself moves during the drag.
        // Converting anew for every event keeps the target fixed: in a drag of 100, once the
        // handle has followed the first 50 pixels, the end point is only 50 from the grip in local
        // terms.
        const auto at = [&](int x) { return handle->mapFrom(Form1->Splitter1, start + QPoint(x, 0)); };
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        // The halfway move comes before the final one, so the handle is dragged in two steps, as a
        // real mouse would pass through points between.
        QTest::mouseMove(handle, at(dx / 2));
        QTest::mouseMove(handle, at(dx));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at(dx));
    };

    drag(-120);
    QCOMPARE(Form1->ListBox1->width(), 190);
    QCOMPARE(Form1->Panel1->x(), 195);

    drag(100);
    QCOMPARE(Form1->ListBox1->width(), 290);
    QCOMPARE(placed(Form1->Panel1), QRect(295, 0, 774 - 295, 651));
    // The button ends 2 pixels before the panel's edge, and QRect::right() is the last pixel
    // inside, one less than left + width; together that makes width - 3.
    QCOMPARE(Form1->BitBtn2->geometry().right(), Form1->Panel2->width() - 3);

    // The list keeps the width it was given when the window is resized.
    resizeClient(QSize(1000, 651));
    QTRY_COMPARE(client()->width(), 1000);
    QCOMPARE(Form1->ListBox1->width(), 290);

    // From 290 this asks for a width of -10; the list must stop at 190 and not collapse.
    drag(-300);
    QCOMPARE(Form1->ListBox1->width(), 190);
}

void TestMainLayout::centredOnTheScreenWhenShown()
{
    // availableGeometry() leaves out what the desktop reserves, such as a task bar, so the window
    // is centred in the space that is left. The integer divisions round an odd pixel, and the
    // window has to round the same way.
    const QRect screen = Form1->screen()->availableGeometry();
    const QRect window = Form1->geometry();
    QCOMPARE(window.left(), screen.left() + (screen.width() - window.width()) / 2);
    QCOMPARE(window.top(), screen.top() + (screen.height() - window.height()) / 2);

    // Every time it is shown.
    Form1->hide();
    // Moved to the corner while hidden, so that a window which merely kept its last position would
    // fail the comparison below.
    Form1->move(screen.topLeft());
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QCOMPARE(Form1->geometry(), window);
}

// Goes once round with Tab and once back with Shift+Tab, checking the focus after every key. The
// list must have the focus at the start.
void TestMainLayout::tabGoesRoundTheFiveControls()
{
    const std::vector<QWidget *> order = {Form1->ListBox1, Form1->Edit1, Form1->BitBtn1, Form1->BitBtn2, Form1->Memo1};
    QCOMPARE(QApplication::focusWidget(), order[0]);
    // Counts one past the last index so that the fifth Tab is checked too: 5 % 5 is 0, back at the
    // list.
    for (std::size_t i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i % order.size()]);
    }
    // Starts at the list again, so the first Backtab must wrap to the memo, order[4]. The index is
    // unsigned, hence the test for i > 0 and the use of i - 1.
    for (std::size_t i = order.size(); i > 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), order[i - 1]);
    }
    QCOMPARE(Form1->Splitter1->focusPolicy(), Qt::NoFocus);
    QCOMPARE(Form1->Splitter1->handle(1)->focusPolicy(), Qt::NoFocus);
}

// The control is given by object name, not by pointer, since the windows are built anew for each
// row and the test looks the control up in the current Form1.
void TestMainLayout::hintsAreTheDescribedBytes_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ListBox1") << "ListBox1" << hint("Choose Words Here", {"ជ្រើស", "រើស", "ពាក្យ", "នៅ", "ទី", "នេះ"});
    QTest::newRow("Edit1") << "Edit1" << hint("Search Here", {"ស្វែង", "រក", "ពាក្យ", "នៅ", "ទី", "នេះ"});
    QTest::newRow("BitBtn1") << "BitBtn1" << hint("Make Font Larger", {"ធ្វើ", "ឲ្យ", "ពុម្ព", "អក្សរ", "ធំ", "ជាង"});
    QTest::newRow("BitBtn2") << "BitBtn2" << hint("Make Font Smaller", {"ធ្វើ", "ឲ្យ", "ពុម្ព", "អក្សរ", "តូច", "ជាង"});
}

// Compares UTF-8 bytes rather than displayed text, so a lost CR or a missing zero-width space,
// both invisible on screen, makes the test fail.
void TestMainLayout::hintsAreTheDescribedBytes()
{
    QFETCH(QString, control);
    QFETCH(QByteArray, bytes);
    auto *widget = Form1->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(widget->toolTip().toUtf8(), bytes);
    // What a screen reader is given.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Description).toUtf8(), bytes);
}

void TestMainLayout::hintShowsAsTwoLines()
{
    QWidget *button = Form1->BitBtn1;
    // Sent directly to the button, so the test does not depend on the delay before a hovering
    // mouse brings up a tip.
    QHelpEvent event(QEvent::ToolTip, button->rect().center(), button->mapToGlobal(button->rect().center()));
    QCoreApplication::sendEvent(button, &event);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), button->toolTip());

    QLabel *tip = nullptr;
    // QToolTip gives no access to its window. Qt's label for it is a private class, so it is found
    // among the top-level widgets by class name.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible())
            tip = qobject_cast<QLabel *>(window);
    QVERIFY(tip);
    // CR LF is one line break: no stray glyph, no empty line between.
    QLabel twoLines(QString(button->toolTip()).remove(QLatin1Char('\r')));
    twoLines.setFont(tip->font());
    twoLines.setContentsMargins(tip->contentsMargins());
    twoLines.setMargin(tip->margin());
    twoLines.setIndent(tip->indent());
    // The reference label has the same text without the CR and the same font, margins and indent.
    // A drawn CR or an extra line would make the real tip wider or taller than it.
    QCOMPARE(tip->sizeHint(), twoLines.sizeHint());
    QToolTip::hideText();
}

void TestMainLayout::controlsWithoutHints()
{
    for (QWidget *widget : {static_cast<QWidget *>(Form1), static_cast<QWidget *>(Form1->Memo1),
                            static_cast<QWidget *>(Form1->Panel1), static_cast<QWidget *>(Form1->Panel2),
                            static_cast<QWidget *>(Form1->Splitter1), static_cast<QWidget *>(Form1->MainMenu1)})
        QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
}

void TestMainLayout::helpMenuHasItsCommands()
{
    // The caption is shared by the menu and by its item MenuItem2; both are compared as UTF-8
    // bytes.
    const QByteArray helpCaption = "Help | \xE1\x9E\x87\xE1\x9F\x86\xE1\x9E\x93\xE1\x9E\xBD\xE1\x9E\x99";
    QCOMPARE(Form1->menuBar(), Form1->MainMenu1);
    // The File menu stands before it, for opening a reader's own text, and
    // the Search menu, for searching its verses and reading them.
    QCOMPARE(Form1->MainMenu1->actions(),
             (QList<QAction *>{Form1->FileMenu->menuAction(), Form1->SearchMenu->menuAction(),
                               Form1->MenuItem1->menuAction()}));
    QCOMPARE(Form1->SearchMenu->title(), QString::fromUtf8("Search | ស្វែងរក"));
    QCOMPARE(Form1->SearchMenu->actions(), (QList<QAction *>{Form1->SearchVersesAction, Form1->GoToVerseAction}));
    QCOMPARE(Form1->MenuItem1->title().toUtf8(), helpCaption);
    // The User Guide stands before them (tst_userguide).
    QCOMPARE(Form1->MenuItem1->actions(),
             (QList<QAction *>{Form1->UserGuideAction, Form1->MenuItem2, Form1->MenuItem3}));
    QCOMPARE(Form1->MenuItem2->text().toUtf8(), helpCaption);
    QCOMPARE(Form1->MenuItem3->text(), QStringLiteral("About Tevorin"));
    for (QAction *action : {Form1->MenuItem1->menuAction(), Form1->MenuItem2, Form1->MenuItem3}) {
        QVERIFY(!action->isSeparator());
        QVERIFY(action->shortcuts().isEmpty());
        QVERIFY(!action->text().contains(QLatin1Char('&')));
        QVERIFY(action->isEnabled() && action->isVisible());
    }
}

void TestMainLayout::fileMenuOpensTexts()
{
    QCOMPARE(Form1->FileMenu->title(), QStringLiteral("File | \u17AF\u1780\u179F\u17B6\u179A"));
    const QList<QAction *> items = Form1->FileMenu->actions();
    // The count comes first because at() requires a valid index, and a failed QCOMPARE leaves the
    // function before any is used. The fixed positions hold while no kept text is listed; such
    // items would shift those after BuiltInAction.
    QCOMPARE(items.size(), 7);
    QCOMPARE(items.at(0), Form1->OpenTextAction);
    QVERIFY(items.at(1)->isSeparator());
    // The kept texts' items come after the built-in concordance's.
    QCOMPARE(items.at(2), Form1->BuiltInAction);
    QVERIFY(items.at(3)->isSeparator());
    QCOMPARE(items.at(4), Form1->RemoveTextAction);
    QVERIFY(items.at(5)->isSeparator());
    QCOMPARE(items.at(6), Form1->QuitAction);
    QCOMPARE(Form1->OpenTextAction->text(), QStringLiteral("Open Bible Text\u2026"));
    // Named for what is built in (tst_samplenotice).
    QVERIFY(Form1->BuiltInAction->text().startsWith(QStringLiteral("Built-in ")));
    QCOMPARE(Form1->RemoveTextAction->text(), QStringLiteral("Remove Shown Text\u2026"));
    QCOMPARE(Form1->QuitAction->text(), QStringLiteral("Quit"));
    // The expected shortcuts are asked of Qt, as they differ between platforms; the list for Quit
    // may be empty on some.
    QCOMPARE(Form1->OpenTextAction->shortcuts(), QKeySequence::keyBindings(QKeySequence::Open));
    QCOMPARE(Form1->QuitAction->shortcuts(), QKeySequence::keyBindings(QKeySequence::Quit));
    QVERIFY(Form1->BuiltInAction->shortcuts().isEmpty());
    QVERIFY(Form1->RemoveTextAction->shortcuts().isEmpty());
    // The built-in concordance is shown; without a library nothing else can be.
    QVERIFY(Form1->BuiltInAction->isCheckable() && Form1->BuiltInAction->isChecked());
    for (QAction *action : {Form1->OpenTextAction, Form1->BuiltInAction, Form1->RemoveTextAction})
        QVERIFY(!action->isEnabled());
}

void TestMainLayout::fontsAtStart()
{
    // The pixel heights below hold at this resolution only, so another one is reported here first.
    QCOMPARE(platform::screenPpi(Form1), 96);
    // The heights are negative pixel sizes, and they agree with points × 96 / 72, rounded: 11
    // points give 14.67, so -15, and 16 points give 21.33, so -21.
    const struct {
        QWidget *control;
        int height;
        int size;
    } described[] = {{Form1->ListBox1, -15, 11}, {Form1->Edit1, -21, 16}, {Form1->Memo1, -15, 11}};
    for (const auto &expected : described) {
        QCOMPARE(platform::fontSizeOf(expected.control), FontSize(96, expected.height));
        QCOMPARE(platform::fontSizeOf(expected.control).size(), expected.size);
        QCOMPARE(expected.control->font().pixelSize(), -expected.height);
        QCOMPARE(QFontInfo(expected.control->font()).family(), QStringLiteral("Hanuman"));
        QVERIFY(!expected.control->font().bold() && !expected.control->font().italic());
    }
    for (QWidget *other :
         {static_cast<QWidget *>(Form1), static_cast<QWidget *>(Form1->BitBtn1), static_cast<QWidget *>(Form1->BitBtn2),
          static_cast<QWidget *>(Form1->Panel1), static_cast<QWidget *>(Form1->Panel2),
          static_cast<QWidget *>(Form1->Splitter1), static_cast<QWidget *>(Form1->MainMenu1)}) {
        // Height 0 goes with a control that has no font size of its own and keeps the
        // application's font for its class.
        QCOMPARE(platform::fontSizeOf(other).height(), 0);
        QCOMPARE(other->font(), QApplication::font(other));
    }
}

// Clicks on the real buttons: +n is n clicks of BitBtn1, -n n of BitBtn2.
void TestMainLayout::textSizeButtons_data()
{
    // The clicks start from 11 points, and heights follow points × 96 / 72: 13 points give 17.33,
    // so -17. Ten clicks down reach 1 point and further ones are ignored, not saved up: 12 down
    // and 1 up end at 2 points, where plain adding would give 0.
    QTest::addColumn<std::vector<int>>("clicks");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("height");
    QTest::newRow("larger") << std::vector<int>{+1} << 12 << -16;
    QTest::newRow("larger twice") << std::vector<int>{+2} << 13 << -17;
    QTest::newRow("smaller") << std::vector<int>{-1} << 10 << -13;
    QTest::newRow("larger then smaller") << std::vector<int>{+1, -1} << 11 << -15;
    QTest::newRow("down to 1 point") << std::vector<int>{-10} << 1 << -1;
    QTest::newRow("smaller stops at 1 point") << std::vector<int>{-11} << 1 << -1;
    QTest::newRow("many smaller") << std::vector<int>{-16} << 1 << -1;
    QTest::newRow("up again from 1 point") << std::vector<int>{-12, +1} << 2 << -3;
    QTest::newRow("no upper bound") << std::vector<int>{+40} << 51 << -68;
}

void TestMainLayout::textSizeButtons()
{
    QFETCH(std::vector<int>, clicks);
    QFETCH(int, size);
    QFETCH(int, height);

    for (int n : clicks)
        clickTimes(n > 0 ? Form1->BitBtn1 : Form1->BitBtn2, qAbs(n));

    for (QWidget *control : {static_cast<QWidget *>(Form1->ListBox1), static_cast<QWidget *>(Form1->Memo1)}) {
        QCOMPARE(platform::fontSizeOf(control).size(), size);
        QCOMPARE(platform::fontSizeOf(control).height(), height);
        QCOMPARE(control->font().pixelSize(), -height);
        QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Hanuman"));
    }
    // The search box keeps its 16 points whatever the buttons do; they change just the list and
    // the memo.
    QCOMPARE(platform::fontSizeOf(Form1->Edit1), FontSize(96, -21));
    QCOMPARE(Form1->Edit1->font().pixelSize(), 21);
    QCOMPARE(Form1->BitBtn1->font(), QApplication::font(Form1->BitBtn1));
}

// Measures a row as the distance between the tops of the first two, so any spacing between rows
// counts. The list needs at least two words for this.
void TestMainLayout::listRowsFollowTheFont()
{
    platform::ListBox *list = Form1->ListBox1;
    const QModelIndex first = list->model()->index(0, 0);
    const QModelIndex second = list->model()->index(1, 0);
    const auto rowHeight = [&] { return list->visualRect(second).top() - list->visualRect(first).top(); };
    const int atStart = rowHeight();
    QCOMPARE(atStart, QFontMetrics(list->font()).height());

    clickTimes(Form1->BitBtn1, 3);
    // Polled because the list may lay out its rows again some time after the font has changed. The
    // expected height is that of the new font, now at 14 points.
    QTRY_COMPARE(rowHeight(), QFontMetrics(list->font()).height());
    QVERIFY(rowHeight() > atStart);
}

void TestMainLayout::textSizeLeavesSelectionItemsAndTextAlone()
{
    platform::ListBox *list = Form1->ListBox1;
    const QModelIndex word = list->model()->index(3, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(word).center());
    QCOMPARE(list->itemIndex(), 3);
    const std::string selected = list->selectedText();
    const QString verses = QStringLiteral("ក — ២\nលោក\t១\t:\t១\tក. ១.");
    // Set after the click on the word, so it replaces whatever the choice put into the pane. The
    // dash, tabs and line break would show up a text that was rebuilt differently.
    Form1->Memo1->setPlainText(verses);
    const std::size_t count = list->items().count();

    // One larger and two smaller, 11 to 12 to 11 to 10 points, so the comparisons run at a size
    // other than the first.
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
    QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);

    QCOMPARE(list->itemIndex(), 3);
    QCOMPARE(list->selectedText(), selected);
    QCOMPARE(list->items().count(), count);
    QCOMPARE(Form1->Memo1->toPlainText(), verses);
    QVERIFY(Form1->Edit1->text().isEmpty());
}

void TestMainLayout::verseIsReadOnlyAndWraps()
{
    QPlainTextEdit *memo = Form1->Memo1;
    QVERIFY(memo->isReadOnly());
    QVERIFY(memo->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    QVERIFY(memo->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // A new QPlainTextEdit supplies Qt's default tab distance to compare with, so no pixel number
    // is needed.
    QCOMPARE(memo->tabStopDistance(), QPlainTextEdit().tabStopDistance());

    // Typing changes nothing.
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("abc"));
    QCOMPARE(memo->toPlainText(), QString());

    // A line far wider than the pane wraps instead of scrolling sideways,
    // and the vertical scroll bar comes only with more text than fits.
    memo->setPlainText(QString(400, QLatin1Char('x')).replace(QLatin1String("xxxxx"), QLatin1String("xxxx ")));
    // The layout of a QPlainTextEdit measures the document's height in lines, not pixels, so a
    // height above 1 means that this single paragraph has wrapped. Its 400 characters are 80
    // groups of four letters and a space, which leaves room for breaks between words.
    QTRY_VERIFY(memo->document()->documentLayout()->documentSize().height() > 1);
    QVERIFY(!memo->horizontalScrollBar()->isVisible());
    QVERIFY(memo->document()->firstBlock().layout()->lineCount() > 2);
    QVERIFY(!memo->verticalScrollBar()->isVisible());
    QStringList many;
    // At the start size the pane is 651 - 43 = 608 pixels high, too little for 200 lines of
    // 11-point text.
    for (int i = 0; i < 200; ++i)
        many << QString::number(i);
    memo->setPlainText(many.join(QLatin1Char('\n')));
    QTRY_VERIFY(memo->verticalScrollBar()->isVisible());
}

void TestMainLayout::buttonsShowTheirPictures()
{
    const struct {
        QPushButton *button;
        const char *picture;
    } buttons[] = {{Form1->BitBtn1, ":/pictures/larger.png"}, {Form1->BitBtn2, ":/pictures/smaller.png"}};
    for (const auto &expected : buttons) {
        const QImage picture(QString::fromLatin1(expected.picture));
        QVERIFY(!picture.isNull());
        QVERIFY(expected.button->text().isEmpty());
        QCOMPARE(expected.button->iconSize(), QSize(40, 40));
        const QImage shown = expected.button->icon().pixmap(QSize(40, 40)).toImage();
        // Both images are converted to one pixel format first, so a difference in storage alone
        // does not count, while a picture scaled or altered on its way into the icon does.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), picture.convertToFormat(QImage::Format_ARGB32));
    }
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output must be included here,
// after the definition.
TEVORIN_TEST_MAIN(TestMainLayout)
#include "tst_mainlayout.moc"
