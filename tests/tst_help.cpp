/*
 * Checks the help window Form3 against fixed numbers and texts: its size, its controls, its
 * picture and where the keyboard focus goes. The window is opened through Form1->MenuItem2, as a
 * user would open it, and closed by clicking Button1. Both forms are shared by all the tests and
 * are used as found, so they must exist before a test runs. Functions ending in _data supply the
 * rows for the test of the same name, which looks the control up by its object name.
 */
#include "help.h"
#include "controlfont.h"
#include "windows.h"
#include "main.h"
#include "support.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestHelp : public testsupport::WindowsTest {
    Q_OBJECT
private slots:

    void windowAsDescribed();
    void cannotBeResized();
    void controlsAsDescribed_data();
    void controlsAsDescribed();
    void titleIsTwoCentredLines();
    void staticTextsAreCentredTransparentAndNoTabStops_data();
    void staticTextsAreCentredTransparentAndNoTabStops();
    void imageDrawsThePictureAtItsNaturalSizeFromTheTopLeft();
    void okHasTheFocusWheneverTheWindowIsShown();
};

void TestHelp::windowAsDescribed()
{
    // Comparing UTF-8 bytes checks the exact code points of the Khmer part. The next check ties
    // the title to the menu item's text, so changing either one alone fails.
    QCOMPARE(Form3->windowTitle().toUtf8(), QByteArray("Help | ជំនួយ"));
    QCOMPARE(Form3->windowTitle(), Form1->MenuItem2->text());
    QCOMPARE(Form3->size(), QSize(793, 681));
    QVERIFY(testsupport::isModelessWithCloseBoxOnly(Form3));
    QCOMPARE(Form3->Button1->text(), QStringLiteral("OK"));
    QCOMPARE(Form3->Button1->font(), QApplication::font(Form3->Button1));
}

void TestHelp::cannotBeResized()
{
    // Equal minimum and maximum sizes fix the window's size. The loop below then tries it on the
    // shown window with a size larger both ways, one smaller both ways and one that is only
    // taller.
    QCOMPARE(Form3->minimumSize(), QSize(793, 681));
    QCOMPARE(Form3->maximumSize(), QSize(793, 681));
    Form1->MenuItem2->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    for (const QSize &asked : {QSize(900, 900), QSize(400, 300), QSize(793, 700)}) {
        Form3->resize(asked);
        QCOMPARE(Form3->size(), QSize(793, 681));
    }
}

void TestHelp::controlsAsDescribed_data()
{
    // The names are the object names that findChild looks for, so renaming a control breaks its
    // row. The geometry is relative to Form3.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("face"); // empty: the platform's default face
    QTest::addColumn<int>("height");   // 0: the platform's default size
    QTest::addColumn<bool>("bold");

    QTest::newRow("StaticText2") << "StaticText2" << QRect(308, 48, 137, 26) << QByteArray("ជំនួយ") << "Hanuman" << -16
                                 << true;
    QTest::newRow("StaticText1") << "StaticText1" << QRect(256, 16, 240, 25) << QByteArray("Help") << "" << -16 << true;
    QTest::newRow("Button1") << "Button1" << QRect(672, 632, 107, 33) << QByteArray("OK") << "" << 0 << false;
}

void TestHelp::controlsAsDescribed()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QByteArray, text);
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(bool, bold);

    QWidget *control = Form3->findChild<QWidget *>(name);
    QVERIFY(control);
    // findChild also searches nested widgets, so the direct parent is checked first; the geometry
    // below would otherwise be relative to some other widget.
    QCOMPARE(control->parentWidget(), Form3);
    QCOMPARE(control->geometry(), geometry);
    // Reading "text" as a property lets one test serve both the labels and the button, which share
    // no base class with a text() method.
    QCOMPARE(control->property("text").toString().toUtf8(), text);
    const QFont standard = QApplication::font(control);
    QCOMPARE(control->font().family(), face.isEmpty() ? standard.family() : face);
    QCOMPARE(control->font().bold(), bold);
    // Negative heights are sizes in pixels: -16 must give a font with pixelSize 16. A height of 0
    // makes no claim about pixels, so the button's row skips the last check.
    QCOMPARE(platform::fontSizeOf(control).height(), height);
    if (height < 0)
        QCOMPARE(control->font().pixelSize(), -height);
}

void TestHelp::titleIsTwoCentredLines()
{
    const QRect help = Form3->StaticText1->geometry();
    const QRect khmer = Form3->StaticText2->geometry();
    // bottom() is the last row inside the rectangle: 16 + 25 - 1 = 40, which is above the second
    // line's top at 48.
    QVERIFY(help.bottom() < khmer.top());
    // The half pixel of tolerance is needed for odd widths. StaticText1 has its centre at 256 +
    // 120 = 376, but StaticText2, 137 wide, has it at 308 + 68.5 = 376.5.
    QVERIFY(qAbs(help.left() + help.width() / 2.0 - 376) <= 0.5);
    QVERIFY(qAbs(khmer.left() + khmer.width() / 2.0 - 376) <= 0.5);
    // The five UTF-16 units are three letters and two combining marks, so a lost mark shows here.
    QCOMPARE(Form3->StaticText2->text().size(), 5);
}

void TestHelp::staticTextsAreCentredTransparentAndNoTabStops_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("StaticText1") << "StaticText1";
    QTest::newRow("StaticText2") << "StaticText2";
}

void TestHelp::staticTextsAreCentredTransparentAndNoTabStops()
{
    QFETCH(QString, name);
    auto *label = Form3->findChild<QLabel *>(name);
    QVERIFY(label);
    QVERIFY(label->alignment().testFlag(Qt::AlignHCenter));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(testsupport::isTransparent(label));
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void TestHelp::imageDrawsThePictureAtItsNaturalSizeFromTheTopLeft()
{
    // Both images use Format_RGB32, so pixel() gives values that can be compared directly, without
    // differences in alpha.
    const QImage picture = QImage(QStringLiteral(":/pictures/help.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(746, 515));
    QLabel *image = Form3->Image1;
    QCOMPARE(image->geometry(), QRect(24, 88, 754, 522));
    // Scaled contents would stretch the 746 x 515 picture over the 754 x 522 label and move the
    // sampled pixels.
    QVERIFY(!image->hasScaledContents());
    QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);

    QImage drawn(image->size(), QImage::Format_RGB32);
    drawn.fill(Qt::green);
    // Passing empty render flags leaves out the window background, so the green fill survives
    // wherever the label paints nothing. The points below rely on this: (745, 514) is the
    // picture's last pixel, while x = 746 and y = 515 are the first column and row beyond it.
    image->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
    for (const QPoint &at : {QPoint(0, 0), QPoint(745, 514), QPoint(390, 75), QPoint(100, 300)})
        QCOMPARE(drawn.pixel(at), picture.pixel(at));
    // The strips of 8 pixels at the right and 7 at the bottom stay empty.
    for (const QPoint &at : {QPoint(746, 0), QPoint(753, 521), QPoint(0, 515), QPoint(400, 521)})
        QCOMPARE(drawn.pixel(at), QColor(Qt::green).rgb());
}

void TestHelp::okHasTheFocusWheneverTheWindowIsShown()
{
    // Button1 must be the only child that accepts focus, so no other control can take it when the
    // window opens.
    QList<QWidget *> focusable;
    for (QWidget *child : Form3->findChildren<QWidget *>()) {
        if (child->focusPolicy() != Qt::NoFocus)
            focusable << child;
    }
    QCOMPARE(focusable, QList<QWidget *>{Form3->Button1});

    QVERIFY(testsupport::showMainWindow());
    // The second showing matters most: by then the button has lost the focus, so it can only have
    // it again if showing the window gives it back.
    for (int showing = 0; showing < 2; ++showing) {
        Form1->MenuItem2->trigger();
        // Activation comes from the window system after a delay, so it is waited for before the
        // focus is read.
        QTRY_COMPARE(QApplication::activeWindow(), Form3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form3->Button1));
        // The focus leaves it before it is hidden and goes to the main window.
        Form3->Button1->clearFocus();
        QTest::mouseClick(Form3->Button1, Qt::LeftButton);
        QVERIFY(!Form3->isVisible());
        Form1->activateWindow();
        Form1->Edit1->setFocus();
        // Waiting until Form1 is active makes the next round start from another window, so its
        // wait for Form3 cannot succeed on the old state.
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
    }
}

TEVORIN_TEST_MAIN(TestHelp)
#include "tst_help.moc"
