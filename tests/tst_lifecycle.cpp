#include "constants.h"

#include <QProcess>
#include <QTest>

class TestLifecycle : public QObject {
    Q_OBJECT
private slots:
    void programEndsWithExitCodeZero_data();
    void programEndsWithExitCodeZero();
};

void TestLifecycle::programEndsWithExitCodeZero_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("markers");

    // The title and the desktop entry come from the program's own start-up:
    // the desktop's name for the program and the caption of every error box;
    // the installed entry whose name and icon the desktop shows.
    const QString shown = QStringLiteral("shown");
    const QString title = QStringLiteral("application title: Tevorin");
    const QString entry = QStringLiteral("desktop entry: ") + QString::fromUtf8(tevorin::kDesktopEntry);
    const QString caption = QStringLiteral("error box caption: Tevorin");

    QTest::newRow("main window closed") << "close" << QStringList{shown, title, entry, "ended"};
    QTest::newRow("closed while About and Help are open")
        << "close-with-windows-open" << QStringList{shown, title, entry, "windows open", "ended"};
    QTest::newRow("OK in the error box at start-up, then closed")
        << "ok-at-startup"
        << QStringList{caption, R"(error box: Resource "Conc" not found.)", shown, title, entry, "ended"};
    // Cancel ends the program at once: the window is never shown and the
    // event loop never returns.
    QTest::newRow("Cancel in the error box at start-up")
        << "cancel-at-startup" << QStringList{caption, R"(error box: Resource "List" not found.)"};
    QTest::newRow("Cancel in the error box of an event")
        << "cancel-in-handler" << QStringList{shown, title, entry, caption, "error box: Failure in a handler."};
    QTest::newRow("Cancel in the error box of a bound handler")
        << "cancel-in-bound-handler"
        << QStringList{shown, title, entry, caption, "error box: Failure in a bound handler."};
    // The concordance cannot be loaded under the process's address-space
    // limit.
    QTest::newRow("out of memory at start-up, OK, then closed")
        << "out-of-memory-ok" << QStringList{caption, "error box: Out of memory.",         shown,  title,
                                             entry,   "word list loaded, concordance not", "ended"};
    QTest::newRow("out of memory at start-up, Cancel")
        << "out-of-memory-cancel" << QStringList{caption, "error box: Out of memory."};
}

void TestLifecycle::programEndsWithExitCodeZero()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, markers);
#if defined(TEVORIN_SANITIZED)
    // A sanitizer maps terabytes of shadow memory and ends the process itself
    // when an allocation fails, so no address-space limit applies.
    if (scenario.startsWith(QLatin1String("out-of-memory")))
        QSKIP("an address-space limit does not apply under a sanitizer");
#endif

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(TEVORIN_DRIVEN), {scenario});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QStringList seen =
        QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(seen, markers);
}

QTEST_GUILESS_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
