#include "bytelists.h"
#include "filebytes.h"
#include "linelist.h"
#include "literalscan.h"
#include "lookup.h"
#include "preload.h"

#include <QTest>

#include <atomic>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <thread>

using testsupport::byteArrays;
using testsupport::streamWithReader;
using tevorin::EntryLookup;
using tevorin::LineList;
using tevorin::MemoryResourceStore;
using tevorin::ResourceStream;
using tevorin::TextPreload;

namespace {

// A made-up concordance text with CR LF, lone CR and LF breaks.
const std::string kText = "#a\xC2\xA0"
                          "2\r\nx 1:1\r\ny 1:2\n#b\xC2\xA0"
                          "1\rz 2:3\r\n#ab\xC2\xA0"
                          "1\r\nw 3:4";

// A stream whose reader fails on any thread but the one that opened it, as a
// worker's read would when memory runs out there.
ResourceStream failingOnWorkers(std::string_view bytes)
{
    return ResourceStream(
        bytes, [bytes, owner = std::this_thread::get_id()](std::size_t offset, char *into, std::size_t size) {
            if (std::this_thread::get_id() != owner)
                throw std::bad_alloc();
            std::memcpy(into, bytes.data() + offset, size);
        });
}

class WorkerFailingStore : public MemoryResourceStore {
protected:
    std::optional<ResourceStream> find(const std::string &type, const std::string &name) const override
    {
        std::optional<ResourceStream> stream = MemoryResourceStore::find(type, name);
        if (stream)
            stream = failingOnWorkers(stream->bytes());
        return stream;
    }
};

} // namespace

class TestPreload : public QObject {
    Q_OBJECT
private slots:
    void takesOverTheTextLoadedFromTheSameBytes();
    void givesTheDevelopmentPairAsALoadWould();
    void runsTheFirstWorkOnTheWorkerBeforeTheTexts_data();
    void runsTheFirstWorkOnTheWorkerBeforeTheTexts();
    void leavesTheLoadToTheCallerOtherwise_data();
    void leavesTheLoadToTheCallerOtherwise();
};

void TestPreload::takesOverTheTextLoadedFromTheSameBytes()
{
    const std::string words = "a\r\nab\r\nb";
    MemoryResourceStore store;
    store.add("TEXT", "LIST", words);
    store.add("TEXT", "CONC", kText);
    // Both, as at start-up, each taken by a load of its own bytes.
    TextPreload preload(store, {{"List", "TEXT"}, {"Conc", "text"}});
    const ResourceStream stream = store.open("Conc", "TEXT");
    LineList text;
    EntryLookup entries;
    QVERIFY(TextPreload::take(stream, text, entries));
    LineList list;
    QVERIFY(TextPreload::take(store.open("List", "TEXT"), list));
    QCOMPARE(byteArrays(list), (QByteArrayList{"a", "ab", "b"}));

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
    QVERIFY(!TextPreload::take(stream, again, againEntries));
}

void TestPreload::givesTheDevelopmentPairAsALoadWould()
{
    const std::string listBytes = tevorin::readFile(TEVORIN_DEV_LIST);
    MemoryResourceStore store;
    store.add("TEXT", "CONC", tevorin::readFile(TEVORIN_DEV_CONC));
    TextPreload preload(store, {{"Conc", "TEXT"}});
    const ResourceStream stream = store.open("Conc", "TEXT");
    LineList text;
    EntryLookup entries;
    QVERIFY(TextPreload::take(stream, text, entries));

    LineList words, loaded;
    words.loadFromBytes(listBytes);
    loaded.loadFromBytes(stream.bytes());
    QCOMPARE(byteArrays(text), byteArrays(loaded));
    QCOMPARE(entries.headerCount(), words.size());
    for (std::string_view word : words)
        QCOMPARE(byteArrays(entries.collect(word)), byteArrays(testsupport::literalEntryScan(loaded, word)));
}

void TestPreload::runsTheFirstWorkOnTheWorkerBeforeTheTexts_data()
{
    QTest::addColumn<bool>("throws");
    QTest::newRow("first work done") << false;
    QTest::newRow("first work failed") << true;
}

void TestPreload::runsTheFirstWorkOnTheWorkerBeforeTheTexts()
{
    QFETCH(bool, throws);
    MemoryResourceStore store;
    store.add("TEXT", "CONC", kText);
    std::atomic<bool> ran{false};
    std::thread::id ranOn;
    TextPreload preload(store, {{"Conc", "TEXT"}}, [&] {
        ranOn = std::this_thread::get_id();
        ran = true;
        if (throws)
            throw std::runtime_error("no font configuration");
    });
    LineList text;
    EntryLookup entries;
    // Taking the text waits for it, and it comes after the first work.
    QVERIFY(TextPreload::take(store.open("Conc", "TEXT"), text, entries));
    QVERIFY(ran);
    QVERIFY(ranOn != std::this_thread::get_id());
    QCOMPARE(byteArrays(text), byteArrays(testsupport::literalSplit(kText)));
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
    std::optional<TextPreload> preload(std::in_place, store,
                                       std::initializer_list<TextPreload::Resource>{{"Conc", "TEXT"}});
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
    QVERIFY(!TextPreload::take(stream, text, entries));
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
