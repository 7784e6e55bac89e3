#include "keptpair.h"

#include "checksum.h"
#include "constants.h"
#include "mappedfile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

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
constexpr KeptFile kFiles[] = {
    {tevorin::kListResource, "List.txt"}, {tevorin::kConcResource, "Conc.txt"}, {tevorin::kVersesResource, "Text.txt"}};
constexpr std::size_t kFileCount = std::size(kFiles);
constexpr std::size_t kVersesFile = 2;
constexpr char kInfoFile[] = "Kept.ini";

std::string local(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

void writeAtomically(const QString &path, std::string_view bytes)
{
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
        m_texts[normalisedKey(name)] = std::make_shared<Mapped>(path, sum);
    }

    // Throws std::runtime_error naming the first file whose bytes do not
    // sum to what it was kept with.
    void check() const
    {
        for (const auto &[name, text] : m_texts) {
            std::uint64_t sum = 0;
            if (text->summedUpTo == text->file.bytes().size()) {
                sum = text->sum.value();
            } else {
                // Not read whole, in order, through the reader.
                sum = tevorin::checksumOf(text->file.bytes());
            }
            if (sum != text->expected)
                throw std::runtime_error(local(text->path)
                                         + ": the file is damaged: its checksum differs from the one it was kept with");
        }
    }

protected:
    std::optional<tevorin::ResourceStream> find(const std::string &type, const std::string &name) const override
    {
        const auto found = m_texts.find(name);
        if (type != normalisedKey(tevorin::kTextType) || found == m_texts.end())
            return std::nullopt;
        const std::shared_ptr<Mapped> text = found->second;
        if (!text->file.reader())
            return tevorin::ResourceStream(text->file.bytes());
        return tevorin::ResourceStream(text->file.bytes(), [text](std::size_t offset, char *into, std::size_t size) {
            text->file.reader()(offset, into, size);
            if (offset != text->summedUpTo)
                return;
            text->sum.add(std::string_view(into, size));
            text->summedUpTo += size;
        });
    }

private:
    struct Mapped {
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

KeptPair::KeptPair(const QString &folder, const QString &settings) : m_folder(folder), m_settings(settings) {}

KeptPair KeptPair::ofUser()
{
    // Named as Qt named them for the application's name, "Tevorin", before
    // they were named here: what readers kept there stays.
    const QString folder = QStringLiteral("Tevorin");
#if defined(Q_OS_WIN)
    // There Qt's folder for an application's data is the roaming one, which
    // no generic location names.
    const QString data = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
#else
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
    return KeptPair(QDir(data).filePath(folder),
                    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                        .filePath(folder + QStringLiteral("/Tevorin.ini")));
}

void KeptPair::keep(std::string_view list, std::string_view conc, std::string_view verses, const Info &info) const
{
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error(local(m_folder) + ": cannot make the folder");
    const QDir dir(m_folder);
    const std::string_view texts[kFileCount] = {list, conc, verses};
    const auto kept = [&texts](std::size_t i) { return i != kVersesFile || !texts[i].empty(); };
    for (std::size_t i = 0; i < kFileCount; ++i) {
        const QString path = dir.filePath(QString::fromLatin1(kFiles[i].fileName));
        if (kept(i))
            writeAtomically(path, texts[i]);
        else
            QFile::remove(path);
    }

    const QString infoPath = dir.filePath(QString::fromLatin1(kInfoFile));
    QFile::remove(infoPath + QStringLiteral(".new"));
    {
        QSettings settings(infoPath + QStringLiteral(".new"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("name"), info.name);
        settings.setValue(QStringLiteral("source"), info.source);
        settings.setValue(QStringLiteral("summary"), info.summary);
        for (std::size_t i = 0; i < kFileCount; ++i) {
            if (!kept(i))
                continue;
            const QString key = QString::fromLatin1(kFiles[i].fileName);
            settings.setValue(key + QStringLiteral("/size"), QString::number(texts[i].size()));
            settings.setValue(key + QStringLiteral("/checksum"), QString::number(tevorin::checksumOf(texts[i]), 16));
        }
        settings.sync();
        if (settings.status() != QSettings::NoError)
            throw std::runtime_error(local(infoPath) + ": cannot write the file");
    }
    QFile::remove(infoPath);
    if (!QFile::rename(infoPath + QStringLiteral(".new"), infoPath))
        throw std::runtime_error(local(infoPath) + ": cannot write the file");
}

KeptPair::Opened KeptPair::open() const
{
    const QDir dir(m_folder);
    const QString infoPath = dir.filePath(QString::fromLatin1(kInfoFile));
    if (!QFile::exists(infoPath))
        throw std::runtime_error(local(infoPath) + ": no such file");
    const QSettings settings(infoPath, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        throw std::runtime_error(local(infoPath) + ": the file is damaged");
    Opened opened;
    opened.info = {settings.value(QStringLiteral("name")).toString(),
                   settings.value(QStringLiteral("source")).toString(),
                   settings.value(QStringLiteral("summary")).toString()};
    auto store = std::make_shared<MappedFileStore>();
    for (const KeptFile &kept : kFiles) {
        const QString fileName = QString::fromLatin1(kept.fileName);
        const QString path = dir.filePath(fileName);
        bool sizeRead = false;
        bool sumRead = false;
        const QVariant sizeValue = settings.value(fileName + QStringLiteral("/size"));
        // A pair without verse texts was kept without them.
        if (!sizeValue.isValid() && kept.resource == kFiles[kVersesFile].resource)
            continue;
        const qulonglong size = sizeValue.toString().toULongLong(&sizeRead);
        const qulonglong sum =
            settings.value(fileName + QStringLiteral("/checksum")).toString().toULongLong(&sumRead, 16);
        if (!sizeRead || !sumRead)
            throw std::runtime_error(local(infoPath) + ": the file is damaged");
        store->add(kept.resource, path, sum);
        const std::size_t bytes = store->open(kept.resource, tevorin::kTextType).size();
        if (size != bytes)
            throw std::runtime_error(local(path) + ": the file has " + std::to_string(bytes) + " bytes, not the "
                                     + std::to_string(size) + " it was kept with");
    }
    opened.check = [store] { store->check(); };
    opened.store = std::move(store);
    return opened;
}

bool KeptPair::chosen() const
{
    const QSettings settings(m_settings, QSettings::IniFormat);
    return settings.value(QStringLiteral("open")).toString() == QStringLiteral("kept");
}

void KeptPair::choose(bool kept) const
{
    QSettings settings(m_settings, QSettings::IniFormat);
    if (kept)
        settings.setValue(QStringLiteral("open"), QStringLiteral("kept"));
    else
        settings.remove(QStringLiteral("open"));
}
