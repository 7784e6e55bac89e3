/*
 * Loads a made-up word list and concordance on a worker thread and compares the lines with a plain
 * split of the same bytes. WatchedStore supplies those bytes; a test sets its hooks before the
 * load runs, one to change how the streams deliver, the other to record the lookups in order. The
 * result comes through a future taken before the worker starts, and a failed load still delivers
 * one, with the exception inside it beside whatever was loaded. The last test leaves loading aside
 * and checks that runTogether runs two callables on two threads and passes an exception on.
 */
#include "backgroundtasks.h"
#include "bytelists.h"
#include "concordancetexts.h"
#include "filebytes.h"
#include "linelist.h"
#include "literalscan.h"
#include "lookup.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using testsupport::byteArrays;
using testsupport::literalSplit;
using tevorin::BackgroundTasks;
using tevorin::ConcordanceLoad;
using tevorin::ConcordanceTexts;
using tevorin::LineList;
using tevorin::MemoryResourceStore;
using tevorin::ResourceStream;

namespace {

// A made-up word list and concordance text with CR LF, lone CR and LF breaks.
const std::string kWords = "a\r\nab\rb\n";
// The literals are cut after \xA0 because a hex escape swallows every hex digit behind it: "\xA02"
// would be read as one escape. Each header is a word, a no-break space and the number of lines
// under it, so #a has 2, #b and #ab have 1. The text ends without a line break.
const std::string kText = "#a\xC2\xA0"
                          "2\r\nx 1:1\r\ny 1:2\n#b\xC2\xA0"
                          "1\rz 2:3\r\n#ab\xC2\xA0"
                          "1\r\nw 3:4";

// A store of the made-up pair whose streams come as `streams` makes them
// from the bytes, and which tells `seeOpen` of every lookup.
class WatchedStore : public MemoryResourceStore {
public:
    // There is no verse text here; a test that wants one adds it.
    WatchedStore()
    {
        add("TEXT", "LIST", kWords);
        add("TEXT", "CONC", kText);
    }

    // Left empty, the streams of the base store go out unchanged. The worker reads this without a
    // lock, so set it before the load runs.
    std::function<ResourceStream(std::string_view bytes)> streams;
    // Called on the thread that does the lookup, so whatever it writes to must outlive the worker.
    // The name arrives in upper case, "LIST" where "List" was asked for.
    std::function<void(const std::string &name)> seeOpen;

protected:
    std::optional<ResourceStream> find(const std::string &type, const std::string &name) const override
    {
        // Told before the search, so that a resource the store lacks is reported as well.
        if (seeOpen)
            seeOpen(name);
        std::optional<ResourceStream> stream = MemoryResourceStore::find(type, name);
        // Only a resource that was found is wrapped anew; an empty result has to stay empty for
        // the load to see it as missing. The new stream is given the same bytes, so addresses can
        // still be compared.
        if (stream && streams)
            stream = streams(stream->bytes());
        return stream;
    }
};

// A stream whose reads run out of memory.
ResourceStream runningOutOfMemory(std::string_view bytes)
{
    // Opening succeeds and the size is known; the exception comes only when the reader is called,
    // in the middle of the load.
    return ResourceStream(bytes, [](std::size_t, char *, std::size_t) { throw std::bad_alloc(); });
}

// The texts of `load`, loaded on a worker as start-up loads them.
ConcordanceTexts loadedOnAWorker(ConcordanceLoad &load)
{
    // Taken before the worker exists, so the result has somewhere to go however soon the load is
    // done.
    std::future<ConcordanceTexts> texts = load.texts();
    // Declared after the future and therefore destroyed first. Its task holds a reference to the
    // caller's load, which must live until the worker has ended.
    const BackgroundTasks worker({[&load] { load.run(); }});
    // Moved on the way, as at start-up: the header notes go along.
    ConcordanceTexts taken;
    // Blocks until the load has delivered, whether it succeeded or failed.
    taken = texts.get();
    return taken;
}

// What stopped a load: the message of a missing resource, or "out of memory".
QString failureOf(const ConcordanceTexts &texts)
{
    // A null exception pointer means the load went through.
    if (!texts.failure)
        return QString();
    // The pointer cannot be looked into; throwing it again is the way to reach the type and the
    // message.
    try {
        std::rethrow_exception(texts.failure);
    } catch (const tevorin::ResourceNotFound &missing) {
        return QString::fromUtf8(missing.what());
    } catch (const std::bad_alloc &) {
        return QStringLiteral("out of memory");
    } catch (...) {
        // An unexpected exception becomes a text that matches no row, so the comparison fails with
        // a readable message instead of the exception leaving the test.
        return QStringLiteral("another failure");
    }
}

} // namespace

// Qt Test runs a slot once for each row made by the slot of the same name with _data at its end,
// or once if there is none. Every test builds its own store, so they can run alone or in any
// order.
class TestPreload : public QObject {
    Q_OBJECT
private slots:
    void loadsBothTextsAsAPlainSplitWithTheEntries_data();
    void loadsBothTextsAsAPlainSplitWithTheEntries();
    void givesTheDevelopmentPairAsAPlainSplit();
    void loadsTheVerseTextsWhenTheStoreHasThem_data();
    void loadsTheVerseTextsWhenTheStoreHasThem();
    void stopsAtTheFirstFailureWithWhatItLoaded_data();
    void stopsAtTheFirstFailureWithWhatItLoaded();
    void textsKeepTheStoreTheyWereGiven();
    void runsTheTasksInOrderOnOneWorker_data();
    void runsTheTasksInOrderOnOneWorker();
    void runsTwoTasksTogether_data();
    void runsTwoTasksTogether();
};

// Both rows expect the same result: how the bytes are delivered must not show in the texts.
void TestPreload::loadsBothTextsAsAPlainSplitWithTheEntries_data()
{
    QTest::addColumn<bool>("reader");
    QTest::newRow("bytes where they lie") << false;
    // As the executable's store hands its resources out.
    QTest::newRow("bytes through the store's reader") << true;
}

void TestPreload::loadsBothTextsAsAPlainSplitWithTheEntries()
{
    QFETCH(bool, reader);
    WatchedStore store;
    if (reader)
        store.streams = testsupport::streamWithReader;
    ConcordanceLoad load(store);
    const ConcordanceTexts texts = loadedOnAWorker(load);

    QVERIFY(!texts.failure);
    // CR LF counts as one break and a lone CR as one too, and the LF at the end adds no empty
    // line: "a\r\nab\rb\n" gives three words.
    QCOMPARE(byteArrays(texts.words), (QByteArrayList{"a", "ab", "b"}));
    QCOMPARE(byteArrays(texts.concordance), byteArrays(literalSplit(kText)));
    // The lines are views into the store's bytes: nothing is copied.
    QCOMPARE(static_cast<const void *>(texts.words.text().data()),
             static_cast<const void *>(store.open("List", "TEXT").bytes().data()));
    QCOMPARE(static_cast<const void *>(texts.concordance.text().data()),
             static_cast<const void *>(store.open("Conc", "TEXT").bytes().data()));
    // One for each line that starts with #.
    QCOMPARE(texts.entries.headerCount(), std::size_t(3));
    // An entry is its header without the #, then the lines up to the next header. Looking for "a"
    // must not bring in "#ab", which begins with the same letter.
    QCOMPARE(byteArrays(texts.entries.collect("a")), (QByteArrayList{"a\xC2\xA0"
                                                                     "2",
                                                                     "x 1:1", "y 1:2"}));
    // The last entry is closed by the end of the text, not by another header.
    QCOMPARE(byteArrays(texts.entries.collect("ab")), (QByteArrayList{"ab\xC2\xA0"
                                                                      "1",
                                                                      "w 3:4"}));
}

void TestPreload::givesTheDevelopmentPairAsAPlainSplit()
{
    WatchedStore store;
    store.streams = testsupport::streamWithReader;
    const std::string list = tevorin::readFile(TEVORIN_DEV_LIST);
    const std::string conc = tevorin::readFile(TEVORIN_DEV_CONC);
    // Takes the place of the small list the constructor stored under the same type and name; the
    // comparisons below hold only if the later one wins.
    store.add("TEXT", "LIST", list);
    store.add("TEXT", "CONC", conc);
    ConcordanceLoad load(store);
    const ConcordanceTexts texts = loadedOnAWorker(load);

    QVERIFY(!texts.failure);
    QCOMPARE(byteArrays(texts.words), byteArrays(literalSplit(list)));
    QCOMPARE(byteArrays(texts.concordance), byteArrays(literalSplit(conc)));
    // A second, separate split of the same bytes, so the expected entries do not come from the
    // lines under test.
    LineList split;
    split.loadFromBytes(conc);
    // The pair belongs together: as many headers as listed words.
    QCOMPARE(texts.entries.headerCount(), texts.words.size());
    // Every listed word is looked up and compared with a plain scan of the lines for that word.
    for (std::string_view word : texts.words)
        QCOMPARE(byteArrays(texts.entries.collect(word)), byteArrays(testsupport::literalEntryScan(split, word)));
}

void TestPreload::loadsTheVerseTextsWhenTheStoreHasThem_data()
{
    QTest::addColumn<bool>("withVerses");
    QTest::addColumn<bool>("reader");
    QTest::newRow("none, as in the generated pair") << false << false;
    QTest::newRow("verse texts") << true << false;
    QTest::newRow("verse texts through the store's reader") << true << true;
}

void TestPreload::loadsTheVerseTextsWhenTheStoreHasThem()
{
    QFETCH(bool, withVerses);
    QFETCH(bool, reader);
    // Tab-separated lines of book, chapter, verse and text, with Khmer digits. The third line has
    // "ច." where the others have a verse number.
    const std::string verses = "លោក\t១\t១\tពន្លឺ\r\nលោក\t១\t២\tងងឹត\r\nទំនុក\t៣\tច.\tចម្រៀង";
    WatchedStore store;
    // Stored under the name TEXT, which is also the type's name.
    if (withVerses)
        store.add("TEXT", "TEXT", verses);
    if (reader)
        store.streams = testsupport::streamWithReader;
    ConcordanceLoad load(store);
    const ConcordanceTexts texts = loadedOnAWorker(load);

    // Without them nothing fails: the program has no verse texts to show.
    QVERIFY(!texts.failure);
    QCOMPARE(byteArrays(texts.concordance), byteArrays(literalSplit(kText)));
    // Empty exactly when the store had none.
    QCOMPARE(texts.verses.empty(), !withVerses);
    // The remaining checks need a verse text.
    if (!withVerses)
        return;
    QCOMPARE(byteArrays(texts.verses.lines()), byteArrays(literalSplit(verses)));
    QCOMPARE(static_cast<const void *>(texts.verses.lines().text().data()),
             static_cast<const void *>(store.open("Text", "TEXT").bytes().data()));
    QCOMPARE(texts.verses.find({1, 1, 2}), std::optional<std::size_t>(1));
    // The "ច." line is found as verse 0 of its chapter.
    QCOMPARE(texts.verses.find({19, 3, 0}), std::optional<std::size_t>(2));
}

void TestPreload::stopsAtTheFirstFailureWithWhatItLoaded_data()
{
    // The resource taken out of the store, or empty for none. The message keeps the spelling asked
    // for, "List", while the lookups are recorded as "LIST".
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("outOfMemory");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QByteArrayList>("words");
    QTest::addColumn<QStringList>("opened");

    const QByteArrayList words = {"a", "ab", "b"};
    QTest::newRow("List missing") << "List" << false << R"(Resource "List" not found)" << QByteArrayList{}
                                  << QStringList{"LIST"};
    // The words were loaded before the failure and stay in the result.
    QTest::newRow("Conc missing") << "Conc" << false << R"(Resource "Conc" not found)" << words
                                  << QStringList{"LIST", "CONC"};
    // The list is found but cannot be read, so the words are empty and the concordance is not
    // looked up.
    QTest::newRow("out of memory while reading")
        << "" << true << "out of memory" << QByteArrayList{} << QStringList{"LIST"};
}

void TestPreload::stopsAtTheFirstFailureWithWhatItLoaded()
{
    QFETCH(QString, missing);
    QFETCH(bool, outOfMemory);
    QFETCH(QString, failure);
    QFETCH(QByteArrayList, words);
    QFETCH(QStringList, opened);

    WatchedStore store;
    if (outOfMemory)
        store.streams = runningOutOfMemory;
    QStringList seen;
    // Filled on the worker's thread without a lock. That holds because it is read only after
    // loadedOnAWorker has returned, when the worker has ended.
    store.seeOpen = [&seen](const std::string &name) { seen.append(QString::fromStdString(name)); };
    // Removes "List" although it was added as "LIST": case does not count here either.
    if (!missing.isEmpty())
        store.remove("TEXT", missing.toStdString());
    ConcordanceLoad load(store);
    const ConcordanceTexts texts = loadedOnAWorker(load);

    QCOMPARE(failureOf(texts), failure);
    QCOMPARE(byteArrays(texts.words), words);
    // What was not reached stays empty but can still be asked: a lookup finds nothing and does not
    // fail.
    QVERIFY(texts.concordance.empty());
    QCOMPARE(texts.entries.headerCount(), std::size_t(0));
    QVERIFY(texts.entries.collect("a").empty());
    // Nothing after the failure is even looked for.
    QCOMPARE(seen, opened);
}

// Given a shared pointer, the load shares the store with its texts, whose lines are views into the
// store's bytes. The store must therefore live as long as the texts, even when the load is gone.
void TestPreload::textsKeepTheStoreTheyWereGiven()
{
    auto store = std::make_shared<WatchedStore>();
    // Watches the store without keeping it alive.
    const std::weak_ptr<WatchedStore> watch = store;
    // Moved in, so this function holds no owner of its own that would hide a store released too
    // early.
    auto load = std::make_unique<ConcordanceLoad>(std::move(store));
    auto texts = std::make_unique<ConcordanceTexts>(loadedOnAWorker(*load));
    // From here only the texts can hold the store.
    load.reset();

    QVERIFY(!watch.expired());
    QCOMPARE(byteArrays(texts->words), (QByteArrayList{"a", "ab", "b"}));
    QCOMPARE(byteArrays(texts->entries.collect("b")), (QByteArrayList{"b\xC2\xA0"
                                                                      "1",
                                                                      "z 2:3"}));
    // The last owner goes, and the store must go with it; otherwise something else still holds it.
    texts.reset();
    QVERIFY(watch.expired());
}

void TestPreload::runsTheTasksInOrderOnOneWorker_data()
{
    QTest::addColumn<bool>("firstFails");
    QTest::newRow("first task done") << false;
    QTest::newRow("first task failed") << true;
}

// Tasks and store lookups write to one list, which shows their order across both. TEXT is looked
// up although the store has none, since the verse texts are optional.
void TestPreload::runsTheTasksInOrderOnOneWorker()
{
    QFETCH(bool, firstFails);
    std::mutex mutex;
    QStringList seen;
    std::vector<std::thread::id> threads;
    // Records the caller's thread beside each event. The lists are guarded because the calls come
    // from another thread than this one.
    const auto note = [&](const std::string &what) {
        const std::lock_guard<std::mutex> lock(mutex);
        seen.append(QString::fromStdString(what));
        threads.push_back(std::this_thread::get_id());
    };
    WatchedStore store;
    store.seeOpen = note;
    ConcordanceLoad load(store);
    std::future<ConcordanceTexts> texts = load.texts();
    {
        // As start-up runs its work: a task of its own first, the load next.
        const BackgroundTasks worker({[&] {
                                          // Noted before the throw, so both rows expect the same
                                          // list.
                                          note("first");
                                          // An exception that leaves one task must not keep the
                                          // later ones from running, nor end the program.
                                          if (firstFails)
                                              throw std::runtime_error("no font configuration");
                                      },
                                      [&load] { load.run(); }, [&] { note("last"); }});
    }

    // Ended with the worker: every task has run, one after the other.
    QCOMPARE(seen, (QStringList{"first", "LIST", "CONC", "TEXT", "last"}));
    // All events share one thread, and it is not the test's own.
    for (std::thread::id thread : threads) {
        QVERIFY(thread == threads.front());
        QVERIFY(thread != std::this_thread::get_id());
    }
    // A wait of zero seconds only asks: the result has to be there already, since the worker has
    // ended.
    QVERIFY(texts.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    const ConcordanceTexts loaded = texts.get();
    // The first task's exception stays out of the load's result.
    QVERIFY(!loaded.failure);
    QCOMPARE(byteArrays(loaded.concordance), byteArrays(literalSplit(kText)));
}

// Two halves of a work at once: both run, the second on a thread of its
// own, and a failure of either comes out once both have ended.
void TestPreload::runsTwoTasksTogether_data()
{
    // The text in "thrown" is the message of the exception expected from runTogether, null when
    // none is.
    QTest::addColumn<bool>("hereFails");
    QTest::addColumn<bool>("besideFails");
    QTest::addColumn<QString>("thrown");
    QTest::newRow("both end") << false << false << QString();
    QTest::newRow("the one here fails") << true << false << QStringLiteral("here");
    QTest::newRow("the one beside fails") << false << true << QStringLiteral("beside");
    // Only one exception can come out, and the first callable's goes before the second's.
    QTest::newRow("both fail: the one here is told") << true << true << QStringLiteral("here");
}

void TestPreload::runsTwoTasksTogether()
{
    QFETCH(bool, hereFails);
    QFETCH(bool, besideFails);
    QFETCH(QString, thrown);
    // Lets the second callable wait for the first. Were the second run to its end before the first
    // began, the wait would time out and the check below would fail.
    std::promise<void> hereEnds;
    std::future<void> hereEnded = hereEnds.get_future();
    // Not atomic: written on the other thread and read only after runTogether has returned, which
    // it does once both have ended.
    bool besideSawHereEnd = false;
    std::atomic<bool> besideEnded{false};
    std::thread::id besideThread;
    QString caught;
    try {
        tevorin::runTogether(
            [&] {
                // Set before the throw; otherwise the other side would wait its full 60 seconds in
                // the rows where this one fails.
                hereEnds.set_value();
                if (hereFails)
                    throw std::runtime_error("here");
            },
            [&] {
                besideThread = std::this_thread::get_id();
                // Still running when the one here has ended: it waits for
                // that end.
                besideSawHereEnd = hereEnded.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
                // Also before the throw, so it holds in every row.
                besideEnded = true;
                if (besideFails)
                    throw std::runtime_error("beside");
            });
    } catch (const std::runtime_error &e) {
        caught = QString::fromUtf8(e.what());
    }
    // Checked in the failing rows too: an exception must not come out while the other callable is
    // still running.
    QVERIFY(besideSawHereEnd);
    QVERIFY(besideEnded);
    QVERIFY(besideThread != std::this_thread::get_id());
    QCOMPARE(caught, thrown);
}

// Runs without an application object. The moc output is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_APPLESS_MAIN(TestPreload)
#include "tst_preload.moc"
