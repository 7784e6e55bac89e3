/*
 * Checks where resource bytes come from: a store in memory, the resources built into the program,
 * and a file mapped from disk. Both stores are asked through open with a name and a type, ignore
 * case and throw ResourceNotFound for what they lack. The mapped file gives its contents as one
 * view and, where it has a reader, also piece by piece from a given offset. Files are written to
 * temporary folders, so the tests do not depend on each other.
 */
#include "constants.h"
#include "embeddedresources.h"
#include "filebytes.h"
#include "mappedfile.h"
#include "resourcestore.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>
#include <string>

using tevorin::MemoryResourceStore;
using tevorin::ResourceNotFound;
using tevorin::ResourceStore;

class TestResourceStore : public QObject {
    Q_OBJECT
private slots:
    void matchesNamesAndTypesWithoutCase_data();
    void matchesNamesAndTypesWithoutCase();
    void missingResourceNamesItAsAsked_data();
    void missingResourceNamesItAsAsked();
    void embeddedTextResourcesHoldTheChosenPair();
    void embeddedResourcesAreReadInPlace();
    void embeddedNamesCannotWalkTheResourceTree_data();
    void embeddedNamesCannotWalkTheResourceTree();
    void mappedFileGivesTheFileBytes_data();
    void mappedFileGivesTheFileBytes();
    void mappedFileNamesAFileItCannotRead();
};

// Every row must reach the one resource the test adds as "List" of type "TEXT".
void TestResourceStore::matchesNamesAndTypesWithoutCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::newRow("as the program asks") << "List"
                                         << "TEXT";
    QTest::newRow("as stored") << "LIST"
                               << "TEXT";
    QTest::newRow("lower case") << "list"
                                << "text";
    QTest::newRow("mixed case") << "lIsT"
                                << "TeXt";
}

void TestResourceStore::matchesNamesAndTypesWithoutCase()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    MemoryResourceStore store;
    store.add("TEXT", "List", "words");
    const auto stream = store.open(name.toStdString(), type.toStdString());
    QCOMPARE(stream.bytes(), std::string_view("words"));
}

// The message quotes the name just as it was asked for, case included, and leaves the type out.
void TestResourceStore::missingResourceNamesItAsAsked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("List") << "List"
                          << "TEXT"
                          << R"(Resource "List" not found)";
    QTest::newRow("Conc") << "Conc"
                          << "TEXT"
                          << R"(Resource "Conc" not found)";
    QTest::newRow("case kept") << "cONC"
                               << "TEXT"
                               << R"(Resource "cONC" not found)";
    // The name exists, but under another type.
    QTest::newRow("wrong type") << "Words"
                                << "DATA"
                                << R"(Resource "Words" not found)";
}

void TestResourceStore::missingResourceNamesItAsAsked()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, message);
    MemoryResourceStore store;
    // With these two, both the type DATA and the name Words exist, only not together: name and
    // type have to match as a pair.
    store.add("DATA", "Other", "x");
    store.add("TEXT", "Words", "x");
    try {
        store.open(name.toStdString(), type.toStdString());
        // Reached only if open returned instead of throwing.
        QFAIL("opening a missing resource succeeded");
    } catch (const ResourceNotFound &e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
}

// The build names the two files that were embedded; the stored bytes must equal theirs in full.
void TestResourceStore::embeddedTextResourcesHoldTheChosenPair()
{
    const ResourceStore &store = platform::embeddedResources();
    QVERIFY(store.open(tevorin::kListResource, tevorin::kTextType).bytes() == tevorin::readFile(TEVORIN_EMBEDDED_LIST));
    QVERIFY(store.open(tevorin::kConcResource, tevorin::kTextType).bytes() == tevorin::readFile(TEVORIN_EMBEDDED_CONC));
}

void TestResourceStore::embeddedResourcesAreReadInPlace()
{
    const ResourceStore &store = platform::embeddedResources();
    const auto first = store.open(tevorin::kConcResource, tevorin::kTextType);
    // Asked in lower case this time, so the two requests differ in spelling but mean the same
    // resource.
    const auto second = store.open(QString::fromLatin1(tevorin::kConcResource).toLower().toStdString(),
                                   QString::fromLatin1(tevorin::kTextType).toLower().toStdString());
    // Two empty views could share a null address, and the comparison below would then prove
    // nothing.
    QVERIFY(!first.bytes().empty());
    // The same address twice: opening makes no copy of its own.
    QCOMPARE(static_cast<const void *>(first.bytes().data()), static_cast<const void *>(second.bytes().data()));
}

// Names and types that would lead elsewhere if they were simply joined into a path: to a folder,
// up out of one, or into the fonts.
void TestResourceStore::embeddedNamesCannotWalkTheResourceTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::newRow("the type folder") << ""
                                     << "TEXT";
    QTest::newRow("parent folder") << "../fonts/Hanuman-Regular.ttf"
                                   << "TEXT";
    QTest::newRow("slash in the type") << "Hanuman-Regular.ttf"
                                       << "fonts/";
    QTest::newRow("font as a type") << "Hanuman-Regular.ttf"
                                    << "fonts";
    QTest::newRow("unknown") << "Nothing"
                             << "TEXT";
}

void TestResourceStore::embeddedNamesCannotWalkTheResourceTree()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    // Each has to throw like any unknown name, not give an empty stream.
    QVERIFY_THROWS_EXCEPTION(ResourceNotFound,
                             platform::embeddedResources().open(name.toStdString(), type.toStdString()));
}

void TestResourceStore::mappedFileGivesTheFileBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A case of its own, since a mapping of length zero is not possible on Linux.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("two lines") << QByteArray("ក\r\nខ");
    // One line is 30 bytes in UTF-8, so this makes 90,000 bytes, well over a page of 4,096.
    QTest::newRow("more than a memory page") << QByteArray("ផ្កា\tក្រហម\r\n").repeated(3000);
}

void TestResourceStore::mappedFileGivesTheFileBytes()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Conc.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closed before mapping, so that buffered bytes are in the file.
    file.close();

    const platform::MappedFile mapped(path);
    const std::string expected = bytes.toStdString();
    QVERIFY(mapped.bytes() == expected);
#if defined(__linux__)
    // Where it lies in a file, it is read from the file.
    QCOMPARE(static_cast<bool>(mapped.reader()), !expected.empty());
#endif
    // Nothing more to compare without a reader, as with the empty file on Linux.
    if (!mapped.reader())
        return;
    // From the start, from a third of the way and from the last byte. For the 8 bytes of the two
    // lines that is 0, 2 and 7, and offset 2 falls inside a character: the reader counts bytes,
    // not characters.
    for (const std::size_t offset : {std::size_t(0), expected.size() / 3, expected.size() - 1}) {
        const std::size_t size = expected.size() - offset;
        std::string read(size, '\0');
        // The caller provides the buffer, which must already have room for size bytes.
        mapped.reader()(offset, read.data(), size);
        QCOMPARE(read, expected.substr(offset));
    }
}

void TestResourceStore::mappedFileNamesAFileItCannotRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only the path is made; the file is never created.
    const QString path = dir.filePath(QStringLiteral("List.txt"));
    try {
        const platform::MappedFile mapped(path);
        QFAIL("a missing file was mapped");
    } catch (const std::runtime_error &error) {
        // The path as the system writes it comes first. What follows the colon is the reason,
        // which differs between systems and is not compared.
        const std::string named = QDir::toNativeSeparators(path).toStdString() + ": cannot read the file: ";
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the message begins with the text. The full message is shown if not.
        QVERIFY2(std::string(error.what()).rfind(named, 0) == 0, error.what());
    }
}

QTEST_APPLESS_MAIN(TestResourceStore)
#include "tst_resourcestore.moc"
