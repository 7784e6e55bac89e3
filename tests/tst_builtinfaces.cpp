// The built-in Khmer face is registered when the application starts, and a
// failure to register it is reported. Built twice: with the program's
// resources (TEVORIN_FACES_EMBEDDED) and without them, where the faces are
// missing.

#include "application.h"
#include "constants.h"
#include "startup.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>
#include <QStringList>
#include <QTest>

namespace {

// Global because a Qt message handler is a plain function with no room for context. It fills while
// main constructs the application and is read by the test afterwards.
QStringList g_warnings;

// The warnings about faces; Qt's own notes about the environment are not ours.
void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The match is case-sensitive, and whatever does not match is dropped, not passed on to the
    // previous handler.
    if (type == QtWarningMsg && message.contains(QLatin1String("face")))
        g_warnings.append(message);
}

} // namespace

// The slots differ between the two builds, so moc has to see the same TEVORIN_FACES_EMBEDDED as
// the compiler.
class TestBuiltInFaces : public QObject {
    Q_OBJECT
private slots:
    // Relies on main having recorded the warnings before the test object exists; nothing is
    // registered here.
    void registeredOrReported();
#ifdef TEVORIN_FACES_EMBEDDED
    void supplementHasHanumansMetrics_data();
    void supplementHasHanumansMetrics();
#endif
};

void TestBuiltInFaces::registeredOrReported()
{
#ifdef TEVORIN_FACES_EMBEDDED
    // The recorded warnings double as the failure message, so a failed run names the face.
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Hanuman")));
    QVERIFY(QFontDatabase::styles(QStringLiteral("Hanuman")).contains(QStringLiteral("Bold")));
    const QString supplement = QString::fromUtf8(tevorin::kSupplementFace);
    QVERIFY(QFontDatabase::styles(supplement).contains(QStringLiteral("Regular")));
    QVERIFY(QFontDatabase::styles(supplement).contains(QStringLiteral("Bold")));
    // Hanuman's fonts draw what Hanuman lacks from the supplement first.
    const QStringList substitutes = QFont::substitutes(QStringLiteral("Hanuman"));
    QCOMPARE(substitutes.size(), 1);
    // QFont can hand substitute names back in lower case, so case is ignored.
    QCOMPARE(substitutes.front().compare(supplement, Qt::CaseInsensitive), 0);
#else
    const QString tail = QStringLiteral("; Khmer text is shown in a substitute face");
    // The whole list is compared, so order and number count: a further warning that mentions a
    // face fails the test as well.
    QCOMPARE(
        g_warnings,
        QStringList(
            {QStringLiteral("Tevorin: cannot register the built-in face :/fonts/Hanuman-Regular.ttf") + tail,
             QStringLiteral("Tevorin: cannot register the built-in face :/fonts/Hanuman-Bold.ttf") + tail,
             QStringLiteral("Tevorin: cannot register the built-in face :/fonts/TevorinSupplement-Regular.ttf") + tail,
             QStringLiteral("Tevorin: cannot register the built-in face :/fonts/TevorinSupplement-Bold.ttf") + tail}));
    // A supplement that could not be registered must not be left behind as a substitute.
    QVERIFY(QFont::substitutes(QStringLiteral("Hanuman")).isEmpty());
#endif
}

#ifdef TEVORIN_FACES_EMBEDDED
void TestBuiltInFaces::supplementHasHanumansMetrics_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<char32_t>("character");
    QTest::addColumn<qreal>("ems"); // its advance
    QTest::addColumn<bool>("drawn");
    const struct {
        const char *name;
        char32_t character;
        qreal ems;
        bool drawn;
    } characters[] = {{"zero-width space", 0x200B, 0, false},
                      {"zero-width non-joiner", 0x200C, 0, false},
                      {"zero-width joiner", 0x200D, 0, false},
                      {"word joiner", 0x2060, 0, false},
                      {"byte-order mark", 0xFEFF, 0, false},
                      {"en dash", 0x2013, 0.5, true},
                      {"em dash", 0x2014, 1, true}};
    // Both styles are crossed with the seven characters, giving 14 rows with names such as "Bold
    // em dash".
    for (const char *style : {"Regular", "Bold"}) {
        for (const auto &c : characters)
            QTest::addRow("%s %s", style, c.name) << QString::fromLatin1(style) << c.character << c.ems << c.drawn;
    }
}

void TestBuiltInFaces::supplementHasHanumansMetrics()
{
    QFETCH(QString, style);
    QFETCH(char32_t, character);
    QFETCH(qreal, ems);
    QFETCH(bool, drawn);
    // Advances scale with this size: the en dash's 0.5 em becomes 1024 and the em dash's 1 em
    // becomes 2048, whole numbers that compare exactly.
    constexpr qreal size = 2048;
    // Loading the files directly keeps the font database and its substitutions out, so each face
    // answers for itself.
    const QRawFont hanuman(QStringLiteral(":/fonts/Hanuman-%1.ttf").arg(style), size);
    const QRawFont supplement(QStringLiteral(":/fonts/TevorinSupplement-%1.ttf").arg(style), size);
    QVERIFY(hanuman.isValid() && supplement.isValid());
    QCOMPARE(supplement.familyName(), QString::fromUtf8(tevorin::kSupplementFace));
    QCOMPARE(supplement.styleName(), style);
    QCOMPARE(supplement.weight(), hanuman.weight());
    // With equal ascent, descent and leading, a character drawn from the supplement does not alter
    // the height of a line set in Hanuman.
    QCOMPARE(supplement.ascent(), hanuman.ascent());
    QCOMPARE(supplement.descent(), hanuman.descent());
    QCOMPARE(supplement.leading(), hanuman.leading());

    // If Hanuman had the character, it would draw it itself and the supplement would not be
    // consulted.
    QVERIFY(!hanuman.supportsCharacter(character));
    QVERIFY(supplement.supportsCharacter(character));
    // The cast holds because the table's characters all lie below U+10000; a higher one would need
    // a surrogate pair and would be cut short here.
    const QList<quint32> glyphs = supplement.glyphIndexesForString(QString(QChar(static_cast<char16_t>(character))));
    QCOMPARE(glyphs.size(), 1);
    QCOMPARE(supplement.advancesForGlyphIndexes(glyphs).front().x(), ems * size);
    // A dash is the hyphen's stroke drawn out.
    const QRectF ink = supplement.pathForGlyph(glyphs.front()).boundingRect();
    // The zero-width characters must leave no ink, while a dash without an outline would be a
    // missing glyph.
    QCOMPARE(!ink.isEmpty(), drawn);
    if (drawn) {
        const QRectF hyphen =
            hanuman.pathForGlyph(hanuman.glyphIndexesForString(QStringLiteral("-")).front()).boundingRect();
        QCOMPARE(ink.top(), hyphen.top());
        QCOMPARE(ink.bottom(), hyphen.bottom());
        QCOMPARE(ink.left(), hyphen.left());
        // The hyphen's left margin is repeated on the right: if its ink starts at 100, the en
        // dash's must end at 1024 - 100 = 924.
        QCOMPARE(ink.right(), ems * size - hyphen.left());
    }
}
#endif

// The recording handler has to be in place before the application object is constructed, since the
// faces are registered during that construction. It is taken out again before qExec, so messages
// logged while the tests run do not reach the list.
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
