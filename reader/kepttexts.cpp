#include "kepttexts.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

constexpr char kTextsFolder[] = "Texts";
// After a folder's name while it is being written or deleted: no kept text,
// and cleared away at the next listing that no other instance of the
// program holds off.
constexpr char kUnfinished[] = ".part";
// Held while the folders change, so that two instances of the program
// never change them at once.
constexpr char kLockFile[] = ".lock";
constexpr int kLockWaitMs = 10000;
constexpr char kShownKey[] = "shown";
constexpr char kOtherTranslationsKey[] = "otherTranslations";
// Versions before kept one pair in the data folder itself, and opened it at
// the next start when "open" was "kept".
constexpr char kEarlierOpenKey[] = "open";
constexpr char kEarlierOpenValue[] = "kept";

std::string local(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

// A kept text's folder is named by a number, written without a leading zero.
bool isId(const QString &name)
{
    return !name.isEmpty() && name.size() < 10 && name.front() != QLatin1Char('0')
           && std::all_of(name.begin(), name.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The kept texts' folders in `texts`, in the order they were added.
QStringList textIds(const QDir &texts)
{
    QStringList ids;
    for (const QString &name : texts.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (isId(name))
            ids.push_back(name);
    }
    std::sort(ids.begin(), ids.end(), [](const QString &a, const QString &b) { return a.toULong() < b.toULong(); });
    return ids;
}

// A number after every folder's, finished or not.
QString nextId(const QDir &texts)
{
    unsigned long last = 0;
    for (const QString &name : texts.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString number = name.section(QLatin1Char('.'), 0, 0);
        if (isId(number))
            last = std::max(last, number.toULong());
    }
    return QString::number(last + 1);
}

// Deletes a kept text's folder: renamed first, so that it is no kept text
// any more should deleting its files be cut short.
void deleteTextFolder(const QDir &texts, const QString &id)
{
    const QString gone = id + QString::fromLatin1(kUnfinished);
    QDir(texts.filePath(gone)).removeRecursively();
    if (!QDir(texts).rename(id, gone))
        throw std::runtime_error(local(texts.filePath(id)) + ": cannot delete the folder");
    QDir(texts.filePath(gone)).removeRecursively();
}

void clearUnfinished(const QDir &texts)
{
    for (const QString &name : texts.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (name.endsWith(QString::fromLatin1(kUnfinished)))
            QDir(texts.filePath(name)).removeRecursively();
    }
}

std::filesystem::path fsPath(const QString &path)
{
#if defined(Q_OS_WIN)
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Puts the file `from` at `to` too: a second name of the same bytes where
// the file system allows it, else a copy.
void linkOrCopy(const QString &from, const QString &to)
{
    std::error_code failed;
    std::filesystem::create_hard_link(fsPath(from), fsPath(to), failed);
    if (!failed)
        return;
    QFile source(from);
    if (!source.copy(to))
        throw std::runtime_error(local(to) + ": cannot write the file: " + source.errorString().toStdString());
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(local(path) + ": cannot read the file: " + file.errorString().toStdString());
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(local(path) + ": cannot write the file: " + file.errorString().toStdString());
}

QString infoName()
{
    return KeptPair::fileNames().back();
}

} // namespace

KeptTexts::KeptTexts(const QString &folder, const QString &settings) : m_folder(folder), m_settings(settings) {}

KeptTexts KeptTexts::ofUser()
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
    return KeptTexts(QDir(data).filePath(folder),
                     QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                         .filePath(folder + QStringLiteral("/Tevorin.ini")));
}

QString KeptTexts::textsFolder() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(kTextsFolder));
}

KeptPair KeptTexts::pair(const QString &id) const
{
    return KeptPair(QDir(textsFolder()).filePath(id));
}

namespace {

// The kept text whose Kept.ini holds `info`, byte for byte; empty when none
// does.
QString textWithInfo(const QDir &texts, const QByteArray &info)
{
    for (const QString &id : textIds(texts)) {
        QFile file(QDir(texts.filePath(id)).filePath(infoName()));
        if (file.open(QIODevice::ReadOnly) && file.readAll() == info)
            return id;
    }
    return {};
}

} // namespace

// The files stay where they were until the text stands complete in its own
// folder, linked or copied there, and the choice to open it is taken over;
// Kept.ini goes last. So whatever a crash leaves is taken over again at the
// next start: a folder still unfinished is cleared away and made anew, a
// finished one is found by its Kept.ini.
void KeptTexts::takeOverEarlierPair(std::vector<Fault> &faults) const
{
    const QDir root(m_folder);
    const QDir texts(textsFolder());
    const QStringList names = KeptPair::fileNames();
    try {
        const QByteArray info = fileBytes(root.filePath(infoName()));
        QString id = textWithInfo(texts, info);
        if (id.isEmpty()) {
            id = nextId(texts);
            const QString unfinished = id + QString::fromLatin1(kUnfinished);
            const QDir staged(texts.filePath(unfinished));
            if (!QDir().mkpath(staged.path()))
                throw std::runtime_error(local(staged.path()) + ": cannot make the folder");
            for (const QString &name : names) {
                if (name != infoName() && root.exists(name))
                    linkOrCopy(root.filePath(name), staged.filePath(name));
            }
            writeFile(staged.filePath(infoName()), info);
            if (!QDir(texts).rename(unfinished, id))
                throw std::runtime_error(local(texts.filePath(id)) + ": cannot make the folder");
        }
        {
            QSettings settings(m_settings, QSettings::IniFormat);
            const QString earlierOpen = QString::fromLatin1(kEarlierOpenKey);
            if (settings.value(earlierOpen).toString() == QString::fromLatin1(kEarlierOpenValue)
                && !settings.contains(QString::fromLatin1(kShownKey)))
                settings.setValue(QString::fromLatin1(kShownKey), id);
            settings.remove(earlierOpen);
            settings.sync();
            if (settings.status() != QSettings::NoError)
                throw std::runtime_error(local(m_settings) + ": cannot write the file");
        }
        for (const QString &name : names) {
            if (root.exists(name) && !QFile::remove(root.filePath(name)))
                throw std::runtime_error(local(root.filePath(name)) + ": cannot delete the file");
        }
    } catch (const std::exception &e) {
        faults.push_back(
            {{},
             QStringLiteral("%1: the text kept by an earlier version could not be taken over: %2")
                 .arg(QDir::toNativeSeparators(root.filePath(infoName())), QString::fromStdString(e.what()))});
    }
}

// A text whose source a later text has too is a copy that its replacement
// did not get to delete.
void KeptTexts::dropReplaced(std::vector<Text> &listed) const
{
    std::map<QString, QString> latest;
    for (const Text &text : listed) {
        if (!text.info.source.isEmpty())
            latest[text.info.source] = text.id;
    }
    const QString shownId = shown();
    std::vector<Text> kept;
    for (Text &text : listed) {
        const auto found = latest.find(text.info.source);
        if (found != latest.end() && found->second != text.id) {
            try {
                deleteTextFolder(QDir(textsFolder()), text.id);
                if (shownId == text.id)
                    setShown(found->second);
                continue;
            } catch (const std::exception &) {
                // It stays, to be deleted another time.
            }
        }
        kept.push_back(std::move(text));
    }
    listed = std::move(kept);
}

KeptTexts::Listing KeptTexts::list() const
{
    Listing listing;
    const QDir texts(textsFolder());
    const bool earlier = QFile::exists(QDir(m_folder).filePath(infoName()));
    if (!earlier && !texts.exists())
        return listing;
    if (!QDir().mkpath(texts.path())) {
        listing.faults.push_back(
            {{}, QDir::toNativeSeparators(texts.path()) + QStringLiteral(": cannot make the folder")});
        return listing;
    }
    // Another instance that holds the lock is writing: what looks
    // unfinished may be its work.
    QLockFile lock(texts.filePath(QString::fromLatin1(kLockFile)));
    const bool tidying = lock.tryLock(0);
    if (tidying) {
        clearUnfinished(texts);
        if (earlier)
            takeOverEarlierPair(listing.faults);
    }
    for (const QString &id : textIds(texts)) {
        try {
            const KeptPair::Described described = pair(id).describe();
            listing.texts.push_back({id, described.info, described.hasVerses, {}});
        } catch (const std::exception &e) {
            listing.faults.push_back({id, QString::fromStdString(e.what())});
        }
    }
    if (tidying)
        dropReplaced(listing.texts);
    labelTexts(listing.texts);
    return listing;
}

KeptTexts::Kept KeptTexts::keep(std::string_view list, std::string_view conc, std::string_view verses,
                                const KeptPair::Info &info) const
{
    const QDir texts(textsFolder());
    if (!QDir().mkpath(texts.path()))
        throw std::runtime_error(local(texts.path()) + ": cannot make the folder");
    QLockFile lock(texts.filePath(QString::fromLatin1(kLockFile)));
    if (!lock.tryLock(kLockWaitMs))
        throw std::runtime_error(local(texts.path()) + ": another instance of the program is changing the folder");
    Kept kept;
    kept.text = {nextId(texts), info, !verses.empty(), {}};
    const QString unfinished = kept.text.id + QString::fromLatin1(kUnfinished);
    QDir(texts.filePath(unfinished)).removeRecursively();
    KeptPair(texts.filePath(unfinished)).keep(list, conc, verses, info);
    if (!QDir(texts).rename(unfinished, kept.text.id))
        throw std::runtime_error(local(texts.filePath(kept.text.id)) + ": cannot make the folder");
    // The copies from the same source go once the new one stands complete.
    for (const QString &id : textIds(texts)) {
        if (id == kept.text.id || info.source.isEmpty() || pair(id).source() != info.source)
            continue;
        deleteTextFolder(texts, id);
        kept.replaced.push_back(id);
    }
    return kept;
}

void KeptTexts::remove(const QString &id) const
{
    const QDir texts(textsFolder());
    QLockFile lock(texts.filePath(QString::fromLatin1(kLockFile)));
    if (!lock.tryLock(kLockWaitMs))
        throw std::runtime_error(local(texts.path()) + ": another instance of the program is changing the folder");
    deleteTextFolder(texts, id);
    if (shown() == id)
        setShown({});
}

QString KeptTexts::shown() const
{
    const QSettings settings(m_settings, QSettings::IniFormat);
    return settings.value(QString::fromLatin1(kShownKey)).toString();
}

void KeptTexts::setShown(const QString &id) const
{
    QSettings settings(m_settings, QSettings::IniFormat);
    if (id.isEmpty())
        settings.remove(QString::fromLatin1(kShownKey));
    else
        settings.setValue(QString::fromLatin1(kShownKey), id);
}

bool KeptTexts::showsOtherTranslations() const
{
    const QSettings settings(m_settings, QSettings::IniFormat);
    return settings.value(QString::fromLatin1(kOtherTranslationsKey), true).toBool();
}

void KeptTexts::setShowsOtherTranslations(bool shows) const
{
    QSettings settings(m_settings, QSettings::IniFormat);
    if (shows)
        settings.remove(QString::fromLatin1(kOtherTranslationsKey));
    else
        settings.setValue(QString::fromLatin1(kOtherTranslationsKey), false);
}

void labelTexts(std::vector<KeptTexts::Text> &texts)
{
    std::map<QString, int> seen;
    for (KeptTexts::Text &text : texts) {
        const QString name = text.info.name.isEmpty() ? text.id : text.info.name;
        const int times = ++seen[name];
        text.label = times == 1 ? name : QStringLiteral("%1 (%2)").arg(name).arg(times);
    }
}
