// What the main window says of the concordance built into the program: a
// build with the generated sample of made-up words (TEVORIN_DATA_GENERATED)
// says so in the empty verse pane and names the File menu's item for it; a
// build with a real text built in shows neither. scripts/package.sh runs the
// test in its build with an own pair too.

#include "main.h"
#include "memo.h"
#include "support.h"
#include "windows.h"

#include <QAction>
#include <QImage>
#include <QTest>

#include <memory>

namespace {

#ifdef TEVORIN_DATA_GENERATED
constexpr bool kSample = true;
#else
constexpr bool kSample = false;
#endif

const QByteArray kNotice =
    "This is a sample of made-up words. To use your own Khmer Bible: File > Open Bible Text\xE2\x80\xA6 (Ctrl+O)\n"
    "នេះ\u200Bជា\u200Bគំរូ\u200Bនៃ\u200Bពាក្យ\u200Bប្រឌិត។ "
    "ដើម្បី\u200Bប្រើ\u200Bព្រះ\u200Bគម្ពីរ\u200Bភាសា\u200Bខ្មែរ\u200Bរបស់\u200B"
    "អ្នក៖ ឯកសារ > Open Bible Text\xE2\x80\xA6 (Ctrl+O)";

// Whether the pane's viewport draws anything but its background.
bool drawsText(platform::Memo *pane)
{
    QImage image(pane->viewport()->size(), QImage::Format_ARGB32);
    pane->viewport()->render(&image);
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

// A reader's text: the development pair under a name.
tevorin::ConcordanceTexts readersText(const tevorin::ResourceStore &store)
{
    tevorin::ConcordanceTexts texts = tevorin::loadConcordance(store);
    texts.name = "ព្រះគម្ពីរ";
    return texts;
}

} // namespace

class TestSampleNotice : public testsupport::WindowsTest {
    Q_OBJECT
private slots:
    void emptyPaneSaysWhatIsBuiltIn();
    void fileMenuNamesWhatIsBuiltIn();
    void goneOnceThePaneShowsAnEntry();
    void goneWithAReadersTextAndBackWithTheBuiltIn();

private:
    // Outlives the windows, whose texts view it.
    const tevorin::MemoryResourceStore m_store = testsupport::devPairStore();
};

void TestSampleNotice::emptyPaneSaysWhatIsBuiltIn()
{
    QVERIFY(testsupport::showMainWindow());
    platform::Memo *pane = Form1->Memo1;
    QVERIFY(pane->toPlainText().isEmpty());
    const QByteArray expected = kSample ? kNotice : QByteArray();
    QCOMPARE(pane->placeholderText().toUtf8(), expected);
    // A screen reader says it too.
    QCOMPARE(pane->accessibleDescription().toUtf8(), expected);
    QCOMPARE(drawsText(pane), kSample);
}

void TestSampleNotice::fileMenuNamesWhatIsBuiltIn()
{
    QCOMPARE(Form1->BuiltInAction->text(),
             kSample ? QStringLiteral("Built-in Sample Concordance") : QStringLiteral("Built-in Concordance"));
}

void TestSampleNotice::goneOnceThePaneShowsAnEntry()
{
    QVERIFY(testsupport::showMainWindow());
    QVERIFY(testsupport::clickListedWord("ក"));
    platform::Memo *pane = Form1->Memo1;
    QVERIFY(pane->toPlainText().startsWith(QStringLiteral("ក")));
    QVERIFY(pane->accessibleDescription().isEmpty());
}

void TestSampleNotice::goneWithAReadersTextAndBackWithTheBuiltIn()
{
    QVERIFY(testsupport::showMainWindow());
    Form1->TextOpened(readersText(m_store));
    platform::Memo *pane = Form1->Memo1;
    QVERIFY(pane->toPlainText().isEmpty());
    QVERIFY(pane->placeholderText().isEmpty());
    QVERIFY(pane->accessibleDescription().isEmpty());
    QVERIFY(!drawsText(pane));

    Form1->TextOpened(tevorin::loadConcordance(m_store));
    QCOMPARE(pane->placeholderText().toUtf8(), kSample ? kNotice : QByteArray());
}

TEVORIN_TEST_MAIN(TestSampleNotice)
#include "tst_samplenotice.moc"
