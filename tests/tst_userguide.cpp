// The User Guide: the Help menu's first item opens it, one window, with the
// page built into the program; every link on the page leads to a place on
// it, every section has its picture, and every picture is there. ctest runs
// it with a Khmer system font too (tst_userguide_khmerfont): the page draws
// in the same faces.

#include "constants.h"
#include "guidewindow.h"
#include "main.h"
#include "support.h"
#include "windows.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>

namespace {

bool holdsKhmer(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x1780 && c.unicode() <= 0x17FF)
            return true;
    }
    return false;
}

// What the page holds, fragment by fragment.
struct Page {
    QSet<QString> anchors;         // the places links can lead to
    QStringList links;             // where its links lead
    QStringList headings;          // of its sections
    QList<QStringList> pictures;   // of each section, and before the first
    QStringList khmerNotInHanuman; // Khmer text in another face than Hanuman
};

Page pageOf(const QTextDocument *document)
{
    Page page;
    page.pictures.append(QStringList());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 2) {
            page.headings.append(block.text());
            page.pictures.append(QStringList());
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            for (const QString &name : format.anchorNames())
                page.anchors.insert(name);
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                page.links.append(format.anchorHref());
            if (format.isImageFormat())
                page.pictures.last().append(format.toImageFormat().name());
            if (holdsKhmer(fragment.text())
                && !format.fontFamilies().toStringList().contains(QStringLiteral("Hanuman")))
                page.khmerNotInHanuman.append(fragment.text());
        }
    }
    return page;
}

} // namespace

class TestUserGuide : public testsupport::WindowsTest {
    Q_OBJECT
private slots:
    void theHelpMenuOpensItFirst();
    void everyLinkLeadsToAPlaceOnThePage();
    void everySectionHasItsPicturesAndEveryPictureIsThere();
    void everyCharacterInTheFaceItsStyleNames();
    void headingsInEnglishAndKhmer();

private:
    // The guide's page, opened from the Help menu.
    QTextBrowser *openGuide();
};

QTextBrowser *TestUserGuide::openGuide()
{
    if (!testsupport::showMainWindow())
        return nullptr;
    Form1->UserGuideAction->trigger();
    GuideWindow *guide = Form1->guideWindow();
    if (!guide || !QTest::qWaitForWindowExposed(guide))
        return nullptr;
    return guide->guideText;
}

void TestUserGuide::theHelpMenuOpensItFirst()
{
    const QList<QAction *> items = Form1->MenuItem1->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.front(), Form1->UserGuideAction);
    QCOMPARE(Form1->UserGuideAction->text(), QStringLiteral("User Guide"));
    QCOMPARE(Form1->UserGuideAction->shortcuts(), QKeySequence::keyBindings(QKeySequence::HelpContents));
    QVERIFY(!Form1->guideWindow());

    QTextBrowser *browser = openGuide();
    QVERIFY(browser);
    GuideWindow *guide = Form1->guideWindow();
    QVERIFY(testsupport::isModelessWithCloseBoxOnly(guide));
    QCOMPARE(guide->windowTitle(), QStringLiteral("User Guide | សេចក្ដី\u200Bណែនាំ"));
    QCOMPARE(browser->source(), GuideWindow::page());
    QVERIFY(browser->toPlainText().startsWith(QStringLiteral("Tevorin User Guide")));
    // One window: closed and asked for again, the same one comes back.
    guide->close();
    QVERIFY(!guide->isVisible());
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_F1);
    QCOMPARE(Form1->guideWindow(), guide);
    QVERIFY(guide->isVisible());
}

void TestUserGuide::everyLinkLeadsToAPlaceOnThePage()
{
    QTextBrowser *browser = openGuide();
    QVERIFY(browser);
    const Page page = pageOf(browser->document());
    QVERIFY(page.links.size() >= page.headings.size());
    for (const QString &link : page.links) {
        QVERIFY2(link.startsWith(QLatin1Char('#')), qPrintable(link + QStringLiteral(" leads off the page")));
        QVERIFY2(page.anchors.contains(link.mid(1)), qPrintable(link + QStringLiteral(" leads nowhere")));
    }
    // Followed, each link shows its section, at the top.
    for (const QString &link : page.links) {
        browser->setSource(GuideWindow::page().resolved(QUrl(link)));
        QCOMPARE(browser->source().fragment(), link.mid(1));
    }
}

void TestUserGuide::everySectionHasItsPicturesAndEveryPictureIsThere()
{
    QTextBrowser *browser = openGuide();
    QVERIFY(browser);
    const Page page = pageOf(browser->document());
    QVERIFY(page.headings.size() >= 4);
    for (qsizetype section = 1; section < page.pictures.size(); ++section) {
        QVERIFY2(!page.pictures.at(section).isEmpty(), qPrintable(page.headings.at(section - 1)));
        for (const QString &name : page.pictures.at(section)) {
            const QVariant resource = browser->loadResource(QTextDocument::ImageResource, QUrl(name));
            QImage picture;
            if (resource.canConvert<QByteArray>())
                picture = QImage::fromData(resource.toByteArray());
            if (picture.isNull())
                picture = resource.value<QImage>();
            QVERIFY2(!picture.isNull(), qPrintable(name + QStringLiteral(" is missing")));
            // A window, not a stand-in.
            QVERIFY2(picture.width() >= 300 && picture.height() >= 200, qPrintable(name));
        }
    }
}

void TestUserGuide::everyCharacterInTheFaceItsStyleNames()
{
    QTextBrowser *browser = openGuide();
    QVERIFY(browser);
    // Whatever faces the system has: Hanuman draws what its style does not
    // (Khmer, and the spaces and signs beside it), its supplement what
    // Hanuman does not.
    const QStringList ours = {QStringLiteral("Hanuman"), QString::fromUtf8(tevorin::kSupplementFace)};
    QTextDocument *document = browser->document();
    QStringList strays;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        document->documentLayout()->blockBoundingRect(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString named = QFontInfo(fragment.charFormat().font()).family();
            const auto runs = block.layout()->glyphRuns(fragment.position() - block.position(), fragment.length());
            for (const QGlyphRun &run : runs) {
                const QString face = run.rawFont().familyName();
                if (face != named && !ours.contains(face))
                    strays.append(QStringLiteral("\"%1\" in %2").arg(fragment.text(), face));
            }
        }
    }
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join(QStringLiteral("; "))));
}

void TestUserGuide::headingsInEnglishAndKhmer()
{
    QTextBrowser *browser = openGuide();
    QVERIFY(browser);
    const Page page = pageOf(browser->document());
    for (const QString &heading : page.headings) {
        QVERIFY2(holdsKhmer(heading), qPrintable(heading));
        QVERIFY2(heading.front().unicode() < 0x80, qPrintable(heading));
    }
    // Khmer shows in the face built into the program.
    QVERIFY2(page.khmerNotInHanuman.isEmpty(), qPrintable(page.khmerNotInHanuman.join(QStringLiteral(", "))));
}

TEVORIN_TEST_MAIN(TestUserGuide)
#include "tst_userguide.moc"
