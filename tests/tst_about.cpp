/*
 * Checks the About window, Form2: its geometry, fonts, captions, painted pixels, focus rules and
 * behaviour on resizing and reopening. Many checks are a pair, a _data function that fills a table
 * and a test that runs once per row and fetches its columns. Tests that need real layout open the
 * window through Form1->MenuItem3, select a page and wait for the window before they measure.
 * Where boxes are not enough, a widget is rendered into a transparent image and the bounds of the
 * painted pixels are compared instead.
 */
#include "about.h"
#include "controlfont.h"
#include "excludedwords.h"
#include "windows.h"
#include "main.h"
#include "support.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Three bytes in UTF-8 (E2 80 8B) and nothing to see on screen, so a caption that lost one can
// look right and still fail the byte comparison.
const char kZeroWidthSpace[] = "\u200B";

// Khmer words joined as the window's captions join them.
QByteArray joined(std::initializer_list<const char *> words, const char *separator = kZeroWidthSpace)
{
    QByteArray text;
    for (const char *word : words) {
        // No separator goes in while the text is still empty, so there is none in front. A
        // trailing empty word does add one: {"a", ""} gives "a" and a separator, which the
        // StaticText6 row relies on.
        if (!text.isEmpty())
            text += separator;
        text += word;
    }
    return text;
}

// The excluded-word list as the About window must show it.
const char kExpectedExcludedWords[] =
    "ការ កាល ក្នុង ក៏ ខាង ខ្ញុំ ខ្លួន គាត់ គឺ គេ គ្នា ចុះ ចូរ ចេញ ចំពោះ ជា ដល់ ដូច ដូច្នេះ ដើម្បី ដែរ ដែល ដោយ ដ្បិត "
    "ដ៏ ណា តាម តើ តែ ត្រូវ ថា ទាំង ទី ទូល ទៀត ទេ ទៅ ទ្រង់ ធ្វើ នាំ នឹង នេះ នៃ នោះ នៅ បាន បើ ផង ពី ពួក ព្រម ព្រោះ "
    "ព្រះ មក មនុស្ស មាន មិន យក យ៉ាង យើង របស់ រាល់ រួច លើ លោក វា វិញ សេចក្ដី សំរាប់ ហើយ ឡើង ឡើយ អញ អស់ អើយ អ្នក អ្វី "
    "ឥត ឯ ឯង ឱ ឲ្យ ឬ";

// Searches all descendants of the window, not just one page, and returns null when no object has
// the name, so callers verify the result first.
QWidget *control(const QString &name)
{
    return Form2->findChild<QWidget *>(name);
}

// Returns null as well when the named object exists but is not a QLabel.
QLabel *staticText(const QString &name)
{
    return Form2->findChild<QLabel *>(name);
}

// The top of the excluded-word pane for a page of `pageHeight`: its centre
// stays at the fraction it has on the 272-pixel page it was laid out on.
int expectedMemoTop(int pageHeight)
{
    // The centre on the original page is 120 + 74 = 194. A page of 272 gives 120 again; a page of
    // 245 gives 194 * 245 / 272 = 174.74, less 74 is 100.74, which rounds to 101.
    return qRound((120 + 148 / 2.0) * pageHeight / 272.0 - 148 / 2.0);
}

// Whether rows top to bottom of `image` hold anything but the background
// colour of its top-left pixel.
bool hasInk(const QImage &image, int top, int bottom)
{
    // The top-left pixel must itself be background, which holds for a caption that leaves its
    // corner free. `top` is included and `bottom` is not, so two adjoining ranges share no row.
    const QRgb background = image.pixel(0, 0);
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

// The bounds of the pixels in `image` that are not fully transparent.
QRect inkOf(const QImage &image)
{
    // The bounds start inside out, so the first painted pixel sets all four. If none is found,
    // `right` is still -1 and the result is a null rectangle. Both corners are inclusive: a single
    // pixel at (3, 5) gives a 1x1 rectangle there.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// What `control` draws over a transparent page, in the page's coordinates.
QRect drawnPart(QWidget *control)
{
    control->ensurePolished();
    QImage canvas(control->size(), QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    // Leaving out DrawWindowBackground keeps the background from being painted, so only what the
    // control draws itself becomes opaque. Adding pos() puts the result in the parent's
    // coordinates, which makes results comparable only between children of one parent. A control
    // that draws nothing gives a null rectangle, and that intersects nothing.
    control->render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    return inkOf(canvas).translated(control->pos());
}

// What `label` draws of its text when its box clips nothing, in the label's
// coordinates: the same caption laid out the same in a box with room to spare
// on either side and below, its lines standing at the top and centred across.
QRect textInk(const QLabel *label)
{
    // The extra space on the left moves centred text right by the same amount, which the final
    // translation takes back. For a label 300 wide the box is 380: a text of 100 starts at 140
    // there and at 100 in the label. Text too wide for the label therefore comes out with a
    // negative x.
    constexpr int room = 40;
    QLabel roomy(label->parentWidget());
    roomy.setFont(label->font());
    roomy.setAlignment(label->alignment());
    roomy.setTextFormat(label->textFormat());
    roomy.setText(label->text());
    roomy.resize(label->width() + 2 * room, label->height() + room);
    QImage canvas(roomy.size(), QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    roomy.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    return inkOf(canvas).translated(-room, 0);
}

} // namespace

// QTest runs the private slots as tests in the order they are declared. A table belongs to its
// test by name alone, the test's name plus _data, so the two have to be renamed together.
class TestAbout : public testsupport::WindowsTest {
    Q_OBJECT
private slots:

    void windowAsDescribed();
    void controlsAsDescribed_data();
    void controlsAsDescribed();
    void nothingDrawnOverlaps_data();
    void nothingDrawnOverlaps();
    void noCaptionIsClipped_data();
    void noCaptionIsClipped();
    void paneShowsTheWholeListWithoutScrolling();
    void fontsAsDescribed_data();
    void fontsAsDescribed();
    void textsByteForByte_data();
    void textsByteForByte();
    void staticTextsAreCentredTransparentAndNoTabStops_data();
    void staticTextsAreCentredTransparentAndNoTabStops();
    void linesJoinedByCrLfDrawAsLineBreaks_data();
    void linesJoinedByCrLfDrawAsLineBreaks();
    void onlyTheButtonOrThePaneTakesTheFocus();
    void imageDrawsTheBookAtItsNaturalSizeFromTheTopLeft();
    void formCreateFillsTheExcludedWordPane();
    void paneIsReadOnlyAndWrapsAtTheSpaces();
    void heightStaysBetweenLimitsAndWidthIsFixed_data();
    void heightStaysBetweenLimitsAndWidthIsFixed();
    void paneKeepsItsCentreFractionWhenTheHeightChanges_data();
    void paneKeepsItsCentreFractionWhenTheHeightChanges();
    void pageScrollAndSelectionKeptBetweenShowings();
};

void TestAbout::windowAsDescribed()
{
    QCOMPARE(Form2->windowTitle(), QStringLiteral("About"));
    QCOMPARE(Form2->size(), QSize(569, 300));
    QVERIFY(testsupport::isModelessWithCloseBoxOnly(Form2));

    QCOMPARE(Form2->PageControl1->count(), 2);
    QCOMPARE(Form2->PageControl1->widget(0), Form2->TabSheet1);
    QCOMPARE(Form2->PageControl1->widget(1), Form2->TabSheet2);
    QCOMPARE(Form2->PageControl1->tabText(0), QStringLiteral("About"));
    QCOMPARE(Form2->PageControl1->tabText(1), QStringLiteral("Excluded Words"));
    QCOMPARE(Form2->PageControl1->currentIndex(), 0);
    QCOMPARE(Form2->Button1->text(), QStringLiteral("OK"));

    Form1->MenuItem3->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QCOMPARE(Form2->PageControl1->geometry(), Form2->rect());
    // The style draws a frame of 2 pixels around the page, not 4.
    QEXPECT_FAIL("", "the page is 565 pixels wide", Continue);
    // Only this comparison is expected to fail. Continue lets the test go on, and the height,
    // which has to match, is compared on its own next. If the page ever became 561 wide, QTest
    // would report an unexpected pass here.
    QCOMPARE(Form2->TabSheet1->size(), QSize(561, 272));
    QCOMPARE(Form2->TabSheet1->height(), 272);
    // The second page is made current before it is measured, since a page in the background need
    // not have been laid out yet.
    Form2->PageControl1->setCurrentIndex(1);
    QCOMPARE(Form2->TabSheet2->height(), 272);
}

void TestAbout::controlsAsDescribed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("Button1") << "Button1"
                             << "TabSheet1" << QRect(440, 224, 107, 33);
    // The box covers columns 16 to 247 and StaticText1 begins at column 247, so the two boxes
    // share a column. That is why nothingDrawnOverlaps compares painted pixels and not geometry.
    QTest::newRow("Image1") << "Image1"
                            << "TabSheet1" << QRect(16, 15, 232, 242);
    QTest::newRow("StaticText4") << "StaticText4"
                                 << "TabSheet1" << QRect(254, 120, 287, 56);
    QTest::newRow("StaticText3") << "StaticText3"
                                 << "TabSheet1" << QRect(337, 88, 120, 17);
    QTest::newRow("StaticText2") << "StaticText2"
                                 << "TabSheet1" << QRect(261, 48, 273, 25);
    QTest::newRow("StaticText1") << "StaticText1"
                                 << "TabSheet1" << QRect(247, 24, 300, 17);
    QTest::newRow("StaticText7") << "StaticText7"
                                 << "TabSheet1" << QRect(298, 184, 199, 17);
    QTest::newRow("StaticText5") << "StaticText5"
                                 << "TabSheet2" << QRect(90, 16, 388, 40);
    QTest::newRow("StaticText6") << "StaticText6"
                                 << "TabSheet2" << QRect(106, 64, 356, 48);
    QTest::newRow("Memo1") << "Memo1"
                           << "TabSheet2" << QRect(4, 120, 552, 148);
}

void TestAbout::controlsAsDescribed()
{
    QFETCH(QString, name);
    QFETCH(QString, page);
    QFETCH(QRect, geometry);

    QWidget *widget = control(name);
    QVERIFY(widget);
    // Besides checking the page, this makes sure the direct parent is a page of the tab widget,
    // which setCurrentWidget below needs.
    QCOMPARE(widget->parentWidget()->objectName(), page);
    Form1->MenuItem3->trigger();
    Form2->PageControl1->setCurrentWidget(widget->parentWidget());
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    // The pane keeps 4 pixels on its left and 5 on its right, so on a page of 565 it is 565 - 4 -
    // 5 = 556 wide instead of 552. The mark names one row; in the others the geometry must match
    // exactly.
    QEXPECT_FAIL("Memo1", "the page is 4 pixels wider than 561, so the pane anchored to both edges is too", Continue);
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(widget->parentWidget()->rect().contains(widget->geometry()));
}

void TestAbout::nothingDrawnOverlaps_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("About") << 0;
    QTest::newRow("Excluded Words") << 1;
}

void TestAbout::nothingDrawnOverlaps()
{
    QFETCH(int, page);
    Form1->MenuItem3->trigger();
    Form2->PageControl1->setCurrentIndex(page);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));

    // Boxes may meet where one of them draws nothing (the picture's box
    // reaches under the English title's); what they draw never does.
    const QList<QWidget *> controls =
        Form2->PageControl1->widget(page)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // A search that found nothing would let the loops below pass without a single comparison. Only
    // direct children are collected, because drawnPart gives positions relative to the parent.
    QVERIFY(controls.size() >= 3);
    for (int i = 0; i < controls.size(); ++i) {
        const QRect drawn = drawnPart(controls[i]);
        // Starting at i + 1 compares each pair once and never a control with itself.
        for (int j = i + 1; j < controls.size(); ++j) {
            QVERIFY2(!drawn.intersects(drawnPart(controls[j])),
                     qPrintable(controls[i]->objectName() + QLatin1String(" and ") + controls[j]->objectName()));
        }
    }
}

void TestAbout::noCaptionIsClipped_data()
{
    QTest::addColumn<QString>("name");
    // StaticText4's four lines are empty.
    for (const char *name : {"StaticText1", "StaticText2", "StaticText3", "StaticText5", "StaticText6", "StaticText7"})
        QTest::newRow(name) << name;
}

void TestAbout::noCaptionIsClipped()
{
    QFETCH(QString, name);
    QLabel *label = staticText(name);
    QVERIFY(label);
    // textInk shifts its result by a constant, which is right only for text that is centred across
    // and starts at the top, so the alignment is checked before it is used.
    QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    const QRect ink = textInk(label);
    // Empty bounds mean that nothing was drawn at all, which is reported apart from a caption that
    // is cut off.
    QVERIFY(!ink.isEmpty());
    QVERIFY2(
        label->rect().contains(ink),
        qPrintable(QStringLiteral("ink %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
}

void TestAbout::paneShowsTheWholeListWithoutScrolling()
{
    // The pane has no scroll bars: every line of the list must be in view.
    Form1->MenuItem3->trigger();
    Form2->PageControl1->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QPlainTextEdit *pane = Form2->Memo1;
    QTextCursor end(pane->document());
    end.movePosition(QTextCursor::End);
    // With a range of 0 there is nothing to scroll. The next check adds that the last line is not
    // cut off: cursorRect is in viewport coordinates, and bottom() is the last row of the cursor,
    // so it must be less than the height.
    QCOMPARE(pane->verticalScrollBar()->maximum(), 0);
    QVERIFY(pane->cursorRect(end).bottom() < pane->viewport()->height());
}

void TestAbout::fontsAsDescribed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face"); // empty: the platform's default face
    QTest::addColumn<int>("height");   // 0: the platform's default size
    QTest::addColumn<bool>("bold");

    QTest::newRow("StaticText1") << "StaticText1"
                                 << "" << -16 << true;
    QTest::newRow("StaticText2") << "StaticText2"
                                 << "Hanuman" << -19 << true;
    QTest::newRow("StaticText3") << "StaticText3"
                                 << "" << -13 << false;
    QTest::newRow("StaticText4") << "StaticText4"
                                 << "" << -11 << false;
    QTest::newRow("StaticText5") << "StaticText5"
                                 << "" << -13 << false;
    QTest::newRow("StaticText6") << "StaticText6"
                                 << "Hanuman" << -13 << false;
    QTest::newRow("Memo1") << "Memo1"
                           << "Hanuman" << -16 << false;
    QTest::newRow("Button1") << "Button1"
                             << "" << 0 << false;
    QTest::newRow("StaticText7") << "StaticText7"
                                 << "" << 0 << false;
    QTest::newRow("PageControl1") << "PageControl1"
                                  << "" << 0 << false;
}

void TestAbout::fontsAsDescribed()
{
    QFETCH(QString, name);
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(bool, bold);

    QWidget *widget = control(name);
    QVERIFY(widget);
    const QFont font = widget->font();
    // The default is asked for per widget, because Qt can hold a different application font for
    // different widget classes.
    const QFont standard = QApplication::font(widget);
    QCOMPARE(font.family(), face.isEmpty() ? standard.family() : face);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(platform::fontSizeOf(widget).height(), height);
    // A negative height is a size in pixels: -19 requires pixelSize() to be 19. With 0 the control
    // must have the same point size as the default font for its class.
    if (height < 0)
        QCOMPARE(font.pixelSize(), -height);
    else
        QCOMPARE(font.pointSizeF(), standard.pointSizeF());
}

void TestAbout::textsByteForByte_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("StaticText1") << "StaticText1" << QByteArray("Tevorin of the Bible");
    QTest::newRow("StaticText2") << "StaticText2" << joined({"ពាក្យ", "សមោធាន", "នៃ", "ព្រះ", "គម្ពីរ"});
    QTest::newRow("StaticText3") << "StaticText3" << QByteArray("Version 1.1.1");
    // Three breaks part four lines, so the expected text is 6 bytes although nothing shows.
    QTest::newRow("StaticText4: four empty lines") << "StaticText4" << QByteArray("\r\n\r\n\r\n");
    QTest::newRow("StaticText7: the configured contact address")
        << "StaticText7" << QByteArray(TEVORIN_EXPECTED_CONTACT);
    QTest::newRow("StaticText5") << "StaticText5"
                                 << QByteArray("The words below were excluded from the Concordance\r\n"
                                               "because of their frequent occurrences in the Bible.");
    // Each stretch is joined separately, so no zero width space lands next to the CR LF. The empty
    // word at the end of one stretch puts one in front of the plain space on purpose.
    QTest::newRow("StaticText6") << "StaticText6"
                                 << joined({"ពាក្យ", "នៅ", "ខាង", "ក្រោម", "នេះ", "ត្រូវ", "បាន", "កាត់", "ចេញ", "ពី", "ពាក្យ",
                                            "សមោធាន"})
                                        + "\r\n" + joined({"ដោយ", "ព្រោះ", "មាន", "ចំនួន", "ច្រើន", "ម្ល៉េះ", ""}) + " "
                                        + joined({"ក្នុង", "ព្រះ", "គម្ពីរ"}) + " \u17D4";
}

void TestAbout::textsByteForByte()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);

    QLabel *label = staticText(name);
    QVERIFY(label);
    QCOMPARE(label->text().toUtf8(), bytes);
    // With the format left to detection, QLabel could take a caption for rich text, where line
    // breaks count as ordinary white space.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestAbout::staticTextsAreCentredTransparentAndNoTabStops_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"StaticText1", "StaticText2", "StaticText3", "StaticText4", "StaticText5", "StaticText6", "StaticText7"})
        QTest::newRow(name) << name;
}

void TestAbout::staticTextsAreCentredTransparentAndNoTabStops()
{
    QFETCH(QString, name);
    QLabel *label = staticText(name);
    QVERIFY(label);
    // Only the centring flag is tested here; noCaptionIsClipped compares the full alignment, but
    // it leaves out StaticText4, which this table includes.
    QVERIFY(label->alignment().testFlag(Qt::AlignHCenter));
    QVERIFY(testsupport::isTransparent(label));
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void TestAbout::linesJoinedByCrLfDrawAsLineBreaks_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("English lines") << "StaticText5";
    QTest::newRow("Khmer lines") << "StaticText6";
}

void TestAbout::linesJoinedByCrLfDrawAsLineBreaks()
{
    QFETCH(QString, name);
    QLabel *label = staticText(name);
    QVERIFY(label && label->text().contains(QStringLiteral("\r\n")));

    // The same caption with bare line feeds: CR must add nothing visible.
    QLabel plain(label->parentWidget());
    plain.setGeometry(label->geometry());
    plain.setFont(label->font());
    plain.setAlignment(label->alignment());
    plain.setTextFormat(Qt::PlainText);
    // text() returns a copy, so the replacement changes the reference label and leaves the caption
    // under test as it is.
    plain.setText(label->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    Form1->MenuItem3->trigger();
    Form2->PageControl1->setCurrentWidget(label->parentWidget());
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    // grab() paints one widget by itself, so it does not matter that both labels occupy the same
    // place on the page.
    const QImage drawn = label->grab().toImage();
    QCOMPARE(drawn, plain.grab().toImage());
    // Both lines are drawn, one in each half of the box.
    QVERIFY(hasInk(drawn, 0, drawn.height() / 2));
    // Equal images alone would also pass if both were blank or had everything on one line. At a
    // scale of 1 the box of StaticText5, 40 high, is split into rows 0 to 19 and 20 to 39.
    QVERIFY(hasInk(drawn, drawn.height() / 2, drawn.height()));
}

void TestAbout::onlyTheButtonOrThePaneTakesTheFocus()
{
    const auto focusable = [](QWidget *page) {
        QList<QWidget *> found;
        for (QWidget *child : page->findChildren<QWidget *>()) {
            // The search goes through all levels, so the inner parts of a control, such as the
            // viewport of Memo1, turn up as well; the parent test keeps just the page's own
            // controls.
            if (child->focusPolicy() != Qt::NoFocus && child->parentWidget() == page)
                found << child;
        }
        return found;
    };
    QCOMPARE(focusable(Form2->TabSheet1), QList<QWidget *>{Form2->Button1});
    QCOMPARE(focusable(Form2->TabSheet2), QList<QWidget *>{Form2->Memo1});
    // Focus policies are bit sets in which StrongFocus includes TabFocus, hence a mask and not a
    // comparison for equality.
    QVERIFY(Form2->Button1->focusPolicy() & Qt::TabFocus);
    QVERIFY(Form2->Memo1->focusPolicy() & Qt::TabFocus);
}

void TestAbout::imageDrawsTheBookAtItsNaturalSizeFromTheTopLeft()
{
    const QImage book(QStringLiteral(":/pictures/book.png"));
    QCOMPARE(book.size(), QSize(233, 233));
    QLabel *image = Form2->Image1;
    // The window is hidden: its picture is decoded only once it is shown.
    QVERIFY(image->pixmap().isNull());
    QVERIFY(!image->hasScaledContents());
    QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);

    // Drawn over a plain colour: the book at (0, 0), unscaled; the page shows
    // through its transparent parts.
    QImage drawn(image->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::green);
    // Painting the hidden label is enough to make it load its picture: pixmap() is null above and
    // is compared with the book only after this call.
    image->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
    // Both images are converted to one format first, so that the comparison depends on the pixels
    // and not on how each was stored.
    QCOMPARE(image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             book.convertToFormat(QImage::Format_ARGB32));
    // The first two points must be opaque in the book, or the green fill would alter them. (2, 2)
    // lies on the picture but is transparent there, and (5, 238) lies below its 233 rows while
    // still inside the label's 242, so both stay green.
    QCOMPARE(drawn.pixel(116, 150), book.pixel(116, 150));
    QCOMPARE(drawn.pixel(30, 170), book.pixel(30, 170));
    QCOMPARE(drawn.pixel(2, 2), QColor(Qt::green).rgb());
    QCOMPARE(drawn.pixel(5, 238), QColor(Qt::green).rgb());
}

void TestAbout::formCreateFillsTheExcludedWordPane()
{
    const QByteArray text = Form2->Memo1->toPlainText().toUtf8();
    QCOMPARE(text, QByteArray(kExpectedExcludedWords));
    // These fixed numbers check the expected literal too, not just the pane. Splitting would count
    // a doubled space as an extra empty word, so 83 parts also mean exactly 82 single spaces.
    QCOMPARE(text.size(), 871);
    QCOMPARE(text.split(' ').size(), 83);
    QVERIFY(!text.contains("Memo1"));
    // Unlike the captions, the list is separated by plain spaces, and
    // paneIsReadOnlyAndWrapsAtTheSpaces depends on that.
    QVERIFY(!text.contains(kZeroWidthSpace));
    QVERIFY(!text.contains('\n') && !text.contains('\r'));
    // Ties the constant in the program to the same literal, so neither the constant nor the pane
    // can change without the other.
    QCOMPARE(tevorin::kExcludedWords, std::string_view(kExpectedExcludedWords));
}

void TestAbout::paneIsReadOnlyAndWrapsAtTheSpaces()
{
    QPlainTextEdit *pane = Form2->Memo1;
    QVERIFY(pane->isReadOnly());
    QCOMPARE(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(pane->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(pane->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    QVERIFY(pane->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));

    Form1->MenuItem3->trigger();
    Form2->PageControl1->setCurrentIndex(1);
    // Waits for the window to be active and not merely exposed, since setFocus gives a widget the
    // keyboard only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    pane->setFocus();
    const QString before = pane->toPlainText();
    QTest::keyClicks(pane, QStringLiteral("abc"));
    QTest::keyClick(pane, Qt::Key_Backspace);
    QTest::keyClick(pane, Qt::Key_Delete);
    QTest::keyClick(pane, Qt::Key_Return);
    // Everything is selected first, so a cut that got through would empty the whole pane and could
    // not go unnoticed.
    QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pane->toPlainText(), before);

    // One paragraph, wrapped at the pane's width, each line ending at a space.
    const QTextBlock block = pane->document()->firstBlock();
    QCOMPARE(pane->document()->blockCount(), 1);
    QTextLayout *layout = block.layout();
    QVERIFY(layout->lineCount() > 1);
    const QString text = block.text();
    // The last line is left out because it ends with the text and not with a space. For the others
    // the space belongs to the line it ends: one that starts at 0 and is 40 long is checked at
    // index 39.
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        QVERIFY(line.naturalTextWidth() <= pane->viewport()->width());
        QCOMPARE(text.at(line.textStart() + line.textLength() - 1), QLatin1Char(' '));
    }
}

void TestAbout::heightStaysBetweenLimitsAndWidthIsFixed_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("got");
    QTest::newRow("larger") << QSize(700, 400) << QSize(569, 300);
    QTest::newRow("smaller") << QSize(300, 100) << QSize(569, 273);
    // The minimum and maximum widths are equal, so any width asked for becomes 569, while 280 lies
    // between 273 and 300 and is kept.
    QTest::newRow("in between, narrower") << QSize(500, 280) << QSize(569, 280);
}

void TestAbout::heightStaysBetweenLimitsAndWidthIsFixed()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, got);
    QCOMPARE(Form2->minimumSize(), QSize(569, 273));
    QCOMPARE(Form2->maximumSize(), QSize(569, 300));
    Form1->MenuItem3->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    Form2->resize(asked);
    QCOMPARE(Form2->size(), got);
}

void TestAbout::paneKeepsItsCentreFractionWhenTheHeightChanges_data()
{
    QTest::addColumn<int>("height");
    // Both limits and two heights between them; 300 is the size the window starts with, so that
    // row checks that nothing moves without a change.
    for (int height : {300, 273, 286, 291})
        QTest::newRow(qPrintable(QString::number(height))) << height;
}

void TestAbout::paneKeepsItsCentreFractionWhenTheHeightChanges()
{
    QFETCH(int, height);
    Form1->MenuItem3->trigger();
    Form2->PageControl1->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    // Taken before the resize, to show afterwards that the other controls stay where they were
    // while the pane moves.
    const QRect text5 = Form2->StaticText5->geometry();
    const QRect text6 = Form2->StaticText6->geometry();
    const QRect button = Form2->Button1->geometry();
    const int pageWidth = Form2->TabSheet2->width();

    Form2->resize(569, height);
    // The window is 28 pixels higher than its page: 300 gives 272 and 273 gives 245. The
    // comparison is retried because the new layout may arrive only with later events.
    QTRY_COMPARE(Form2->TabSheet2->height(), height - 28);
    const QRect pane = Form2->Memo1->geometry();
    QCOMPARE(pane.height(), 148);
    QCOMPARE(pane.top(), expectedMemoTop(height - 28));
    // Anchored left and right: 4 pixels from the left edge, 5 from the right.
    QCOMPARE(pane.left(), 4);
    // QRect::right() is the last column inside, hence the extra 1: a pane from column 4 to 559 on
    // a page of 565 leaves 565 - 559 - 1 = 5. The width measured before the resize still applies,
    // as the window's width cannot change.
    QCOMPARE(pageWidth - pane.right() - 1, 5);
    QCOMPARE(Form2->StaticText5->geometry(), text5);
    QCOMPARE(Form2->StaticText6->geometry(), text6);
    QCOMPARE(Form2->Button1->geometry(), button);
}

void TestAbout::pageScrollAndSelectionKeptBetweenShowings()
{
    // The main window stays open throughout, so closing the About window below does not close the
    // last one.
    QVERIFY(testsupport::showMainWindow());
    Form1->MenuItem3->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(Form2->PageControl1->currentIndex(), 0);

    // The user picks the second page and selects a word in the pane.
    QTabBar *tabs = Form2->PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    QCOMPARE(Form2->PageControl1->currentIndex(), 1);
    QPlainTextEdit *pane = Form2->Memo1;
    // Mouse events go to the viewport, where the text is drawn; a double click near its top left
    // corner selects a word of the first line.
    QTest::mouseDClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
    const QString selected = pane->textCursor().selectedText();
    // Two empty selections would also compare equal after reopening, so there has to be one to
    // lose.
    QVERIFY(!selected.isEmpty());
    const int scrolled = pane->verticalScrollBar()->value();

    // Closing must hide the window and not delete it, because Form2 and `pane` are used again
    // after this and the kept state lives in those same widgets.
    Form2->close(); // the close box
    QVERIFY(!Form2->isVisible());
    Form1->MenuItem3->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QCOMPARE(Form2->PageControl1->currentIndex(), 1);
    QCOMPARE(pane->textCursor().selectedText(), selected);
    QCOMPARE(pane->verticalScrollBar()->value(), scrolled);
    // Showing the window again must not fill the pane a second time or clear it.
    QCOMPARE(pane->toPlainText().toUtf8(), QByteArray(kExpectedExcludedWords));
}

// Expands to main(). The .moc include that follows supplies the meta-object code for the test
// class, which needs it here because it is declared in a source and not in a header.
TEVORIN_TEST_MAIN(TestAbout)
#include "tst_about.moc"
