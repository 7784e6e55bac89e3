#include "textlibrary.h"

#include "constants.h"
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

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

constexpr int kProgressDelayMs = 500;

// The verse texts of `store`, or nothing when it has none.
std::string_view verses(const tevorin::ResourceStore &store)
{
    const std::optional<tevorin::ResourceStream> verses =
        store.openIfPresent(tevorin::kVersesResource, tevorin::kTextType);
    return verses ? verses->bytes() : std::string_view();
}

// Where the text was opened from, whatever folder the program was started in.
QStringList absolutePaths(const QStringList &paths)
{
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

struct TextLibrary::Work {
    Opened opened;
    QPointer<QWidget> window;
    QPointer<QProgressDialog> dialog;
    std::atomic<bool> cancelled{false};
    tevorin::OpenProgress progress;
};

// What the worker made of the paths: the texts, with the store whose bytes
// they view and what Kept.ini is to say of them; or the fault that stopped
// it; or neither, when it saw Cancel.
struct TextLibrary::Built {
    std::optional<tevorin::ConcordanceTexts> texts;
    std::shared_ptr<const tevorin::ResourceStore> store;
    KeptPair::Info info;
    std::string fault;
    // What the reader is told once the texts are shown.
    std::string notice;
};

namespace {

// Keeps the pair of `store` with `info`; on a worker. What stopped it, if
// anything did.
std::string keepPair(const KeptPair &kept, const std::shared_ptr<const tevorin::ResourceStore> &store,
                     const KeptPair::Info &info)
{
    try {
        kept.keep(store->open(tevorin::kListResource, tevorin::kTextType).bytes(),
                  store->open(tevorin::kConcResource, tevorin::kTextType).bytes(), verses(*store), info);
    } catch (const std::exception &e) {
        return e.what();
    }
    return {};
}

} // namespace

TextLibrary::TextLibrary(const tevorin::ResourceStore &builtIn, KeptPair kept, QObject *parent)
    : QObject(parent), m_builtIn(builtIn), m_kept(std::move(kept))
{
    m_worker.setMaxThreadCount(1);
}

TextLibrary::~TextLibrary()
{
    if (m_work) {
        m_work->cancelled = true;
        m_worker.waitForDone();
        delete m_work->dialog;
    }
}

tevorin::ConcordanceTexts TextLibrary::loadBuiltIn() const
{
    return tevorin::loadConcordanceCarryingFailure(m_builtIn);
}

tevorin::ConcordanceTexts TextLibrary::loadStartTexts(bool builtInOnly, std::string &notice) const
{
    if (!builtInOnly && m_kept.chosen()) {
        try {
            KeptPair::Opened kept = m_kept.open();
            tevorin::ConcordanceTexts texts = tevorin::loadConcordance(kept.store);
            kept.check();
            texts.name = kept.info.name.toStdString();
            return texts;
        } catch (const std::exception &e) {
            notice = e.what();
        }
    }
    return loadBuiltIn();
}

void TextLibrary::forgetChoice()
{
    m_kept.choose(false);
}

bool TextLibrary::open(const QStringList &paths, QWidget *window, Opened opened)
{
    if (m_work || paths.isEmpty())
        return false;
    auto work = std::make_shared<Work>();
    work->opened = std::move(opened);
    work->window = window;
    showProgress(work);
    m_work = work;
    emit openingChanged(true);

    auto *building = new QFutureWatcher<Built>(this);
    connect(building, &QFutureWatcherBase::finished, this, [this, work, building] {
        building->deleteLater();
        deliver(work, building->future().takeResult());
    });
    building->setFuture(QtConcurrent::run(&m_worker, build, paths, work));
    return true;
}

void TextLibrary::showProgress(const std::shared_ptr<Work> &work)
{
    auto *dialog = new QProgressDialog(tr("Reading the Bible text…"), tr("Cancel"), 0, 0, work->window);
    dialog->setWindowTitle(QCoreApplication::applicationName());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(kProgressDelayMs);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    work->dialog = dialog;
    connect(dialog, &QProgressDialog::canceled, this, [work] { work->cancelled = true; });

    // Progress reaches the dialog on this thread; a report that comes after
    // the work has ended finds no dialog. The work's own callbacks hold it
    // weakly, or it would hold itself and never be freed.
    const std::weak_ptr<Work> weak = work;
    const auto post = [this, weak](std::function<void(QProgressDialog &)> change) {
        QMetaObject::invokeMethod(
            this,
            [weak, change] {
                const std::shared_ptr<Work> work = weak.lock();
                if (work && work->dialog)
                    change(*work->dialog);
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
            d.setMaximum(0);
            d.setValue(0);
        });
    };
    work->progress.cancelled = [weak] {
        const std::shared_ptr<Work> work = weak.lock();
        return !work || work->cancelled.load();
    };
}

TextLibrary::Built TextLibrary::build(const QStringList &paths, const std::shared_ptr<Work> &work)
{
    Built built;
    try {
        tevorin::OpenedText text = tevorin::openText(localPaths(paths), work->progress);
        auto store = std::make_shared<tevorin::MemoryResourceStore>();
        store->add(tevorin::kTextType, tevorin::kListResource, std::move(text.list));
        store->add(tevorin::kTextType, tevorin::kConcResource, std::move(text.conc));
        if (!text.verses.empty())
            store->add(tevorin::kTextType, tevorin::kVersesResource, std::move(text.verses));
        tevorin::ConcordanceTexts texts = tevorin::loadConcordance(store);
        texts.name = text.name;
        if (work->cancelled)
            throw tevorin::Cancelled();
        built.texts = std::move(texts);
        built.store = std::move(store);
        built.info = {QString::fromStdString(text.name), absolutePaths(paths).join(QLatin1Char('\n')),
                      QString::fromStdString(text.summary)};
        built.notice = std::move(text.notice);
    } catch (const tevorin::Cancelled &) {
    } catch (const std::bad_alloc &) {
        built.fault = "Out of memory";
    } catch (const std::exception &e) {
        built.fault = e.what();
    }
    return built;
}

void TextLibrary::deliver(const std::shared_ptr<Work> &work, Built built)
{
    delete work->dialog;
    if (!built.fault.empty()) {
        finish(tr("The Bible text could not be opened.\n\n%1").arg(QString::fromStdString(built.fault)));
        return;
    }
    if (work->cancelled || !built.texts) {
        finish({});
        return;
    }
    // The window shows the texts first; keeping them for the next start is
    // written meanwhile.
    work->opened(std::move(*built.texts));
    keep(std::move(built.store), std::move(built.info));
    // A text cut short still opens; the reader is told what it lacks once
    // it is shown, at start-up once there are windows.
    m_notice = QString::fromStdString(built.notice);
    if (work->window)
        showNotice(work->window);
}

void TextLibrary::showNotice(QWidget *window)
{
    if (m_notice.isEmpty())
        return;
    const QString notice = std::exchange(m_notice, QString());
    QMessageBox::warning(window, QCoreApplication::applicationName(),
                         tr("The Bible text is open, but some of its books lack chapters:\n\n%1").arg(notice));
}

void TextLibrary::keep(std::shared_ptr<const tevorin::ResourceStore> store, KeptPair::Info info)
{
    auto *keeping = new QFutureWatcher<std::string>(this);
    connect(keeping, &QFutureWatcherBase::finished, this, [this, keeping] {
        keeping->deleteLater();
        const std::string fault = keeping->future().result();
        if (!fault.empty()) {
            finish(tr("The Bible text is open, but it could not be kept for the next start.\n\n%1")
                       .arg(QString::fromStdString(fault)));
            return;
        }
        m_kept.choose(true);
        finish({});
    });
    keeping->setFuture(QtConcurrent::run(&m_worker, keepPair, m_kept, std::move(store), std::move(info)));
}

void TextLibrary::finish(const QString &fault)
{
    const QPointer<QWidget> window = m_work->window;
    m_work.reset();
    if (!fault.isEmpty())
        QMessageBox::warning(window, QCoreApplication::applicationName(), fault);
    emit openingChanged(false);
}

bool TextLibrary::openAndWait(const QStringList &paths, QWidget *window, const Opened &opened)
{
    bool done = false;
    QEventLoop loop;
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
    disconnect(ended);
    return done;
}
