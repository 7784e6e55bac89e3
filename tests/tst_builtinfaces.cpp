// The built-in Khmer face is registered when the application starts, and a
// failure to register it is reported. Built twice: with the program's
// resources (TEVORIN_FACES_EMBEDDED) and without them, where the faces are
// missing.

#include "application.h"
#include "startup.h"

#include <QFontDatabase>
#include <QStringList>
#include <QTest>

namespace {

QStringList g_warnings;

// The warnings about faces; Qt's own notes about the environment are not ours.
void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("face")))
        g_warnings.append(message);
}

} // namespace

class TestBuiltInFaces : public QObject {
    Q_OBJECT
private slots:
    void registeredOrReported();
};

void TestBuiltInFaces::registeredOrReported()
{
#ifdef TEVORIN_FACES_EMBEDDED
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Hanuman")));
    QVERIFY(QFontDatabase::styles(QStringLiteral("Hanuman")).contains(QStringLiteral("Bold")));
#else
    const QString tail = QStringLiteral("; Khmer text is shown in a substitute face");
    QCOMPARE(
        g_warnings,
        QStringList({QStringLiteral("Tevorin: cannot register the built-in face :/fonts/Hanuman-Regular.ttf") + tail,
                     QStringLiteral("Tevorin: cannot register the built-in face :/fonts/Hanuman-Bold.ttf") + tail}));
#endif
}

int main(int argc, char *argv[])
{
    setApplicationTitle();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarnings);
    platform::Application app(argc, argv);
    qInstallMessageHandler(previous);
    TestBuiltInFaces test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_builtinfaces.moc"
