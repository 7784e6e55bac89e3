/*
 * Opens Bible texts on a worker thread and tracks which text is shown and which are kept. A
 * request runs a job on m_worker, whose result comes back through a QFutureWatcher to this
 * object's thread; there handOver gives the texts to the caller's callback. Newly opened texts are
 * then written to disk by a second job, while a kept or built-in text only updates the stored
 * choice. m_work is set from startWork until finish, and while it is set further requests are
 * refused. m_texts and m_verses mirror the kept folders in memory and change together with them.
 */
#include "textlibrary.h"

#include "constants.h"
#include "pagedmemory.h"
#include "opentext.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

// The dialog's minimum duration, so that a quick opening can end without flashing one up.
constexpr int kProgressDelayMs = 500;

// The verse texts of `store`, or nothing when it has none.
std::string_view verses(const tevorin::ResourceStore &store)
{
    // A store without verses gives an empty view, which KeptTexts::keep records as hasVerses
    // false.
    const std::optional<tevorin::ResourceStream> verses =
        store.openIfPresent(tevorin::kVersesResource, tevorin::kTextType);
    return verses ? verses->bytes() : std::string_view();
}

// Where the text was opened from, whatever folder the program was started in.
QStringList absolutePaths(const QStringList &paths)
{
    // The joined result becomes the text's source, and equal sources mark an older copy for
    // replacement. So "a.txt" opened from /b and "/b/a.txt" opened from elsewhere must give the
    // same string. The order counts too: the same files listed otherwise make another source.
    QStringList absolute;
    for (const QString &path : paths)
        absolute.push_back(QFileInfo(path).absoluteFilePath());
    return absolute;
}

std::vector<std::string> localPaths(const QStringList &paths)
{
    std::vector<std::string> local;
    for (const QString &path : paths)
        local.push_back(QDir::toNativeSeparators(path).toStdString());
    return local;
}

} // namespace

// Shared between this object's thread and the worker. The worker touches only `cancelled` and
// `progress`; the other members belong to this object's thread and need no lock.
struct TextLibrary::Work {
    Opened opened;
    QPointer<QWidget> window;
    // The dialog is a child of the window and goes with it; the QPointer is then null, and
    // deleting it does nothing.
    QPointer<QProgressDialog> dialog;
    std::atomic<bool> cancelled{false};
    tevorin::OpenProgress progress;
    // For a text shown: the kept text's id, empty for the built-in
    // concordance; and the kept text to delete once it is shown.
    QString showing;
    QString removing;
};

// What the worker made of the paths: the texts, with the store whose bytes
// they view and what Kept.ini is to say of them; or the fault that stopped
// it; or neither, when it saw Cancel.
struct TextLibrary::Built {
    std::optional<tevorin::ConcordanceTexts> texts;
    // Filled by build alone, because only a newly opened text has to be written to disk; load
    // leaves it null.
    std::shared_ptr<const BuiltTexts> store;
    KeptPair::Info info;
    std::string fault;
    // What the reader is told once the texts are shown.
    std::string notice;
};

// An opening begun before anyone asked for its texts, and the paths it opens.
struct TextLibrary::Early {
    QStringList paths;
    std::shared_ptr<Work> work;
    QFuture<Built> built;
};

namespace {

// The text kept, or what stopped keeping it.
struct Keeping {
    // Counts only when `fault` is empty, so check that first.
    KeptTexts::Kept kept;
    std::string fault;
};

// Keeps the pair of `store` with `info`, and then shows it from the files
// kept; on a worker.
Keeping keepPair(const KeptTexts &kept, const std::shared_ptr<const BuiltTexts> &store, const KeptPair::Info &info)
{
    Keeping keeping;
    try {
        keeping.kept = kept.keep(store->open(tevorin::kListResource, tevorin::kTextType).bytes(),
                                 store->open(tevorin::kConcResource, tevorin::kTextType).bytes(), verses(*store), info);
        // Only after keep() has returned does the folder stand under its final id; until then the
        // files lie in one with ".part" after the number.
        store->standOn(kept.pair(keeping.kept.text.id));
    } catch (const std::exception &e) {
        // An exception leaving the worker would surface from takeResult() in the watcher's slot;
        // as a string it reaches the reader through finish().
        keeping.fault = e.what();
    }
    // What building the text took and no longer needs.
    tevorin::returnFreedHeap();
    return keeping;
}

} // namespace

TextLibrary::TextLibrary(const tevorin::ResourceStore &builtIn, KeptTexts kept, QObject *parent)
    : QObject(parent), m_builtIn(builtIn), m_kept(std::move(kept))
{
    // One thread makes the jobs run one after another in the order they were started: a cancelled
    // early build ends before its replacement begins, and no text is loaded while another is being
    // written.
    m_worker.setMaxThreadCount(1);
}

TextLibrary::~TextLibrary()
{
    // The flag lets a build stop at its next check. Loading and keeping do not look at it and are
    // simply waited for.
    if (m_early)
        m_early->work->cancelled = true;
    if (m_work) {
        m_work->cancelled = true;
        m_worker.waitForDone();
        // The dialog belongs to the window, which may outlive this object.
        delete m_work->dialog;
    }
    // Jobs use this object and its members, so none may still run when those are destroyed. This
    // wait also covers an early build that no open() took up.
    m_worker.waitForDone();
}

tevorin::ConcordanceTexts TextLibrary::loadBuiltIn() const
{
    return tevorin::loadConcordanceCarryingFailure(m_builtIn);
}

void TextLibrary::listKept()
{
    // Start-up's worker lists them while the windows are built, and the
    // main window asks for them there: the one that comes second waits.
    std::call_once(m_listed, [this] {
        // Read from disk once; from then on m_texts is changed in memory as texts come and go.
        // Should list() throw, call_once lets the next caller try again.
        KeptTexts::Listing listing = m_kept.list();
        m_texts = std::move(listing.texts);
        m_faults = std::move(listing.faults);
    });
}

bool TextLibrary::keepsAnyText()
{
    listKept();
    return !m_texts.empty();
}

const KeptTexts::Text *TextLibrary::keptText(const QString &label) const
{
    // Labels tell apart texts of the same name: of two named Psalms, "Psalms" finds the first and
    // "Psalms (2)" the second. The pointer returned is good only until m_texts changes.
    for (const KeptTexts::Text &text : m_texts) {
        if (text.label == label)
            return &text;
    }
    return nullptr;
}

tevorin::ConcordanceTexts TextLibrary::loadStartTexts(bool builtInOnly, const QString &label)
{
    listKept();
    QString id;
    if (!builtInOnly) {
        const KeptTexts::Text *named = label.isEmpty() ? nullptr : keptText(label);
        // A label that no kept text has falls back to the text shown last. The id is copied, since
        // m_texts may lose the entry below.
        id = named ? named->id : m_kept.shown();
    }
    if (id.isEmpty())
        return loadBuiltIn();
    // A text left out when it was listed is told once, as the one that
    // could not be opened again.
    const auto listed =
        std::find_if(m_faults.begin(), m_faults.end(), [&id](const KeptTexts::Fault &fault) { return fault.id == id; });
    if (listed != m_faults.end()) {
        m_startFault = listed->message;
        m_faults.erase(listed);
        return loadBuiltIn();
    }
    // Loads on the calling thread, not on m_worker, because the caller needs the texts before it
    // can go on.
    Built built = load(id);
    if (!built.texts) {
        // The stored choice is not changed here, so an id that came from the settings is tried
        // again at the next start unless another text is shown meanwhile.
        m_startFault = QString::fromStdString(built.fault);
        m_texts.erase(std::remove_if(m_texts.begin(), m_texts.end(),
                                     [&id](const KeptTexts::Text &text) { return text.id == id; }),
                      m_texts.end());
        return loadBuiltIn();
    }
    m_shown = Shown::Kept;
    m_shownId = id;
    // Without a label the id came from the settings and is already stored there.
    if (!label.isEmpty())
        m_kept.setShown(id);
    return std::move(*built.texts);
}

QString TextLibrary::takeNotice()
{
    QStringList parts;
    if (!m_startFault.isEmpty())
        parts.push_back(tr("The Bible text opened last could not be opened again; the built-in concordance is "
                           "shown.\n\n%1")
                            .arg(m_startFault));
    if (!m_faults.empty()) {
        QStringList faults;
        for (const KeptTexts::Fault &fault : m_faults)
            faults.push_back(fault.message);
        parts.push_back(leftOutNotice(faults));
    }
    // Each fault is told once: a second call returns an empty string.
    m_startFault.clear();
    m_faults.clear();
    return parts.join(QStringLiteral("\n\n"));
}

QString TextLibrary::leftOutNotice(const QStringList &faults)
{
    return tr("These kept Bible texts are missing or damaged; they are left out of the File menu:\n\n%1")
        .arg(faults.join(QLatin1Char('\n')));
}

void TextLibrary::openAtStart(const QStringList &paths)
{
    if (m_work || m_early || paths.isEmpty())
        return;
    // No startWork here: m_work stays null and there is no dialog, so other requests are still
    // accepted while this build runs.
    const std::shared_ptr<Work> work = makeWork();
    m_early = std::make_unique<Early>(Early{paths, work, QtConcurrent::run(&m_worker, build, paths, work)});
}

bool TextLibrary::open(const QStringList &paths, QWidget *window, Opened opened)
{
    // False means that `opened` is never called. True does not promise a call: a failed or
    // cancelled opening ends without one.
    if (m_work || paths.isEmpty())
        return false;
    // The list must be in place before deliver changes m_texts, or a later first listing would
    // overwrite those changes.
    listKept();
    std::shared_ptr<Work> work;
    QFuture<Built> built;
    // Only the same paths in the same order take over the early build, finished or not. For others
    // it is cancelled and its result dropped.
    if (m_early && m_early->paths == paths) {
        work = m_early->work;
        built = m_early->built;
    } else {
        if (m_early)
            m_early->work->cancelled = true;
        work = makeWork();
        built = QtConcurrent::run(&m_worker, build, paths, work);
    }
    m_early.reset();
    startWork(work, window, std::move(opened), tr("Reading the Bible text…"));
    auto *building = new QFutureWatcher<Built>(this);
    connect(building, &QFutureWatcherBase::finished, this, [this, work, building] {
        // The watcher is still emitting its signal, so it cannot be deleted directly.
        building->deleteLater();
        deliver(work, building->future().takeResult());
    });
    // Connected first, since an early build may be finished already. The watcher still reports it,
    // but through the event loop, so deliver does not run before open() has returned.
    building->setFuture(built);
    return true;
}

bool TextLibrary::show(const QString &id, QWidget *window, Opened opened)
{
    if (m_work)
        return false;
    const KeptTexts::Text *text = nullptr;
    for (const KeptTexts::Text &kept : m_texts) {
        if (kept.id == id)
            text = &kept;
    }
    // An empty id asks for the built-in concordance and needs no entry; any other id must be in
    // the list.
    if (!id.isEmpty() && !text)
        return false;
    const std::shared_ptr<Work> work = makeWork();
    startWork(work, window, std::move(opened),
              text ? tr("Opening %1…").arg(text->label) : tr("Opening the built-in concordance…"));
    work->showing = id;
    auto *loading = new QFutureWatcher<Built>(this);
    connect(loading, &QFutureWatcherBase::finished, this, [this, work, loading] {
        loading->deleteLater();
        deliverShown(work, loading->future().takeResult());
    });
    // The job gets no Work, so Cancel does not cut it short; handOver drops the texts when it
    // ends. The captured `this` stays valid because the destructor waits for the worker.
    loading->setFuture(QtConcurrent::run(&m_worker, [this, id] { return load(id); }));
    return true;
}

bool TextLibrary::removeShown(QWidget *window, Opened opened)
{
    const QString removing = shownId();
    // The built-in concordance is shown first and the files go only in deliverShown. If loading it
    // fails or is cancelled, nothing is deleted.
    if (removing.isEmpty() || !show({}, window, std::move(opened)))
        return false;
    // In time although show() has already started the job, because the result is delivered through
    // the event loop.
    m_work->removing = removing;
    return true;
}

std::shared_ptr<TextLibrary::Work> TextLibrary::makeWork()
{
    // The callbacks below are stored in the Work itself; a shared_ptr captured in them would be a
    // cycle that never frees it.
    auto work = std::make_shared<Work>();
    // Progress reaches the dialog on this thread; a report that comes before
    // the work has a dialog, or after it has ended, finds none. The work's
    // own reports hold it weakly: the worker holds it while it runs.
    const std::weak_ptr<Work> held = work;
    const auto post = [this, held](std::function<void(QProgressDialog &)> change) {
        QMetaObject::invokeMethod(
            this,
            [held, change] {
                const std::shared_ptr<Work> reported = held.lock();
                if (reported && reported->dialog)
                    change(*reported->dialog);
            },
            Qt::QueuedConnection);
    };
    work->progress.read = [post](std::size_t done, std::size_t total) {
        post([done, total](QProgressDialog &d) {
            d.setMaximum(static_cast<int>(total));
            d.setValue(static_cast<int>(done));
            d.setLabelText(tr("Reading the Bible text: %1 of %2 files…").arg(done).arg(total));
        });
    };
    work->progress.indexing = [post] {
        post([](QProgressDialog &d) {
            d.setLabelText(tr("Indexing the words…"));
            // With the minimum at 0 too, a maximum of 0 turns the bar into a busy indicator, as
            // indexing reports no steps.
            d.setMaximum(0);
            d.setValue(0);
        });
    };
    work->progress.cancelled = [held] {
        const std::shared_ptr<Work> asked = held.lock();
        // A Work that is gone counts as cancelled, since nobody is left to take the result.
        return !asked || asked->cancelled.load();
    };
    return work;
}

void TextLibrary::startWork(const std::shared_ptr<Work> &work, QWidget *window, Opened opened, const QString &label)
{
    work->opened = std::move(opened);
    work->window = window;
    auto *dialog = new QProgressDialog(label, tr("Cancel"), 0, 0, work->window);
    dialog->setWindowTitle(QCoreApplication::applicationName());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(kProgressDelayMs);
    // Otherwise the dialog would reset and hide on reaching its maximum, at the last file read,
    // while the indexing is still to come.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    work->dialog = dialog;
    // Cancel only sets the flag. m_work stays set until the worker's result arrives, so a new
    // request is refused until then.
    connect(dialog, &QProgressDialog::canceled, this, [work] { work->cancelled = true; });
    // Set before the signal, so that whoever reacts to it finds the library busy.
    m_work = work;
    emit openingChanged(true);
}

TextLibrary::Built TextLibrary::build(const QStringList &paths, const std::shared_ptr<Work> &work)
{
    Built built;
    try {
        tevorin::OpenedText text = tevorin::openText(localPaths(paths), work->progress);
        auto store =
            std::make_shared<const BuiltTexts>(std::move(text.list), std::move(text.conc), std::move(text.verses));
        tevorin::ConcordanceTexts texts = tevorin::loadConcordance(store);
        texts.name = text.name;
        // Copied here, because the titles are moved into `info` below.
        texts.bookTitles = text.bookTitles;
        // The last check, for a Cancel that came while the concordance was loading. It leaves both
        // texts and fault empty, which handOver ends without a message.
        if (work->cancelled)
            throw tevorin::Cancelled();
        built.texts = std::move(texts);
        built.store = std::move(store);
        // Several files make one source, a path to a line.
        built.info = {QString::fromStdString(text.name), absolutePaths(paths).join(QLatin1Char('\n')),
                      QString::fromStdString(text.summary), std::move(text.bookTitles)};
        built.notice = std::move(text.notice);
    } catch (const tevorin::Cancelled &) {
    } catch (const std::bad_alloc &) {
        built.fault = "Out of memory";
    } catch (const std::exception &e) {
        built.fault = e.what();
    }
    return built;
}

TextLibrary::Built TextLibrary::load(const QString &id) const
{
    Built built;
    try {
        if (id.isEmpty()) {
            built.texts = tevorin::loadConcordance(m_builtIn);
        } else {
            KeptPair::Opened kept = m_kept.pair(id).open();
            tevorin::ConcordanceTexts texts = tevorin::loadConcordance(kept.store);
            kept.check();
            texts.name = kept.info.name.toStdString();
            texts.bookTitles = kept.info.bookTitles;
            built.texts = std::move(texts);
        }
    } catch (const std::bad_alloc &) {
        built.fault = "Out of memory";
    } catch (const std::exception &e) {
        built.fault = e.what();
    }
    return built;
}

bool TextLibrary::handOver(const std::shared_ptr<Work> &work, Built &built)
{
    // Goes first, so that neither a message box nor the new texts appear behind a modal dialog.
    delete work->dialog;
    if (!built.fault.empty()) {
        // Drops a kept text that failed to load. For newly opened files and the built-in
        // concordance `showing` is empty, which matches no entry.
        leaveOut(work->showing);
        finish(tr("The Bible text could not be opened.\n\n%1").arg(QString::fromStdString(built.fault)));
        return false;
    }
    // Cancel may have been pressed after the worker was done, so finished texts are dropped here
    // as well.
    if (work->cancelled || !built.texts) {
        finish({});
        return false;
    }
    // Runs while m_work is still set, so a request made from within the callback is refused. After
    // true the caller must see to it that finish() is reached.
    work->opened(std::move(*built.texts));
    return true;
}

void TextLibrary::deliver(const std::shared_ptr<Work> &work, Built built)
{
    // The window shows the texts first; keeping them for the next start is
    // written meanwhile.
    if (!handOver(work, built))
        return;
    // Holds until the files are written; keep's watcher then changes it to Kept, and a failure to
    // write leaves it so.
    m_shown = Shown::Unkept;
    emit keptChanged();
    // The verse texts of a copy about to be replaced stay mapped no longer.
    for (const KeptTexts::Text &text : m_texts) {
        // The same comparison of sources by which KeptTexts::keep picks the folders it deletes.
        // Windows does not delete a file that is still mapped.
        if (text.info.source == built.info.source)
            m_verses.erase(text.id);
    }
    keep(std::move(built.store), std::move(built.info));
    // A text cut short still opens; the reader is told what it lacks once
    // it is shown, at start-up once there are windows.
    m_notice = QString::fromStdString(built.notice);
    // Comes after keep() has started, because the message box runs an event loop in which the
    // keeping may already finish. Without a window the notice stays in m_notice.
    if (work->window)
        showNotice(work->window);
}

void TextLibrary::showNotice(QWidget *window)
{
    if (m_notice.isEmpty())
        return;
    // Emptied before the box opens, so that a call made while it is open does not show the notice
    // twice.
    const QString notice = std::exchange(m_notice, QString());
    QMessageBox::warning(window, QCoreApplication::applicationName(),
                         tr("The Bible text is open, but some of its books lack chapters:\n\n%1").arg(notice));
}

void TextLibrary::deliverShown(const std::shared_ptr<Work> &work, Built built)
{
    if (!handOver(work, built))
        return;
    m_shown = work->showing.isEmpty() ? Shown::BuiltIn : Shown::Kept;
    m_shownId = work->showing;
    // Its verse texts come with its pair now.
    m_verses.erase(m_shownId);
    // Stored before the removal, so that the settings no longer name the text when its folder
    // goes.
    m_kept.setShown(m_shownId);
    QString fault;
    if (!work->removing.isEmpty()) {
        m_verses.erase(work->removing);
        try {
            m_kept.remove(work->removing);
        } catch (const std::exception &e) {
            // Held back until the state below is up to date, because finish() shows it in a box
            // and ends the work.
            fault = tr("The Bible text could not be removed.\n\n%1").arg(QString::fromStdString(e.what()));
        }
        // Gone from the menu, whatever is left of its files.
        m_texts.erase(std::remove_if(m_texts.begin(), m_texts.end(),
                                     [&work](const KeptTexts::Text &text) { return text.id == work->removing; }),
                      m_texts.end());
        // Labels depend on the texts before: once the first of two named Psalms is gone, "Psalms
        // (2)" becomes "Psalms".
        labelTexts(m_texts);
    }
    emit keptChanged();
    finish(fault);
}

void TextLibrary::keep(std::shared_ptr<const BuiltTexts> store, KeptPair::Info info)
{
    auto *keeping = new QFutureWatcher<Keeping>(this);
    connect(keeping, &QFutureWatcherBase::finished, this, [this, keeping] {
        keeping->deleteLater();
        Keeping done = keeping->future().takeResult();
        if (!done.fault.empty()) {
            // m_texts and the stored choice stay as they were; the texts remain on screen, shown
            // from memory.
            finish(tr("The Bible text is open, but it could not be kept for the next start.\n\n%1")
                       .arg(QString::fromStdString(done.fault)));
            return;
        }
        const QStringList &replaced = done.kept.replaced;
        m_texts.erase(std::remove_if(m_texts.begin(), m_texts.end(),
                                     [&replaced](const KeptTexts::Text &text) { return replaced.contains(text.id); }),
                      m_texts.end());
        // The end is its right place, since nextId gives a number above every other folder's:
        // after 1, 2 and 5 comes 6. It arrives without a label and gets one next.
        m_texts.push_back(done.kept.text);
        labelTexts(m_texts);
        m_shown = Shown::Kept;
        m_shownId = done.kept.text.id;
        m_kept.setShown(m_shownId);
        emit keptChanged();
        finish({});
    });
    // The job works on its own copies of m_kept and `info`, so it shares no member with this
    // thread while it writes.
    keeping->setFuture(QtConcurrent::run(&m_worker, keepPair, m_kept, std::move(store), std::move(info)));
}

void TextLibrary::finish(const QString &fault)
{
    // Copied out first, since the reset may free the Work. If the window has been destroyed, the
    // box simply has no parent.
    const QPointer<QWidget> window = m_work->window;
    m_work.reset();
    if (!fault.isEmpty())
        QMessageBox::warning(window, QCoreApplication::applicationName(), fault);
    // Sent once the message is closed, so after a failure openAndWait returns only when the reader
    // has seen it.
    emit openingChanged(false);
}

void TextLibrary::leaveOut(const QString &id)
{
    // Changes the list in memory only: the files stay, and the next start lists the text again.
    const auto left =
        std::remove_if(m_texts.begin(), m_texts.end(), [&id](const KeptTexts::Text &text) { return text.id == id; });
    if (left == m_texts.end())
        return;
    m_texts.erase(left, m_texts.end());
    // `id` is read again after the erase, so callers must not pass a reference into m_texts.
    // Whoever already holds the verse texts keeps them, as they are shared.
    m_verses.erase(id);
    emit keptChanged();
}

std::shared_ptr<const tevorin::VerseTexts> TextLibrary::verseTexts(const QString &id, QString &fault)
{
    const auto mapped = m_verses.find(id);
    if (mapped != m_verses.end())
        return mapped->second;
    const auto text =
        std::find_if(m_texts.begin(), m_texts.end(), [&id](const KeptTexts::Text &kept) { return kept.id == id; });
    // Null with `fault` untouched means there are no verses to show; null with `fault` set means
    // that they could not be opened.
    if (text == m_texts.end() || !text->hasVerses)
        return nullptr;
    try {
        // openVerses runs before anything is inserted, so a failure leaves no entry behind.
        return m_verses.emplace(id, m_kept.pair(id).openVerses()).first->second;
    } catch (const std::exception &e) {
        fault = QString::fromStdString(e.what());
    }
    leaveOut(id);
    return nullptr;
}

std::vector<tevorin::Translation> TextLibrary::otherTranslations(QStringList &faults)
{
    std::vector<tevorin::Translation> others;
    // Leaving one out changes the kept texts.
    const std::vector<KeptTexts::Text> texts = m_texts;
    for (const KeptTexts::Text &text : texts) {
        if (!isOtherTranslation(text))
            continue;
        QString fault;
        // Each is opened at its first use and then comes from m_verses. One that fails is reported
        // here and left out from then on.
        if (std::shared_ptr<const tevorin::VerseTexts> verses = verseTexts(text.id, fault))
            others.push_back({text.label.toStdString(), std::move(verses)});
        else if (!fault.isEmpty())
            faults.push_back(fault);
    }
    return others;
}

bool TextLibrary::hasOtherTranslations() const
{
    // Opens no files, so it can be true although otherTranslations then finds none that opens.
    return std::any_of(m_texts.begin(), m_texts.end(),
                       [this](const KeptTexts::Text &text) { return isOtherTranslation(text); });
}

bool TextLibrary::isOtherTranslation(const KeptTexts::Text &text) const
{
    return text.hasVerses && text.id != shownId();
}

bool TextLibrary::showsOtherTranslations() const
{
    return m_kept.showsOtherTranslations();
}

void TextLibrary::setShowsOtherTranslations(bool shows)
{
    m_kept.setShowsOtherTranslations(shows);
}

bool TextLibrary::openAndWait(const QStringList &paths, QWidget *window, const Opened &opened)
{
    // Stays false when the opening is refused, fails or is cancelled.
    bool done = false;
    QEventLoop loop;
    // Ends the wait for an opening that never reaches the callback. The signal with true, sent as
    // the work starts, is ignored.
    const QMetaObject::Connection ended = connect(this, &TextLibrary::openingChanged, &loop, [&loop](bool now) {
        if (!now)
            loop.quit();
    });
    // Called once, from within the loop; the pair is kept after it returns.
    const bool started = open(paths, window, [&done, &opened, &loop](tevorin::ConcordanceTexts texts) {
        done = true;
        opened(std::move(texts));
        loop.quit();
    });
    if (started)
        loop.exec();
    // The keeping goes on after the return and ends with the same signal, which must not reach a
    // loop that is gone.
    disconnect(ended);
    return done;
}
