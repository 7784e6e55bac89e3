/*
 * Writes a text's files into a folder together with an INI file that records their sizes and
 * checksums, and maps them back later. describe(), open() and openVerses() all start from
 * readInfo() and compare sizes through checkSize(). They differ in the checksum: describe() leaves
 * it out, openVerses() tests it at once, and open() hands back a callback that tests it after the
 * texts were read through the store, using the sum gathered on the way.
 */
#include "keptpair.h"

#include "booknames.h"
#include "checksum.h"
#include "concordanceformat.h"
#include "constants.h"
#include "mappedfile.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QSettings>

#include <cstdint>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The files of a kept pair, in the folder, by their resource names: the
// pair, then its verse texts, which a pair made already may lack.
struct KeptFile {
    const char *resource;
    const char *fileName;
};
// The order matters: kVersesFile is an index into this array, and keep() lines up its own array of
// texts with it.
constexpr KeptFile kFiles[] = {
    {tevorin::kListResource, "List.txt"}, {tevorin::kConcResource, "Conc.txt"}, {tevorin::kVersesResource, "Text.txt"}};
constexpr std::size_t kFileCount = std::size(kFiles);
constexpr std::size_t kVersesFile = 2;
constexpr char kInfoFile[] = "Kept.ini";
// The group of Kept.ini with the names the text gives its books.
const QString kBooksGroup = QStringLiteral("books/");
constexpr char kDamaged[] = "the file is damaged: its checksum differs from the one it was kept with";

std::string local(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

void writeAtomically(const QString &path, std::string_view bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // or short write leaves the earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())
        || !file.commit())
        throw std::runtime_error(local(path) + ": cannot write the file: " + file.errorString().toStdString());
}

// The files of a kept pair, mapped into memory for as long as the store
// lives: the line lists view them where they lie, as they view the
// executable's own texts. A load reads each through the store's reader,
// which sums the pieces as they pass, so that checking a file costs no pass
// of its own.
class MappedFileStore : public tevorin::ResourceStore {
public:
    void add(const std::string &name, const QString &path, std::uint64_t sum)
    {
        // The key is normalised here because find() looks a name up just as it receives it.
        m_texts[normalisedKey(name)] = std::make_shared<Mapped>(path, sum);
    }

    // Throws std::runtime_error naming the first file whose bytes do not
    // sum to what it was kept with.
    void check() const
    {
        for (const auto &[name, text] : m_texts) {
            std::uint64_t sum = 0;
            // Equality means the reader went over the whole file from its start, so the running
            // sum is complete. For an empty file both sides are 0 and the sum of no bytes is used.
            if (text->summedUpTo == text->file.bytes().size()) {
                sum = text->sum.value();
            } else {
                // Not read whole, in order, through the reader.
                sum = tevorin::checksumOf(text->file.bytes());
            }
            if (sum != text->expected)
                throw std::runtime_error(local(text->path) + ": " + kDamaged);
        }
    }

protected:
    std::optional<tevorin::ResourceStream> find(const std::string &type, const std::string &name) const override
    {
        const auto found = m_texts.find(name);
        if (type != normalisedKey(tevorin::kTextType) || found == m_texts.end())
            return std::nullopt;
        // The reader below captures this shared pointer, so the mapping and the running sum live
        // as long as the reader does, even if the store goes first.
        const std::shared_ptr<Mapped> text = found->second;
        // Without a reader nothing advances summedUpTo, so check() sums a file that is not empty
        // in a pass of its own.
        if (!text->file.reader())
            return tevorin::ResourceStream(text->file.bytes());
        return tevorin::ResourceStream(text->file.bytes(), [text](std::size_t offset, char *into, std::size_t size) {
            text->file.reader()(offset, into, size);
            // Only a piece that starts where the sum stopped is added. Reads of 4096 bytes at 0
            // and then at 4096 bring summedUpTo to 8192; another read at 0, or a jump to 16384,
            // still delivers its bytes but leaves the sum alone, as adding them would spoil it.
            if (offset != text->summedUpTo)
                return;
            text->sum.add(std::string_view(into, size));
            text->summedUpTo += size;
        });
    }

private:
    struct Mapped {
        // Inside the initialiser list `path` means the parameter, so `file`, which is initialised
        // before the member `path`, does not read that member too early.
        Mapped(const QString &path, std::uint64_t expected) : file(path), path(path), expected(expected) {}
        platform::MappedFile file;
        QString path;
        std::uint64_t expected = 0;
        tevorin::Checksum sum;
        std::size_t summedUpTo = 0;
    };
    std::map<std::string, std::shared_ptr<Mapped>> m_texts;
};

} // namespace

KeptPair::KeptPair(const QString &folder) : m_folder(folder) {}

QStringList KeptPair::fileNames()
{
    QStringList names;
    for (const KeptFile &kept : kFiles)
        names.push_back(QString::fromLatin1(kept.fileName));
    names.push_back(QString::fromLatin1(kInfoFile));
    return names;
}

QString KeptPair::filePath(std::string_view resource) const
{
    for (const KeptFile &kept : kFiles) {
        // The name is compared exactly, without normalising, so a caller has to spell it as kFiles
        // does.
        if (resource == kept.resource)
            return QDir(m_folder).filePath(QString::fromLatin1(kept.fileName));
    }
    throw std::invalid_argument("no kept file holds the resource " + std::string(resource));
}

void KeptPair::keep(std::string_view list, std::string_view conc, std::string_view verses, const Info &info) const
{
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error(local(m_folder) + ": cannot make the folder");
    const QDir dir(m_folder);
    const std::string_view texts[kFileCount] = {list, conc, verses};
    // Only the verse texts can count as absent. An empty list or concordance is still written and
    // recorded with size 0.
    const auto kept = [&texts](std::size_t i) { return i != kVersesFile || !texts[i].empty(); };
    for (std::size_t i = 0; i < kFileCount; ++i) {
        const QString path = dir.filePath(QString::fromLatin1(kFiles[i].fileName));
        // Without verse texts, a Text.txt left by an earlier pair in the same folder is deleted,
        // since it would not belong to the new list and concordance.
        if (kept(i))
            writeAtomically(path, texts[i]);
        else
            QFile::remove(path);
    }

    const QString infoPath = dir.filePath(QString::fromLatin1(kInfoFile));
    // QSettings loads a file that already exists and adds to it, so a leftover from an interrupted
    // run would carry its old keys, such as book names the new text lacks, into this one.
    QFile::remove(infoPath + QStringLiteral(".new"));
    {
        // The enclosing block destroys this object before the rename, so that QSettings is done
        // with the temporary file by then.
        QSettings settings(infoPath + QStringLiteral(".new"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("name"), info.name);
        settings.setValue(QStringLiteral("source"), info.source);
        settings.setValue(QStringLiteral("summary"), info.summary);
        // The books' names by their codes: a kept text that has none was
        // kept so, and reads as such.
        for (const auto &[book, title] : info.bookTitles)
            settings.setValue(kBooksGroup
                                  + QString::fromLatin1(tevorin::bookNames(book).code.data(),
                                                        static_cast<qsizetype>(tevorin::bookNames(book).code.size())),
                              QString::fromStdString(title));
        for (std::size_t i = 0; i < kFileCount; ++i) {
            if (!kept(i))
                continue;
            const QString key = QString::fromLatin1(kFiles[i].fileName);
            // Both numbers are stored as text, the size in decimal and the checksum in
            // hexadecimal, and readInfo() has to parse them in the same bases: a checksum of 255
            // is stored as "ff", which would fail to parse in base 10.
            settings.setValue(key + QStringLiteral("/size"), QString::number(texts[i].size()));
            settings.setValue(key + QStringLiteral("/checksum"), QString::number(tevorin::checksumOf(texts[i]), 16));
        }
        // Forces the write now, so that status() can report a failure; left to the destructor, an
        // error would go unnoticed.
        settings.sync();
        if (settings.status() != QSettings::NoError)
            throw std::runtime_error(local(infoPath) + ": cannot write the file");
    }
    // QFile::rename() does not overwrite, so the old file has to go first. If the program stops
    // between the two steps there is no Kept.ini, and readInfo() refuses the pair.
    QFile::remove(infoPath);
    if (!QFile::rename(infoPath + QStringLiteral(".new"), infoPath))
        throw std::runtime_error(local(infoPath) + ": cannot write the file");
}

namespace {

// A file of the pair as Kept.ini gives it.
struct KeptEntry {
    // Points into kFiles itself. describe() and openVerses() recognise the verse texts by
    // comparing this address with that of kFiles[kVersesFile], so a pointer to a copy would not
    // match.
    const KeptFile *file;
    QString path;
    qulonglong size;
    qulonglong sum;
};

// What Kept.ini in `dir` says: the info, and the files that were kept, with
// their sizes and checksums.
struct KeptInfo {
    KeptPair::Info info;
    std::vector<KeptEntry> files;
};

KeptInfo readInfo(const QDir &dir)
{
    const QString infoPath = dir.filePath(QString::fromLatin1(kInfoFile));
    // QSettings treats a missing file as an empty one and reports no error, so its absence has to
    // be tested separately.
    if (!QFile::exists(infoPath))
        throw std::runtime_error(local(infoPath) + ": no such file");
    const QSettings settings(infoPath, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        throw std::runtime_error(local(infoPath) + ": the file is damaged");
    KeptInfo read;
    read.info = {settings.value(QStringLiteral("name")).toString(),
                 settings.value(QStringLiteral("source")).toString(),
                 settings.value(QStringLiteral("summary")).toString(),
                 {}};
    for (int book = 1; book <= tevorin::kBookCount; ++book) {
        const std::string_view code = tevorin::bookNames(book).code;
        const QString title =
            settings.value(kBooksGroup + QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())))
                .toString();
        // A book without a name gets no entry in the map, so a lookup there can miss for a valid
        // book number.
        if (!title.isEmpty())
            read.info.bookTitles.emplace(book, title.toStdString());
    }
    for (const KeptFile &kept : kFiles) {
        const QString fileName = QString::fromLatin1(kept.fileName);
        bool sizeRead = false;
        bool sumRead = false;
        const QVariant sizeValue = settings.value(fileName + QStringLiteral("/size"));
        // A pair without verse texts was kept without them.
        if (!sizeValue.isValid() && &kept == &kFiles[kVersesFile])
            continue;
        const qulonglong size = sizeValue.toString().toULongLong(&sizeRead);
        const qulonglong sum =
            settings.value(fileName + QStringLiteral("/checksum")).toString().toULongLong(&sumRead, 16);
        // A missing size for the list or the concordance ends here too, because toULongLong()
        // reports failure on an empty string. So does a size for the verse texts that comes
        // without a checksum.
        if (!sizeRead || !sumRead)
            throw std::runtime_error(local(infoPath) + ": the file is damaged");
        read.files.push_back({&kept, dir.filePath(fileName), size, sum});
    }
    return read;
}

void checkSize(const KeptEntry &entry, std::size_t bytes)
{
    if (entry.size != bytes)
        throw std::runtime_error(local(entry.path) + ": the file has " + std::to_string(bytes) + " bytes, not the "
                                 + std::to_string(entry.size) + " it was kept with");
}

// Verse texts that view the file they are mapped from.
struct MappedVerses {
    explicit MappedVerses(const QString &path) : file(path) {}
    // Declared before `verses` and therefore destroyed after it, so the views never outlast the
    // mapping.
    platform::MappedFile file;
    tevorin::VerseTexts verses;
};

} // namespace

KeptPair::Described KeptPair::describe() const
{
    const KeptInfo read = readInfo(QDir(m_folder));
    Described described{read.info, false};
    for (const KeptEntry &entry : read.files) {
        const QFileInfo file(entry.path);
        if (!file.isFile())
            throw std::runtime_error(local(entry.path) + ": no such file");
        checkSize(entry, static_cast<std::size_t>(file.size()));
        described.hasVerses = described.hasVerses || entry.file == &kFiles[kVersesFile];
    }
    return described;
}

QString KeptPair::source() const
{
    const QSettings settings(QDir(m_folder).filePath(QString::fromLatin1(kInfoFile)), QSettings::IniFormat);
    return settings.value(QStringLiteral("source")).toString();
}

KeptPair::Opened KeptPair::open() const
{
    const KeptInfo read = readInfo(QDir(m_folder));
    Opened opened;
    opened.info = read.info;
    auto store = std::make_shared<MappedFileStore>();
    for (const KeptEntry &entry : read.files) {
        store->add(entry.file->resource, entry.path, entry.sum);
        // The size is taken from a stream opened through the store, so the entry must have been
        // added first. No checksum is compared at this point.
        checkSize(entry, store->open(entry.file->resource, tevorin::kTextType).size());
    }
    // The callback takes its own share of the store, so it still works after the caller lets go of
    // Opened::store. It must be made before the next line moves `store` away.
    opened.check = [store] { store->check(); };
    opened.store = std::move(store);
    return opened;
}

std::shared_ptr<const tevorin::VerseTexts> KeptPair::openVerses() const
{
    const KeptInfo read = readInfo(QDir(m_folder));
    for (const KeptEntry &entry : read.files) {
        if (entry.file != &kFiles[kVersesFile])
            continue;
        auto mapped = std::make_shared<MappedVerses>(entry.path);
        const std::string_view bytes = mapped->file.bytes();
        // The size is compared first because it costs nothing, while the checksum has to go over
        // every byte. The texts are indexed only after both agree.
        checkSize(entry, bytes.size());
        if (tevorin::checksumOf(bytes) != entry.sum)
            throw std::runtime_error(local(entry.path) + ": " + kDamaged);
        mapped->verses.loadFromBytes(bytes);
        // The pointer leads to `verses` but shares ownership of the whole MappedVerses, so the
        // file stays mapped until the last holder of the texts releases them.
        return std::shared_ptr<const tevorin::VerseTexts>(mapped, &mapped->verses);
    }
    throw std::runtime_error(local(m_folder) + ": the text has no verse texts");
}
