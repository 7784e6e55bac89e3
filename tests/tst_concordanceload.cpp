// The concordance's texts loaded from a store: the texts, or what stopped
// the load thrown; or, for the main window's creation handler, what stopped
// it carried in the texts with what was loaded until then.

#include "concordancetexts.h"
#include "resourcestore.h"

#include <QTest>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

using tevorin::ConcordanceTexts;
using tevorin::MemoryResourceStore;

namespace {

const std::string kList = "ក\r\nកូន";
// Two entries in the order of kList, each a header and one tab-separated body line. The header's
// number is the count of body lines in Khmer digits, here ១ for 1.
const std::string kConc = "#ក\xC2\xA0\xC2\xA0\xE2\x80\x94\xC2\xA0\xC2\xA0១\r\n"
                          "លោក\t១\t:\t១\tក.\r\n"
                          "#កូន\xC2\xA0\xC2\xA0\xE2\x80\x94\xC2\xA0\xC2\xA0១\r\n"
                          "លោក\t៤\t:\t១\tក.\xC2\xA0ប្រុស";

std::vector<std::string> words(const ConcordanceTexts &texts)
{
    std::vector<std::string> listed;
    for (std::string_view word : texts.words)
        listed.emplace_back(word);
    return listed;
}

// Gives an empty string when no failure is carried, which equals the empty "failure" column of the
// row that loads whole. Otherwise the stored exception has to be rethrown, since an exception_ptr
// gives no other way to its message.
std::string failureOf(const ConcordanceTexts &texts)
{
    if (!texts.failure)
        return {};
    try {
        std::rethrow_exception(texts.failure);
    } catch (const std::exception &e) {
        return e.what();
    }
}

} // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)

class TestConcordanceLoad : public QObject {
    Q_OBJECT
private slots:
    void givesTheTextsOrThrowsWhatStoppedIt_data();
    void givesTheTextsOrThrowsWhatStoppedIt();
    void textsKeepAStoreTheyAreGiven();
};

void TestConcordanceLoad::givesTheTextsOrThrowsWhatStoppedIt_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("failure");
    // What the texts hold when the failure goes with them.
    QTest::addColumn<std::vector<std::string>>("words");
    // The two missing rows differ because List is read first: without it nothing is loaded,
    // without Conc the words are there already and only the entries are lacking.
    QTest::addColumn<int>("entries");

    const std::vector<std::string> both = {"ក", "កូន"};
    QTest::newRow("the whole pair") << QString() << QString() << both << 2;
    QTest::newRow("List missing") << "List"
                                  << R"(Resource "List" not found)" << std::vector<std::string>{} << 0;
    QTest::newRow("Conc missing") << "Conc"
                                  << R"(Resource "Conc" not found)" << both << 0;
}

void TestConcordanceLoad::givesTheTextsOrThrowsWhatStoppedIt()
{
    QFETCH(QString, missing);
    QFETCH(QString, failure);
    QFETCH(std::vector<std::string>, words);
    QFETCH(int, entries);
    MemoryResourceStore store;
    store.add("TEXT", "List", kList);
    store.add("TEXT", "Conc", kConc);
    if (!missing.isEmpty())
        store.remove("TEXT", missing.toStdString());

    // Stays empty when nothing is thrown, so the one comparison after the try block covers both
    // outcomes: a load that should have thrown but returned fails there too.
    std::string thrown;
    try {
        const ConcordanceTexts texts = tevorin::loadConcordance(store);
        // The fetched column named words hides the function, hence the leading colons.
        QCOMPARE(::words(texts), words);
        QCOMPARE(texts.entries.headerCount(), std::size_t(entries));
        QVERIFY(!texts.failure);
    } catch (const std::exception &e) {
        thrown = e.what();
    }
    QCOMPARE(QString::fromStdString(thrown), failure);

    // No try block here: this loader has to return in each row.
    const ConcordanceTexts carried = tevorin::loadConcordanceCarryingFailure(store);
    QCOMPARE(QString::fromStdString(failureOf(carried)), failure);
    QCOMPARE(::words(carried), words);
    QCOMPARE(carried.entries.headerCount(), std::size_t(entries));
}

void TestConcordanceLoad::textsKeepAStoreTheyAreGiven()
{
    auto store = std::make_shared<MemoryResourceStore>();
    store->add("TEXT", "List", kList);
    store->add("TEXT", "Conc", kConc);
    // Watches the store without owning it, and is taken before the move below empties the pointer.
    const std::weak_ptr<MemoryResourceStore> watch = store;
    auto texts = std::make_unique<ConcordanceTexts>(tevorin::loadConcordance(std::move(store)));

    QVERIFY(!watch.expired());
    QCOMPARE(words(*texts), (std::vector<std::string>{"ក", "កូន"}));
    // The header and its one body line.
    QCOMPARE(texts->entries.collect("កូន").size(), std::size_t(2));
    texts.reset();
    // The texts were the last owner, so the store goes with them.
    QVERIFY(watch.expired());
}

QTEST_APPLESS_MAIN(TestConcordanceLoad)
#include "tst_concordanceload.moc"
