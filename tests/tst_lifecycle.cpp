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

    QTest::newRow("main window closed") << "close" << QStringList{"shown", "ended"};
    QTest::newRow("closed while About and Help are open")
        << "close-with-windows-open" << QStringList{"shown", "windows open", "ended"};
    QTest::newRow("OK in the error box at start-up, then closed")
        << "ok-at-startup" << QStringList{"error box", "shown", "ended"};
    // Cancel ends the program at once: the window is never shown and the
    // event loop never returns.
    QTest::newRow("Cancel in the error box at start-up") << "cancel-at-startup" << QStringList{"error box"};
    QTest::newRow("Cancel in the error box of a handler")
        << "cancel-in-handler" << QStringList{"shown", "error box"};
}

void TestLifecycle::programEndsWithExitCodeZero()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, markers);

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(TEVORIN_DRIVEN), {scenario});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QStringList seen = QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(seen, markers);
}

QTEST_GUILESS_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
