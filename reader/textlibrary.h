#pragma once

#include "concordancetexts.h"
#include "keptpair.h"
#include "resourcestore.h"

#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <string>

class QWidget;

// Where the main window's concordance comes from: the one built into the
// program, or a reader's own Bible text, opened from paths (built from USFM
// books, or a pair made already) and kept for the next start.
class TextLibrary : public QObject {
    Q_OBJECT
public:
    // `builtIn` must outlive the library; `kept` is where the reader's text
    // is kept, and whether to open it at the next start.
    TextLibrary(const tevorin::ResourceStore &builtIn, KeptPair kept, QObject *parent = nullptr);
    // Stops an opening under way and waits for its worker.
    ~TextLibrary() override;

    // The built-in concordance's texts, on any thread; what stopped their
    // load, if anything did, goes with them.
    tevorin::ConcordanceTexts loadBuiltIn() const;
    // The texts the program starts with when it names no path: the kept
    // pair when the reader chose it and it passes its check (unless
    // `builtInOnly`), else the built-in concordance. When a chosen kept pair
    // cannot be opened, `notice` says why. On any thread.
    tevorin::ConcordanceTexts loadStartTexts(bool builtInOnly, std::string &notice) const;
    // Back to the built-in concordance: the next start opens it too.
    void forgetChoice();

    using Opened = std::function<void(tevorin::ConcordanceTexts texts)>;
    // Opens `paths` on a worker thread and returns at once; `opened` gets the
    // texts on this thread, named for the window title, and the pair is kept
    // for the next start. A progress dialog over `window`, with Cancel,
    // shows when the work takes longer than half a second. A fault is shown
    // in a message box over `window` that names it; then, as after Cancel,
    // `opened` is not called. One opening at a time: returns false, doing
    // nothing, while one is under way.
    bool open(const QStringList &paths, QWidget *window, Opened opened);
    // The same, returning once `opened` has taken the texts (the pair is
    // still being kept then) or the opening has failed or been cancelled,
    // with whether it opened.
    bool openAndWait(const QStringList &paths, QWidget *window, const Opened &opened);
    bool opening() const { return static_cast<bool>(m_work); }
    // Warns over `window` of the books that the text opened last lacks, if
    // it lacks any and the warning has not been shown: an opening over a
    // window shows it once the texts are delivered, one without (at
    // start-up) leaves it for this, once the window shows the text.
    void showNotice(QWidget *window);

    const KeptPair &kept() const { return m_kept; }

signals:
    // An opening began or ended, whatever its outcome.
    void openingChanged(bool opening);

private:
    struct Work;
    struct Built;
    // The progress dialog of `work` over its window, shown once the work has
    // taken half a second, with what the worker reports to it; its Cancel
    // cancels the work.
    void showProgress(const std::shared_ptr<Work> &work);
    // Builds the concordance of `paths` and loads its texts, on a worker,
    // reporting to the progress of `work`.
    static Built build(const QStringList &paths, const std::shared_ptr<Work> &work);
    // The worker has built the texts, or failed, or seen Cancel: the texts
    // go to the caller, on this thread, unless cancelled, and are then kept.
    void deliver(const std::shared_ptr<Work> &work, Built built);
    // Keeps the pair of `store` with `info` for the next start, on a worker;
    // once it is kept, the next start opens it.
    void keep(std::shared_ptr<const tevorin::ResourceStore> store, KeptPair::Info info);
    // The work's end, with the message that tells its fault, if it had one.
    void finish(const QString &fault);

    const tevorin::ResourceStore &m_builtIn;
    KeptPair m_kept;
    std::shared_ptr<Work> m_work;
    QString m_notice;
    // The opening's steps, one after the other.
    QThreadPool m_worker;
};
