#include "textlibrary.h"

#include "constants.h"
#include "opentext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QMessageBox>
#include <QProgressDialog>
#include <QWidget>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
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
    QStringList paths;
    Opened opened;
    QPointer<QWidget> window;
    QPointer<QProgressDialog> dialog;
    std::atomic<bool> cancelled{false};
    std::thread thread;

    // Set by the worker before it hands the work back.
    std::optional<tevorin::ConcordanceTexts> texts;
    std::string fault;
    std::string keepFault;
    // Whether the texts reached the caller.
    bool delivered = false;
};

TextLibrary::TextLibrary(const tevorin::ResourceStore &builtIn, KeptPair kept, QObject *parent)
    : QObject(parent), m_builtIn(builtIn), m_kept(std::move(kept))
{}

TextLibrary::~TextLibrary()
{
    if (m_work) {
        m_work->cancelled = true;
        if (m_work->thread.joinable())
            m_work->thread.join();
        delete m_work->dialog;
    }
}

tevorin::ConcordanceTexts TextLibrary::loadBuiltIn() const
{
    return tevorin::loadConcordanceCarryingFailure(m_builtIn);
}

tevorin::ConcordanceTexts TextLibrary::loadStartTexts(bool builtInOnly, std::string &notice) const
{
    if (!builtInOnly && KeptPair::chosen()) {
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
    KeptPair::choose(false);
}

bool TextLibrary::open(const QStringList &paths, QWidget *window, Opened opened)
{
    if (m_work || paths.isEmpty())
        return false;
    auto work = std::make_shared<Work>();
    work->paths = paths;
    work->opened = std::move(opened);
    work->window = window;

    auto *dialog = new QProgressDialog(tr("Reading the Bible text…"), tr("Cancel"), 0, 0, window);
    dialog->setWindowTitle(QCoreApplication::applicationName());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(kProgressDelayMs);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    work->dialog = dialog;
    connect(dialog, &QProgressDialog::canceled, this, [work] { work->cancelled = true; });

    // Progress reaches the dialog on this thread; a report that comes after
    // the work has ended finds no dialog.
    const auto post = [this, work](std::function<void(QProgressDialog &)> change) {
        QMetaObject::invokeMethod(
            this,
            [work, change] {
                if (work->dialog)
                    change(*work->dialog);
            },
            Qt::QueuedConnection);
    };
    tevorin::OpenProgress progress;
    progress.read = [post](std::size_t done, std::size_t total) {
        post([done, total](QProgressDialog &d) {
            d.setMaximum(static_cast<int>(total));
            d.setValue(static_cast<int>(done));
            d.setLabelText(tr("Reading the Bible text: %1 of %2 files…").arg(done).arg(total));
        });
    };
    progress.indexing = [post] {
        post([](QProgressDialog &d) {
            d.setLabelText(tr("Indexing the words…"));
            d.setMaximum(0);
            d.setValue(0);
        });
    };
    progress.cancelled = [work] { return work->cancelled.load(); };

    m_work = work;
    emit openingChanged(true);
    const std::vector<std::string> local = localPaths(paths);
    const KeptPair kept = m_kept;
    work->thread = std::thread([this, work, local, progress, kept] {
        try {
            tevorin::OpenedText text = tevorin::openText(local, progress);
            auto store = std::make_shared<tevorin::MemoryResourceStore>();
            store->add(tevorin::kTextType, tevorin::kListResource, std::move(text.list));
            store->add(tevorin::kTextType, tevorin::kConcResource, std::move(text.conc));
            if (!text.verses.empty())
                store->add(tevorin::kTextType, tevorin::kVersesResource, std::move(text.verses));
            tevorin::ConcordanceTexts texts = tevorin::loadConcordance(store);
            texts.name = text.name;
            if (work->cancelled)
                throw tevorin::Cancelled();
            // The window shows the texts first; keeping them for the next
            // start is written meanwhile.
            work->texts = std::move(texts);
            QMetaObject::invokeMethod(
                this, [this, work] { deliver(work); }, Qt::QueuedConnection);
            try {
                kept.keep(store->open(tevorin::kListResource, tevorin::kTextType).bytes(),
                          store->open(tevorin::kConcResource, tevorin::kTextType).bytes(), verses(*store),
                          {QString::fromStdString(text.name), absolutePaths(work->paths).join(QLatin1Char('\n')),
                           QString::fromStdString(text.summary)});
            } catch (const std::exception &e) {
                work->keepFault = e.what();
            }
        } catch (const tevorin::Cancelled &) {
        } catch (const std::bad_alloc &) {
            work->fault = "Out of memory";
        } catch (const std::exception &e) {
            work->fault = e.what();
        }
        QMetaObject::invokeMethod(
            this, [this, work] { finish(work); }, Qt::QueuedConnection);
    });
    return true;
}

void TextLibrary::deliver(const std::shared_ptr<Work> &work)
{
    delete work->dialog;
    if (work->cancelled || !work->texts)
        return;
    work->delivered = true;
    tevorin::ConcordanceTexts texts = std::move(*work->texts);
    work->texts.reset();
    work->opened(std::move(texts));
}

void TextLibrary::finish(const std::shared_ptr<Work> &work)
{
    if (work->thread.joinable())
        work->thread.join();
    delete work->dialog;
    m_work.reset();
    QWidget *window = work->window;
    if (!work->fault.empty()) {
        QMessageBox::warning(window, QCoreApplication::applicationName(),
                             tr("The Bible text could not be opened.\n\n%1").arg(QString::fromStdString(work->fault)));
    } else if (work->delivered) {
        if (work->keepFault.empty())
            KeptPair::choose(true);
        else
            QMessageBox::warning(window, QCoreApplication::applicationName(),
                                 tr("The Bible text is open, but it could not be kept for the next start.\n\n%1")
                                     .arg(QString::fromStdString(work->keepFault)));
    }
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
