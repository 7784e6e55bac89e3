// The resources of the executable as a whole on Windows: the resource script
// that the Windows build compiles into the program, compiled here with LLVM's
// resource compiler and read back from the compiled .res file.

#include "constants.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <iterator>
#include <optional>

namespace {

// Resource types (RT_*).
constexpr int kIconType = 3;
// A group entry names its images by number, and each number is looked up among the resources of
// type 3.
constexpr int kGroupIconType = 14;
constexpr int kVersionType = 16;
constexpr int kManifestType = 24;

// Order matters: entry i of the icon directory is checked against kIconSides[i].
const QList<int> kIconSides(std::begin(tevorin::kIconSides), std::end(tevorin::kIconSides));

// A resource's type or name: a number, or a string when `text` is set.
struct Id {
    // -1 stands for "named by a string". A number read from a file comes from 16 bits, so it can't
    // be negative and can't be mistaken for this mark.
    int number = -1;
    QString text;
};

// `data` is a copy of the payload without its padding, so its size can be compared with sizes
// recorded elsewhere.
struct Resource {
    Id type;
    Id name;
    quint16 language = 0;
    QByteArray data;
};

// A little-endian number of `size` bytes at `at`; bytes beyond the end read
// as 0.
quint32 little(const QByteArray &bytes, qsizetype at, int size)
{
    quint32 value = 0;
    // Goes from the highest byte down, so each step shifts the earlier bytes up: 09 04 gives 4,
    // then 4 << 8 | 9 = 0x0409. The quint8 cast keeps bytes from 0x80 up from being sign-extended
    // over the rest of the value.
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | (at + i < bytes.size() ? quint8(bytes[at + i]) : 0);
    return value;
}

quint16 word(const QByteArray &bytes, qsizetype at)
{
    return quint16(little(bytes, at, 2));
}

quint32 dword(const QByteArray &bytes, qsizetype at)
{
    return little(bytes, at, 4);
}

qsizetype aligned(qsizetype at)
{
    // Rounds up to a multiple of 4 and leaves multiples alone: 38 gives 40, 40 stays 40. Offsets
    // count from the start of the byte array, so the array itself has to begin on a 32-bit
    // boundary of the format.
    return (at + 3) & ~qsizetype(3);
}

// A NUL-terminated UTF-16 string from `at`; `at` moves past the NUL.
QString utf16z(const QByteArray &bytes, qsizetype &at)
{
    QString text;
    // Text without a NUL ends with the data; a single odd byte at the end is left unread.
    while (at + 2 <= bytes.size()) {
        const quint16 unit = word(bytes, at);
        // Advances before the test for NUL, so that the terminator is consumed too and the caller
        // goes on with the next field.
        at += 2;
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

Id readId(const QByteArray &bytes, qsizetype &at)
{
    // The unit 0xFFFF announces a number in the next unit, four bytes in all. Anything else is
    // already the first character of a string, so nothing may be skipped before utf16z() reads it.
    if (word(bytes, at) == 0xFFFF) {
        const Id id{word(bytes, at + 2), {}};
        at += 4;
        return id;
    }
    return Id{-1, utf16z(bytes, at)};
}

// The entries of a .res file: each a header (data size, header size, type,
// name, then version, memory flags, language, version and characteristics)
// followed by the data, both aligned to 32 bits. The file starts with an
// empty entry, which is left out.
QList<Resource> readResFile(const QByteArray &bytes)
{
    QList<Resource> resources;
    qsizetype at = 0;
    // Both sizes, eight bytes, must be present before an entry is read.
    while (at + 8 <= bytes.size()) {
        const quint32 dataSize = dword(bytes, at);
        const quint32 headerSize = dword(bytes, at + 4);
        // A header can't be smaller than the two sizes it starts with. Stopping here also keeps
        // the loop finite: with both sizes 0, `at` would never move.
        if (headerSize < 8)
            break;
        qsizetype field = at + 8;
        Resource resource;
        resource.type = readId(bytes, field);
        resource.name = readId(bytes, field);
        // Two string names can end in the middle of a 32-bit unit; the fixed fields start at the
        // next boundary.
        field = aligned(field);
        // The language follows four bytes of data version and two of memory flags, hence offset 6.
        resource.language = word(bytes, field + 6);
        resource.data = bytes.mid(at + headerSize, dataSize);
        // The leading empty entry has type number 0 and no data. Both are tested, so an empty
        // resource of a real type stays in the list, also one whose type is a string, as its
        // number is -1.
        if (dataSize > 0 || resource.type.number != 0)
            resources.append(resource);
        // The recorded sizes leave out the padding after the data, so the next entry is found by
        // rounding up.
        at = aligned(at + headerSize + dataSize);
    }
    return resources;
}

// One node of the version block: length, value length, type (1 for text),
// key, value, children; each part aligned to 32 bits.
struct VersionNode {
    QString key;
    int type = 0;
    // Raw bytes, whatever the type; text() decodes them for text nodes.
    QByteArray value;
    QList<VersionNode> children;

    QString text() const
    {
        // The stored value may include its terminating NUL, which fromUtf16() keeps when given a
        // length. The loop below removes it, so that the result compares equal to a plain literal.
        QString string = QString::fromUtf16(reinterpret_cast<const char16_t *>(value.constData()), value.size() / 2);
        while (string.endsWith(QChar(0)))
            string.chop(1);
        return string;
    }
    // The single node inside the child block `name`; null when there is no
    // such block or it holds another number of nodes.
    const VersionNode *onlyNodeIn(const QString &name) const
    {
        // The first block called `name` decides, even if another follows. The pointer returned
        // leads into this node's own children, so it is good only while this tree exists
        // unchanged.
        for (const VersionNode &node : children) {
            if (node.key == name)
                return node.children.size() == 1 ? &node.children.first() : nullptr;
        }
        return nullptr;
    }
};

// Reads the node at `start` and, by calling itself, everything below it. Offsets are relative to
// the whole block, not to the node, which is what aligned() needs.
VersionNode readVersionNode(const QByteArray &bytes, qsizetype start)
{
    VersionNode node;
    // The node's length covers its header, key, value and children, so `end` is where the child
    // loop must stop.
    const qsizetype end = start + word(bytes, start);
    const int valueLength = word(bytes, start + 2);
    node.type = word(bytes, start + 4);
    qsizetype at = start + 6;
    node.key = utf16z(bytes, at);
    // For the root, six header bytes and the 16 units of "VS_VERSION_INFO" with its NUL end at 38,
    // so the value starts at 40.
    at = aligned(at);
    // The value length counts 16-bit units in a text node and bytes in a binary one: a length of 8
    // is 16 bytes of text, but 8 bytes of binary data.
    const int valueBytes = node.type == 1 ? 2 * valueLength : valueLength;
    node.value = bytes.mid(at, valueBytes);
    at = aligned(at + valueBytes);
    // A child needs at least its three leading words within the parent.
    while (at + 6 <= end) {
        const int length = word(bytes, at);
        // A zero length would leave `at` where it is and repeat the same child for ever.
        if (length == 0)
            break;
        node.children.append(readVersionNode(bytes, at));
        // A child's length excludes the padding up to its next sibling.
        at = aligned(at + length);
    }
    return node;
}

QString describe(const Id &id)
{
    // The quotes tell a resource named by the string "1" from one with the number 1.
    return id.number >= 0 ? QString::number(id.number) : QLatin1Char('"') + id.text + QLatin1Char('"');
}

// Every element of the manifest by its path from the root, with its
// namespace and attributes.
struct ManifestElement {
    QString namespaceUri;
    QXmlStreamAttributes attributes;
};

} // namespace

// initTestCase() runs once before the tests and fills the three members, which the tests then only
// read. If it fails, Qt Test runs none of them. A missing version block or manifest doesn't fail
// there but in the tests that need it.
class TestWindowsResources : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void iconGroupDirectory_data();
    void iconGroupDirectory();
    void iconImagesAreUncompressed32BitBitmapsWithAlpha_data();
    void iconImagesAreUncompressed32BitBitmapsWithAlpha();
    void versionBlockFixedPart();
    void versionBlockStringTable();
    void versionBlockTranslation();
    void manifest_data();
    void manifest();
    void manifestElementsAreThoseDescribed();

private:
    // The result points into m_resources, which must not change while it is in use. Null means
    // that there is no match or more than one.
    const Resource *find(int type, const Id &name) const;
    QList<Resource> m_resources;
    // Empty when there is no single version resource numbered 1.
    std::optional<VersionNode> m_version;
    // A multimap, so that a repeated element is kept and manifest() can notice it by counting.
    QMultiMap<QString, ManifestElement> m_manifest;
};

const Resource *TestWindowsResources::find(int type, const Id &name) const
{
    const Resource *found = nullptr;
    for (const Resource &resource : m_resources) {
        // Number and text must both agree: a string name has the number -1 on either side, so the
        // text decides there. The language isn't compared, so one name in two languages counts as
        // a duplicate.
        if (resource.type.number == type && resource.name.number == name.number && resource.name.text == name.text) {
            if (found)
                return nullptr; // a name must be unique within its type
            found = &resource;
        }
    }
    return found;
}

void TestWindowsResources::initTestCase()
{
    const QString compiler = QStringLiteral(RESOURCE_COMPILER);
    // The directory goes away when this function returns; the members filled below hold copies of
    // what was read from it.
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString res = out.filePath(QStringLiteral("tevorin.res"));
    QProcess rc;
    // Brings the compiler's error output into readAll(), which is the message shown if it fails.
    rc.setProcessChannelMode(QProcess::MergedChannels);
    // "--" ends the options: llvm-rc reads a path such as /check/... as its /C option otherwise.
    rc.start(compiler, {QStringLiteral("/no-preprocess"), QStringLiteral("/FO"), res, QStringLiteral("--"),
                        QStringLiteral(WINDOWS_RC)});
    // Also false when the compiler can't be started, in which case errorString() gives the reason.
    QVERIFY2(rc.waitForFinished(60000), qPrintable(rc.errorString()));
    // The exit code means something only after a normal exit, so both are tested.
    QVERIFY2(rc.exitStatus() == QProcess::NormalExit && rc.exitCode() == 0, rc.readAll().constData());

    QFile file(res);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_resources = readResFile(file.readAll());
    for (const Resource &resource : std::as_const(m_resources))
        qInfo("resource type %s name %s language %d, %lld bytes", qPrintable(describe(resource.type)),
              qPrintable(describe(resource.name)), resource.language, qlonglong(resource.data.size()));

    if (const Resource *version = find(kVersionType, Id{1, {}}))
        m_version = readVersionNode(version->data, 0);

    if (const Resource *manifest = find(kManifestType, Id{1, {}})) {
        QXmlStreamReader xml(manifest->data);
        QStringList path;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                // `path` holds the open elements from the root down, so a `dependency` inside
                // `assembly` is stored as "assembly/dependency".
                path.append(xml.name().toString());
                m_manifest.insert(path.join(QLatin1Char('/')),
                                  ManifestElement{xml.namespaceUri().toString(), xml.attributes()});
            } else if (token == QXmlStreamReader::EndElement) {
                // Going back to the parent lets the next sibling start from the same path.
                path.removeLast();
            }
        }
        // atEnd() is true after an error as well as at the real end, so only this check tells a
        // complete manifest from a broken one.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }
}

void TestWindowsResources::iconGroupDirectory_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("directoryByte");

    // The directory's width and height are one byte each: images of 256
    // pixels and more give 0.
    for (int i = 0; i < kIconSides.size(); ++i)
        QTest::addRow("%d pixels", kIconSides[i]) << i << kIconSides[i] << (kIconSides[i] >= 256 ? 0 : kIconSides[i]);
}

void TestWindowsResources::iconGroupDirectory()
{
    QFETCH(int, index);
    QFETCH(int, side);
    QFETCH(int, directoryByte);

    const Resource *group = find(kGroupIconType, Id{-1, QStringLiteral("MAINICON")});
    QVERIFY2(group, "no group icon MAINICON");
    QCOMPARE(group->language, quint16(0)); // language neutral
    const QByteArray &data = group->data;
    QCOMPARE(word(data, 0), quint16(0));
    QCOMPARE(word(data, 2), quint16(1)); // icons, not cursors
    QCOMPARE(word(data, 4), quint16(kIconSides.size()));
    // Six bytes of header and 14 for each image. This has to hold before the entry is read below,
    // because data[] must not be used beyond the end.
    QCOMPARE(data.size(), 6 + 14 * kIconSides.size());

    const qsizetype entry = 6 + 14 * index;
    // Through quint8, since a side of 128 or more would come out negative where char is signed.
    const int width = quint8(data[entry]);
    const int height = quint8(data[entry + 1]);
    const int planes = word(data, entry + 4);
    const int bitCount = word(data, entry + 6);
    const quint32 bytesInResource = dword(data, entry + 8);
    // In a resource, an entry ends with the number of its image, not with a file offset as in an
    // .ico file.
    const int id = word(data, entry + 12);
    qInfo("MAINICON entry %d: width byte %d, height byte %d, %d planes, %d bits, %u bytes, icon %d", index, width,
          height, planes, bitCount, bytesInResource, id);
    QCOMPARE(width, directoryByte);
    QCOMPARE(height, directoryByte);
    QCOMPARE(planes, 1);
    QCOMPARE(bitCount, 32);

    const Resource *image = find(kIconType, Id{id, {}});
    QVERIFY2(image, "the entry's image is missing");
    // The size announced in the directory must be the size of the image's own resource.
    QCOMPARE(quint32(image->data.size()), bytesInResource);
    // The image's own header gives its real size.
    QCOMPARE(qint32(dword(image->data, 4)), side);
}

void TestWindowsResources::iconImagesAreUncompressed32BitBitmapsWithAlpha_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("side");
    for (int i = 0; i < kIconSides.size(); ++i)
        QTest::addRow("%d pixels", kIconSides[i]) << i << kIconSides[i];
}

void TestWindowsResources::iconImagesAreUncompressed32BitBitmapsWithAlpha()
{
    QFETCH(int, index);
    QFETCH(int, side);

    const Resource *group = find(kGroupIconType, Id{-1, QStringLiteral("MAINICON")});
    QVERIFY(group);
    // The image number sits 12 bytes into the entry: at 18 for index 0, at 32 for index 1. Beyond
    // the end of a short directory word() gives 0.
    const Resource *image = find(kIconType, Id{word(group->data, 6 + 14 * index + 12), {}});
    QVERIFY(image);
    const QByteArray &data = image->data;
    // Comes before the header checks so that a PNG image is reported as such and not as a wrong
    // header size.
    QVERIFY2(!data.startsWith("\x89PNG"), "stored as PNG");
    // BITMAPINFOHEADER: its size, width, height of colour and mask rows
    // together, planes, bits per pixel, compression (0: none).
    QCOMPARE(dword(data, 0), quint32(40));
    QCOMPARE(qint32(dword(data, 4)), side);
    QCOMPARE(qint32(dword(data, 8)), 2 * side);
    QCOMPARE(word(data, 12), quint16(1));
    QCOMPARE(word(data, 14), quint16(32));
    QCOMPARE(dword(data, 16), quint32(0));
    // Four bytes a pixel, then one bit a pixel of mask in rows of 32 bits.
    const qsizetype colours = qsizetype(4) * side * side;
    // Mask rows are rounded up to whole 32-bit units: side 16 takes 4 bytes a row, side 48 takes
    // 79 / 32 * 4 = 8. For side 16 the total is 40 + 1024 + 64 = 1128 bytes.
    QCOMPARE(data.size(), 40 + colours + qsizetype((side + 31) / 32 * 4) * side);

    // The alpha channel is used: the corners are transparent, the book is
    // opaque.
    int transparent = 0, opaque = 0;
    for (qsizetype pixel = 40; pixel < 40 + colours; pixel += 4) {
        // Alpha is the fourth byte of a pixel. Without quint8 a signed char would give -1 for 255,
        // and no pixel would count as opaque.
        const int alpha = quint8(data[pixel + 3]);
        transparent += alpha == 0 ? 1 : 0;
        opaque += alpha == 255 ? 1 : 0;
    }
    // With a positive height the rows are stored bottom up, so the first pixel is the lower left
    // corner.
    QCOMPARE(quint8(data[40 + 3]), quint8(0));
    QVERIFY(transparent > 0);
    // More than a quarter of the pixels, for side 16 at least 65 of 256.
    QVERIFY(opaque > side * side / 4);
}

void TestWindowsResources::versionBlockFixedPart()
{
    QVERIFY2(m_version, "no version block 1");
    QCOMPARE(m_version->key, QStringLiteral("VS_VERSION_INFO"));
    const QByteArray &fixed = m_version->value;
    // Thirteen 32-bit fields; the reads below go up to offset 40 and rely on this size.
    QCOMPARE(fixed.size(), 52);
    QCOMPARE(dword(fixed, 0), quint32(0xFEEF04BD)); // signature
    // Each half packs two numbers, the first in the high 16 bits: 0x00010001 and 0x00010000 read
    // as 1.1 and 1.0.
    const quint32 fileMs = dword(fixed, 8), fileLs = dword(fixed, 12);
    const quint32 productMs = dword(fixed, 16), productLs = dword(fixed, 20);
    qInfo("file version %u.%u.%u.%u, product version %u.%u.%u.%u, flags 0x%x, OS 0x%x, type %u, subtype %u",
          fileMs >> 16, fileMs & 0xFFFF, fileLs >> 16, fileLs & 0xFFFF, productMs >> 16, productMs & 0xFFFF,
          productLs >> 16, productLs & 0xFFFF, dword(fixed, 28), dword(fixed, 32), dword(fixed, 36), dword(fixed, 40));
    // File version 1.1.1.0, product version 0.0.0.0.
    QCOMPARE(fileMs, quint32(0x00010001));
    QCOMPARE(fileLs, quint32(0x00010000));
    QCOMPARE(productMs, quint32(0));
    QCOMPARE(productLs, quint32(0));
    QCOMPARE(dword(fixed, 28), quint32(0));          // no flags
    QCOMPARE(dword(fixed, 32), quint32(0x00040004)); // VOS_NT_WINDOWS32
    QCOMPARE(dword(fixed, 36), quint32(1));          // VFT_APP
    QCOMPARE(dword(fixed, 40), quint32(0));
}

void TestWindowsResources::versionBlockStringTable()
{
    QVERIFY(m_version);
    const VersionNode *table = m_version->onlyNodeIn(QStringLiteral("StringFileInfo"));
    QVERIFY2(table, "not one string table");
    // The key spells language and code page in hexadecimal: 0409 is 1033 and 04E4 is 1252, the
    // pair that versionBlockTranslation() expects as bytes.
    QCOMPARE(table->key, QStringLiteral("040904E4"));

    QStringList keys, values;
    for (const VersionNode &string : table->children) {
        QCOMPARE(string.type, 1);
        keys << string.key;
        values << string.text();
        qInfo("string %s = \"%s\"", qPrintable(string.key), qPrintable(string.text()));
    }
    const QStringList expectedKeys = {QStringLiteral("ProductVersion"),  QStringLiteral("CompanyName"),
                                      QStringLiteral("FileDescription"), QStringLiteral("FileVersion"),
                                      QStringLiteral("InternalName"),    QStringLiteral("OriginalFilename"),
                                      QStringLiteral("ProductName")};
    // The lists are compared as a whole, so the order of the strings matters, and a missing or
    // additional one fails too.
    QCOMPARE(keys, expectedKeys);
    // Matches the keys by position: only the fourth, FileVersion, has text. The null strings
    // written as {} compare equal to empty ones.
    QCOMPARE(values, QStringList({{}, {}, {}, QStringLiteral("1.1.1.0"), {}, {}, {}}));
}

void TestWindowsResources::versionBlockTranslation()
{
    QVERIFY(m_version);
    const VersionNode *translation = m_version->onlyNodeIn(QStringLiteral("VarFileInfo"));
    QVERIFY2(translation, "not one translation entry");
    QCOMPARE(translation->key, QStringLiteral("Translation"));
    QCOMPARE(translation->type, 0);
    qInfo("translation: language %u, code page %u", word(translation->value, 0), word(translation->value, 2));
    // Language 1033 (US English), code page 1252.
    QCOMPARE(translation->value, QByteArray("\x09\x04\xE4\x04", 4));
    // Leaves room for the string table and the translation, and for no third block.
    QCOMPARE(m_version->children.size(), 2);
}

void TestWindowsResources::manifest_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("namespaceUri");
    // Each attribute is written as "name=value", which manifest() splits again.
    QTest::addColumn<QStringList>("attributes");

    const QString v1 = QStringLiteral("urn:schemas-microsoft-com:asm.v1");
    const QString v3 = QStringLiteral("urn:schemas-microsoft-com:asm.v3");
    QTest::newRow("assembly") << "assembly" << v1 << QStringList{"manifestVersion=1.0"};
    QTest::newRow("the program's identity")
        << "assembly/assemblyIdentity" << v1 << QStringList{"version=1.0.0.0", "type=win32", "processorArchitecture=*"};
    QTest::newRow("common controls 6") << "assembly/dependency/dependentAssembly/assemblyIdentity" << v1
                                       << QStringList{"type=win32",
                                                      "name=Microsoft.Windows.Common-Controls",
                                                      "version=6.0.0.0",
                                                      "processorArchitecture=*",
                                                      "publicKeyToken=6595b64144ccf1df",
                                                      "language=*"};
    QTest::newRow("runs as the user who starts it")
        << "assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel" << v3
        << QStringList{"level=asInvoker", "uiAccess=false"};
}

void TestWindowsResources::manifest()
{
    QFETCH(QString, path);
    QFETCH(QString, namespaceUri);
    QFETCH(QStringList, attributes);

    QVERIFY2(!m_manifest.isEmpty(), "no manifest 1");
    // Must come before value(), which would silently pick one of several elements with the same
    // path.
    QCOMPARE(m_manifest.count(path), 1);
    const ManifestElement element = m_manifest.value(path);
    QCOMPARE(element.namespaceUri, namespaceUri);
    // Only the attributes listed in the row are required. Others don't fail the test, but show in
    // the line logged at the end.
    for (const QString &attribute : attributes) {
        const QString name = attribute.section(QLatin1Char('='), 0, 0);
        QVERIFY2(element.attributes.hasAttribute(name), qPrintable(name));
        // Takes everything after the first '=', so a value may itself contain that sign.
        QCOMPARE(element.attributes.value(name).toString(), attribute.section(QLatin1Char('='), 1));
    }
    QStringList seen;
    for (const QXmlStreamAttribute &attribute : element.attributes)
        seen << attribute.name().toString() + QLatin1Char('=') + attribute.value().toString();
    qInfo("%s: %s", qPrintable(path), qPrintable(seen.join(QLatin1String(", "))));
}

void TestWindowsResources::manifestElementsAreThoseDescribed()
{
    // Nothing beyond the identity, the dependency and the execution level,
    // and the description that the identity may carry.
    const QStringList expected = {
        QStringLiteral("assembly"),
        QStringLiteral("assembly/assemblyIdentity"),
        QStringLiteral("assembly/dependency"),
        QStringLiteral("assembly/dependency/dependentAssembly"),
        QStringLiteral("assembly/dependency/dependentAssembly/assemblyIdentity"),
        QStringLiteral("assembly/description"),
        QStringLiteral("assembly/trustInfo"),
        QStringLiteral("assembly/trustInfo/security"),
        QStringLiteral("assembly/trustInfo/security/requestedPrivileges"),
        QStringLiteral("assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel")};
    // uniqueKeys() is sorted and gives a path once however often it occurs, so `expected` has to
    // stay in ascending order.
    QCOMPARE(m_manifest.uniqueKeys(), expected);
}

// Creates a QCoreApplication only, so the test runs without a display.
QTEST_GUILESS_MAIN(TestWindowsResources)
#include "tst_windowsresources.moc"
