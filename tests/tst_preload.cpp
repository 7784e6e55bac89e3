#include "bytelists.h"
#include "filebytes.h"
#include "linelist.h"
#include "literalscan.h"
#include "lookup.h"
#include "preload.h"

#include <QTest>

#include <optional>
#include <stdexcept>
#include <thread>

using testsupport::byteArrays;
using testsupport::streamWithReader;
using tevorin::ConcordancePreload;
using tevorin::EntryLookup;
using tevorin::LineList;
using tevorin::MemoryResourceStore;
using tevorin::ResourceStream;

namespace {

// A made-up concordance text with CR LF, lone CR and LF breaks.
const std::string kText = "#a\xC2\xA0"
                          "2\r\nx 1:1\r\ny 1:2\n#b\xC2\xA0"
                          "1\rz 2:3\r\n#ab\xC2\xA0"
                          "1\r\nw 3:4";

// A store whose lookups fail on any thread but the one that made it, as a
// worker's would when memory runs out there.
class WorkerFailingStore : public MemoryResourceStore {
protected:
    std::optional<ResourceStream> find(const std::string &type, const std::string &name) const override
    {
        if (std::this_thread::get_id() != m_owner)
            throw std::bad_alloc();
        return MemoryResourceStore::find(type, name);
    }

private:
    const std::thread::id m_owner = std::this_thread::get_id();
};

} // namespace

class TestPreload : public QObject {
    Q_OBJECT
private slots:
    void takesOverTheTextLoadedFromTheSameBytes();
    void givesTheDevelopmentPairAsALoadWould();
    void leavesTheLoadToTheCallerOtherwise_data();
    void leavesTheLoadToTheCallerOtherwise();
};

void TestPreload::takesOverTheTextLoadedFromTheSameBytes()
{
    MemoryResourceStore store;
    store.add("TEXT", "CONC", kText);
    ConcordancePreload preload(store, "Conc", "text");
    const ResourceStream stream = store.open("Conc", "TEXT");
    LineList text;
    EntryLookup entries;
    QVERIFY(ConcordancePreload::take(stream, text, entries));

    QCOMPARE(byteArrays(text), byteArrays(testsupport::literalSplit(kText)));
    // The lines are views into the store's bytes, as a load's are.
    QCOMPARE(static_cast<const void *>(text.text().data()), static_cast<const void *>(stream.bytes().data()));
    QCOMPARE(entries.headerCount(), std::size_t(3));
    QCOMPARE(byteArrays(entries.collect("a")), (QByteArrayList{"a\xC2\xA0"
                                                               "2",
                                                               "x 1:1", "y 1:2"}));
    QCOMPARE(byteArrays(entries.collect("ab")), (QByteArrayList{"ab\xC2\xA0"
                                                                "1",
                                                                "w 3:4"}));

    // Taken once: a second load of the same bytes splits them itself.
    LineList again;
    EntryLookup againEntries;
    QVERIFY(!ConcordancePreload::take(stream, again, againEntries));
}

void TestPreload::givesTheDevelopmentPairAsALoadWould()
{
    const std::string listBytes = tevorin::readFile(TEVORIN_DEV_LIST);
    MemoryResourceStore store;
    store.add("TEXT", "CONC", tevorin::readFile(TEVORIN_DEV_CONC));
    ConcordancePreload preload(store, "Conc", "TEXT");
    const ResourceStream stream = store.open("Conc", "TEXT");
    LineList text;
    EntryLookup entries;
    QVERIFY(ConcordancePreload::take(stream, text, entries));

    LineList words, loaded;
    words.loadFromBytes(listBytes);
    loaded.loadFromBytes(stream.bytes());
    QCOMPARE(byteArrays(text), byteArrays(loaded));
    QCOMPARE(entries.headerCount(), words.size());
    for (std::string_view word : words)
        QCOMPARE(byteArrays(entries.collect(word)), byteArrays(testsupport::literalEntryScan(loaded, word)));
}

void TestPreload::leavesTheLoadToTheCallerOtherwise_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("other bytes than the preload's") << "other bytes";
    QTest::newRow("equal bytes in another place") << "equal bytes";
    QTest::newRow("the worker failed") << "worker failed";
    QTest::newRow("no preload any more") << "ended";
}

void TestPreload::leavesTheLoadToTheCallerOtherwise()
{
    QFETCH(QString, situation);
    MemoryResourceStore plainStore;
    WorkerFailingStore failingStore;
    MemoryResourceStore &store = situation == "worker failed" ? failingStore : plainStore;
    store.add("TEXT", "CONC", kText);
    std::optional<ConcordancePreload> preload(std::in_place, store, "Conc", "TEXT");
    if (situation == "ended")
        preload.reset();

    const std::string other = "#c\xC2\xA0"
                              "1\r\nv 4:5";
    const ResourceStream stream = situation == "other bytes"   ? ResourceStream(other)
                                  : situation == "equal bytes" ? streamWithReader(kText)
                                                               : store.open("Conc", "TEXT");
    // What the caller had before stays as it was.
    LineList text;
    text.loadFromBytes(other);
    EntryLookup entries;
    entries.index(text);
    QVERIFY(!ConcordancePreload::take(stream, text, entries));
    QCOMPARE(byteArrays(text), (QByteArrayList{"#c\xC2\xA0"
                                               "1",
                                               "v 4:5"}));
    QCOMPARE(byteArrays(entries.collect("c")), (QByteArrayList{"c\xC2\xA0"
                                                               "1",
                                                               "v 4:5"}));

    // The caller's own load gives the text.
    entries.load(text, stream);
    QCOMPARE(byteArrays(text), byteArrays(testsupport::literalSplit(stream.bytes())));
}

QTEST_APPLESS_MAIN(TestPreload)
#include "tst_preload.moc"
