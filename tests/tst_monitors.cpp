// Runs on two offscreen monitors side by side (tests/data/two-monitors.json):
// "left" at 0, 0, 1024 × 768 and "right" at 1024, 0, 1280 × 1024.

#include "about.h"
#include "help.h"
#include "windows.h"
#include "main.h"
#include "support.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>

class TestMonitors : public testsupport::WindowsTest {
    Q_OBJECT
private slots:
    void initTestCase();

    void showsOnTheActiveWindowsMonitor_data();
    void showsOnTheActiveWindowsMonitor();
};

void TestMonitors::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), qsizetype(2));
}

void TestMonitors::showsOnTheActiveWindowsMonitor_data()
{
    QTest::addColumn<bool>("about");
    QTest::addColumn<QPoint>("mainAt");
    QTest::addColumn<int>("expectedLeft"); // -1: centred over the main window

    // The main window's centre is on the right monitor in every row.
    QTest::newRow("About centred on the same monitor") << true << QPoint(1100, 100) << -1;
    QTest::newRow("Help centred on the same monitor, sticking out") << false << QPoint(1600, 100) << -1;
    // Centred, About's corner falls on the left monitor: shifted by 1024,
    // then kept inside the right monitor.
    QTest::newRow("About brought over from the left monitor") << true << QPoint(700, 100) << 2304 - 569;
}

void TestMonitors::showsOnTheActiveWindowsMonitor()
{
    QFETCH(bool, about);
    QFETCH(QPoint, mainAt);
    QFETCH(int, expectedLeft);
    QDialog *window = about ? static_cast<QDialog *>(Form2) : static_cast<QDialog *>(Form3);

    QVERIFY(testsupport::showMainWindow());
    Form1->move(mainAt);
    QTRY_COMPARE(Form1->screen()->name(), QStringLiteral("right"));
    const QRect main = Form1->geometry();
    const QPoint centred(main.left() + (main.width() - window->width()) / 2,
                         main.top() + (main.height() - window->height()) / 2);

    (about ? Form1->MenuItem3 : Form1->MenuItem2)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->geometry().topLeft(), QPoint(expectedLeft < 0 ? centred.x() : expectedLeft, centred.y()));
}

TEVORIN_TEST_MAIN(TestMonitors)
#include "tst_monitors.moc"
