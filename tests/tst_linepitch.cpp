// The line pitch of the verse pane and of the word list box: each line as
// tall as one line of Hanuman at the control's size, whatever else the line
// holds and whatever faces the system has. ctest runs it with the faces of
// the machine, and as tst_linepitch_khmerfont with Debian's Khmer fonts
// beside them, which would otherwise draw the zero-width spaces and the
// dashes that Hanuman lacks, with their own, taller metrics.

#include "controlfont.h"
#include "listbox.h"
#include "main.h"
#include "support.h"
#include "windows.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>

namespace {

const QChar kZeroWidthSpace(0x200B);
const QChar kEmDash(0x2014);

// Each line's height and the text of lines of another height, in `pane`.
QStringList linesOfAnotherHeight(const QPlainTextEdit *pane, int height)
{
    QStringList others;
    const QTextDocument *document = pane->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty())
            continue;
        const qreal blockHeight = document->documentLayout()->blockBoundingRect(block).height();
        const int lines = block.layout()->lineCount();
        if (lines < 1 || blockHeight != qreal(height) * lines)
            others.append(QStringLiteral("%1 (%2 pixels for %3 lines)").arg(block.text()).arg(blockHeight).arg(lines));
    }
    return others;
}

} // namespace

class TestLinePitch : public testsupport::WindowsTest {
    Q_OBJECT
private slots:
    void initTestCase();

    void everyLineIsOneLineOfHanuman_data();
    void everyLineIsOneLineOfHanuman();
};

void TestLinePitch::initTestCase()
{
    const QStringList families = QFontDatabase::families();
    qInfo("Faces: %s", qPrintable(families.join(QStringLiteral(", "))));
    const QString expected = qEnvironmentVariable("TEVORIN_EXPECTED_FACE");
    if (!expected.isEmpty())
        QVERIFY2(families.contains(expected), qPrintable(expected + QStringLiteral(" is not among the faces")));
}

void TestLinePitch::everyLineIsOneLineOfHanuman_data()
{
    QTest::addColumn<int>("clicks"); // of BitBtn1, or of BitBtn2 when negative
    QTest::addColumn<int>("points");
    QTest::newRow("at start, 11 points") << 0 << 11;
    QTest::newRow("larger, 16 points") << 5 << 16;
    QTest::newRow("smaller, 8 points") << -3 << 8;
}

void TestLinePitch::everyLineIsOneLineOfHanuman()
{
    QFETCH(int, clicks);
    QFETCH(int, points);
    QVERIFY(testsupport::showMainWindow());
    for (int i = 0; i < std::abs(clicks); ++i)
        QTest::mouseClick(clicks > 0 ? Form1->BitBtn1 : Form1->BitBtn2, Qt::LeftButton);
    QCOMPARE(platform::fontSizeOf(Form1->ListBox1).size(), points);
    QCOMPARE(platform::fontSizeOf(Form1->Memo1).size(), points);

    platform::ListBox *list = Form1->ListBox1;
    QCOMPARE(QFontInfo(list->font()).family(), QStringLiteral("Hanuman"));
    // Hanuman's own line: its ascent and descent at the control's size, to
    // the pixel above.
    const int pitch = qCeil(QFontMetricsF(list->font()).height());
    QCOMPARE(qCeil(QFontMetricsF(Form1->Memo1->font()).height()), pitch);
    // The list lays its rows out anew once it has seen the new font.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        QTRY_COMPARE(list->visualRect(list->model()->index(row, 0)).height(), pitch);

    // Every entry: its header line holds the dashes, its body lines the
    // zero-width spaces between the words of their excerpts.
    bool dashes = false;
    bool spaces = false;
    for (const QByteArray &word : testsupport::listedWords()) {
        QVERIFY(testsupport::clickListedWord(word.toStdString()));
        const QString text = Form1->Memo1->toPlainText();
        QVERIFY(!text.isEmpty());
        dashes = dashes || text.contains(kEmDash);
        spaces = spaces || text.contains(kZeroWidthSpace);
        const QStringList others = linesOfAnotherHeight(Form1->Memo1, pitch);
        QVERIFY2(others.isEmpty(),
                 qPrintable(QStringLiteral("not %1 pixels a line: ").arg(pitch) + others.join(QStringLiteral("; "))));
    }
    QVERIFY(dashes && spaces);
}

TEVORIN_TEST_MAIN(TestLinePitch)
#include "tst_linepitch.moc"
