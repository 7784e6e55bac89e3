// The texts of an opened Bible text once they are kept: the kept files take
// the place of the memory of the large ones, and the bytes read stay the
// same; a small text, which lies in the heap among other blocks, keeps its
// memory whatever its address.

#include "builttexts.h"
#include "constants.h"
#include "kepttexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>

class TestBuiltTexts : public QObject {
    Q_OBJECT
private slots:
    void keptFilesStandInForLargeTexts_data();
    void keptFilesStandInForLargeTexts();
};

namespace {

// `size` bytes of text that differ from line to line.
tevorin::PagedString madeUp(std::size_t size, char first)
{
    tevorin::PagedString text;
    text.reserve(size);
    for (std::size_t i = 0; text.size() < size; ++i)
        text += std::string(1, static_cast<char>(first + i % 20)) + std::to_string(i) + "\r\n";
    text.resize(size);
    return text;
}

// Whether this process maps the file at `path`.
bool mapsFile(const QString &path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFile::encodeName(path));
}

std::string bytesOf(const tevorin::ResourceStore &store, const char *name)
{
    return std::string(store.open(name, tevorin::kTextType).bytes());
}

} // namespace

void TestBuiltTexts::keptFilesStandInForLargeTexts_data()
{
    QTest::addColumn<qulonglong>("listSize");
    QTest::addColumn<qulonglong>("concSize");
    QTest::addColumn<qulonglong>("versesSize");
    QTest::addColumn<int>("standing");

    QTest::newRow("all small") << 100ull << 4000ull << 9000ull << 0;
    QTest::newRow("a large concordance") << 100ull << (300ull << 10) << 9000ull << 1;
    QTest::newRow("all large, over a huge page") << (256ull << 10) << (5ull << 20) << (3ull << 20) << 3;
    QTest::newRow("a pair made already, no verse texts") << (300ull << 10) << (3ull << 20) << 0ull << 2;
}

void TestBuiltTexts::keptFilesStandInForLargeTexts()
{
    QFETCH(qulonglong, listSize);
    QFETCH(qulonglong, concSize);
    QFETCH(qulonglong, versesSize);
    QFETCH(int, standing);

    const tevorin::PagedString list = madeUp(listSize, 'a');
    const tevorin::PagedString conc = madeUp(concSize, 'A');
    const tevorin::PagedString verses = madeUp(versesSize, 'K');
    const BuiltTexts texts{list, conc, verses};

    QTemporaryDir home;
    const KeptTexts kept(home.filePath(QStringLiteral("data")), home.filePath(QStringLiteral("Tevorin.ini")));
    const KeptPair pair =
        kept.pair(kept.keep(list, conc, verses, {QStringLiteral("ក"), QStringLiteral("/from"), {}, {}}).text.id);

    QCOMPARE(texts.standOn(pair), static_cast<std::size_t>(standing));
    int mapped = 0;
    for (const char *name : {tevorin::kListResource, tevorin::kConcResource, tevorin::kVersesResource})
        mapped += mapsFile(pair.filePath(name));
    QCOMPARE(mapped, standing);

    // The same bytes, read from the store, before and after.
    QCOMPARE(bytesOf(texts, tevorin::kListResource), std::string(list.begin(), list.end()));
    QCOMPARE(bytesOf(texts, tevorin::kConcResource), std::string(conc.begin(), conc.end()));
    if (versesSize > 0)
        QCOMPARE(bytesOf(texts, tevorin::kVersesResource), std::string(verses.begin(), verses.end()));
    else
        QVERIFY(!texts.openIfPresent(tevorin::kVersesResource, tevorin::kTextType));
}

QTEST_GUILESS_MAIN(TestBuiltTexts)
#include "tst_builttexts.moc"
