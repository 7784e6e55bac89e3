/*
 * Checks where windows are placed, first as pure arithmetic and then on live windows. The
 * table-driven tests pass rectangles to the functions in platform and compare the results, so they
 * do not depend on the real desktop. The remaining tests trigger the main window's menu actions
 * and watch the two dialogs for position, activation, visibility and reuse. Small helpers turn a
 * row's window name into the matching dialog, action and OK button, so one test body serves both
 * dialogs.
 */
#include "about.h"
#include "help.h"
#include "windows.h"
#include "listbox.h"
#include "main.h"
#include "placement.h"
#include "support.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

// Computes the expected top-left independently of platform::centredOver. It works on geometry(),
// which leaves out the window frame, so results must be compared with geometry().topLeft() and not
// with pos().
QPoint centredOverMain(const QWidget *window)
{
    const QRect main = Form1->geometry();
    return {main.left() + (main.width() - window->width()) / 2, main.top() + (main.height() - window->height()) / 2};
}

// Any name other than "About" selects Form3, here and in the two helpers below, so a mistyped row
// name would quietly test Form3. The casts give both branches of the conditional one common type.
QDialog *windowNamed(const QString &name)
{
    return name == QLatin1String("About") ? static_cast<QDialog *>(Form2) : static_cast<QDialog *>(Form3);
}

QAction *commandFor(const QString &name)
{
    return name == QLatin1String("About") ? Form1->MenuItem3 : Form1->MenuItem2;
}

QPushButton *okButtonOf(const QString &name)
{
    return name == QLatin1String("About") ? Form2->Button1 : Form3->Button1;
}

} // namespace

// Qt Test runs each _data slot before the slot of the same name, then calls that slot once per
// row. The QFETCH names and types must match the columns declared there.
class TestPlacement : public testsupport::WindowsTest {
    Q_OBJECT
private slots:

    void centredOver_data();
    void centredOver();
    void onActiveMonitor_data();
    void onActiveMonitor();
    void onAPresentScreen_data();
    void onAPresentScreen();

    void showingTwiceKeepsOneWindowWhereItIs_data();
    void showingTwiceKeepsOneWindowWhereItIs();
    void closedWindowComesBackCentred_data();
    void closedWindowComesBackCentred();
    void aboutThenHelpShowsBothWithHelpInFront();
    void mainWindowStaysUsableWhileTheyAreOpen();
};

void TestPlacement::centredOver_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");

    // Half the spare space is added to the owner's corner: (774 - 569) / 2 = 102 gives x = 202,
    // and (674 - 300) / 2 = 187 gives y = 267.
    QTest::newRow("About over the main window") << QRect(100, 80, 774, 674) << QSize(569, 300) << QPoint(202, 267);
    QTest::newRow("odd differences round down") << QRect(0, 0, 775, 675) << QSize(568, 300) << QPoint(103, 187);
    // The spare space is negative here and the halves are cut toward zero: (400 - 793) / 2 = -196,
    // so x = 104. Rounding down would give 103.
    QTest::newRow("larger than the owner") << QRect(300, 200, 400, 300) << QSize(793, 681) << QPoint(104, 10);
    QTest::newRow("owner partly off the desktop") << QRect(-500, -20, 774, 674) << QSize(569, 300) << QPoint(-398, 167);
}

void TestPlacement::centredOver()
{
    QFETCH(QRect, owner);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    QCOMPARE(platform::centredOver(owner, size), expected);
}

void TestPlacement::onActiveMonitor_data()
{
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("monitorAtPoint");
    QTest::addColumn<QRect>("activeMonitor");
    QTest::addColumn<QRect>("activeWorkArea");
    QTest::addColumn<QPoint>("expected");

    const QRect left(0, 0, 1024, 768);
    const QRect right(1024, 0, 1280, 1024);
    const QRect rightWork(1024, 0, 1280, 984);
    QTest::newRow("on the active monitor: untouched, even when it sticks out")
        << QPoint(2000, 900) << QSize(569, 300) << right << right << rightWork << QPoint(2000, 900);
    // The point keeps its offset within its monitor: 100 from the left edge of one becomes 1024 +
    // 100 = 1124 on the other.
    QTest::newRow("other monitor: shifted by the offset")
        << QPoint(100, 100) << QSize(569, 300) << left << right << rightWork << QPoint(1124, 100);
    // The shift gives 802 + 1024 = 1826, but the work area ends at 2304, so the largest x that
    // fits a width of 569 is 1735.
    QTest::newRow("other monitor: shifted, then kept inside")
        << QPoint(802, 287) << QSize(569, 300) << left << right << rightWork << QPoint(1735, 287);
    QTest::newRow("monitor to the left of the active one")
        << QPoint(-100, 50) << QSize(569, 300) << QRect(-1280, 0, 1280, 1024) << QRect(0, 0, 1920, 1080)
        << QRect(0, 0, 1920, 1040) << QPoint(1180, 50);
    // A null rectangle stands for no monitor under the point. There is no offset to carry over, so
    // the point is only clamped: x to 1735, y from -50 to 0.
    QTest::newRow("no monitor under the point: kept inside")
        << QPoint(3000, -50) << QSize(569, 300) << QRect() << right << rightWork << QPoint(1735, 0);
    // The window cannot fit in 700 x 500. Aligning the right edge would put x at 1724 - 793 = 931,
    // so the left edge has to be applied last to give 1024.
    QTest::newRow("larger than the work area: left and top edges win")
        << QPoint(500, 500) << QSize(793, 681) << left << right << QRect(1024, 0, 700, 500) << QPoint(1024, 0);
}

void TestPlacement::onActiveMonitor()
{
    QFETCH(QPoint, topLeft);
    QFETCH(QSize, size);
    QFETCH(QRect, monitorAtPoint);
    QFETCH(QRect, activeMonitor);
    QFETCH(QRect, activeWorkArea);
    QFETCH(QPoint, expected);
    QCOMPARE(platform::onActiveMonitor(topLeft, size, monitorAtPoint, activeMonitor, activeWorkArea), expected);
}

void TestPlacement::onAPresentScreen_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QRect>("expected");

    // Two screens side by side, the left one primary; their work areas leave
    // out a panel at the bottom.
    QTest::newRow("on a screen: where it was") << QRect(100, 20, 900, 700) << QRect(100, 20, 900, 700);
    QTest::newRow("on the other screen: where it was") << QRect(1100, 50, 800, 600) << QRect(1100, 50, 800, 600);
    // The top edge runs from 800 to 1400 with its middle at 1100, past the boundary at 1024, so
    // the right screen is chosen and x moves to its left edge.
    QTest::newRow("across both screens, its top's middle on the right one")
        << QRect(800, 100, 600, 400) << QRect(1024, 100, 600, 400);
    // The bottom would be at 400 + 674 = 1074. With the work area ending at 728, y becomes 728 -
    // 674 = 54 and the size is kept.
    QTest::newRow("sticking out below the work area: moved up")
        << QRect(100, 400, 774, 674) << QRect(100, 54, 774, 674);
    QTest::newRow("larger than its screen's work area: shrunk") << QRect(0, 0, 1200, 900) << QRect(0, 0, 1024, 728);
    QTest::newRow("on a screen since removed: centred on the primary")
        << QRect(2500, 100, 774, 674) << QRect(125, 27, 774, 674);
    QTest::newRow("above every screen") << QRect(100, -800, 600, 400) << QRect(212, 164, 600, 400);
    // The size is cut to the work area before centring, which leaves no spare space and puts the
    // corner at 0, 0.
    QTest::newRow("removed, larger than the primary") << QRect(-2000, 0, 1920, 1080) << QRect(0, 0, 1024, 728);
}

void TestPlacement::onAPresentScreen()
{
    QFETCH(QRect, saved);
    QFETCH(QRect, expected);
    const QRect left(0, 0, 1024, 728);
    const QRect right(1024, 0, 1280, 984);
    QCOMPARE(platform::onAPresentScreen(saved, {left, right}, left), expected);
}

void TestPlacement::showingTwiceKeepsOneWindowWhereItIs_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("About") << "About";
    QTest::newRow("Help") << "Help";
}

void TestPlacement::showingTwiceKeepsOneWindowWhereItIs()
{
    QFETCH(QString, window);
    // Fetched before the main window is shown and used throughout, so the dialog must already
    // exist and stay the same object.
    QDialog *dialog = windowNamed(window);
    QVERIFY(testsupport::showMainWindow());
    Form1->move(120, 90);

    commandFor(window)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->geometry().topLeft(), centredOverMain(dialog));

    // The user moves it; the command again only brings it to the front.
    dialog->move(10, 20);
    // With the main window active first, the wait after the second trigger can only succeed if the
    // command really activates the dialog again.
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    commandFor(window)->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    QCOMPARE(dialog->pos(), QPoint(10, 20));
    // A second dialog created by the repeated command as a child of Form1 would raise this count.
    QCOMPARE(Form1->findChildren<QDialog *>().size(), qsizetype(2));
    QCOMPARE(windowNamed(window), dialog);
}

void TestPlacement::closedWindowComesBackCentred_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("withOk");
    QTest::newRow("About, OK") << "About" << true;
    QTest::newRow("About, close box") << "About" << false;
    QTest::newRow("Help, OK") << "Help" << true;
    QTest::newRow("Help, close box") << "Help" << false;
}

void TestPlacement::closedWindowComesBackCentred()
{
    QFETCH(QString, window);
    QFETCH(bool, withOk);
    QDialog *dialog = windowNamed(window);
    QVERIFY(testsupport::showMainWindow());

    commandFor(window)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Moved off centre before closing, so a dialog that merely reappeared at its last position
    // would fail the final comparison.
    dialog->move(dialog->x() + 150, dialog->y() - 60);
    if (withOk)
        QTest::mouseClick(okButtonOf(window), Qt::LeftButton);
    else
        dialog->windowHandle()->close();
    // Closing must only hide the dialog, since the same pointer is shown again below.
    QVERIFY(!dialog->isVisible());
    QVERIFY(Form1->isVisible());

    // Centred again, over wherever the main window now is.
    Form1->move(Form1->x() + 40, Form1->y() + 30);
    commandFor(window)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->geometry().topLeft(), centredOverMain(dialog));
}

void TestPlacement::aboutThenHelpShowsBothWithHelpInFront()
{
    QVERIFY(testsupport::showMainWindow());
    Form1->MenuItem3->trigger();
    // Waiting for the first dialog to become active before triggering the second keeps the two
    // activations in order.
    QTRY_COMPARE(QApplication::activeWindow(), Form2);
    Form1->MenuItem2->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), Form3);
    QVERIFY(Form2->isVisible());
    QVERIFY(Form3->isVisible());
    QVERIFY(Form1->isVisible());
}

void TestPlacement::mainWindowStaysUsableWhileTheyAreOpen()
{
    QVERIFY(testsupport::showMainWindow());
    Form1->MenuItem3->trigger();
    Form1->MenuItem2->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), Form3);
    // A modal dialog would block input to the main window, and the click below relies on that
    // input getting through.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    platform::ListBox *list = Form1->ListBox1;
    const QModelIndex word = list->model()->index(3, 0);
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself. The list needs at least four rows for index 3 to be valid.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(word).center());
    QCOMPARE(list->itemIndex(), 3);
    QVERIFY(!Form1->Memo1->toPlainText().isEmpty());
    QVERIFY(Form2->isVisible() && Form3->isVisible());
}

// The moc output has to be included after this because the Q_OBJECT class is defined in a source
// file, not in a header.
TEVORIN_TEST_MAIN(TestPlacement)
#include "tst_placement.moc"
