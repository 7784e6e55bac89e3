#pragma once

#include "builttexts.h"
#include "concordancetexts.h"
#include "kepttexts.h"
#include "resourcestore.h"
#include "translations.h"

#include <QObject>
#include <QStringList>
#include <QFuture>
#include <QThreadPool>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QWidget;

// Where the main window's concordance comes from: the one built into the
// program, or one of the reader's own Bible texts, opened from paths (built
// from USFM books, or a pair made already) and kept, beside the others kept
// before, for the next start. Of the kept texts only the one shown is loaded;
// the others' verse texts are mapped when first asked for.
class TextLibrary : public QObject {
    Q_OBJECT
public:
    // `builtIn` must outlive the library; `kept` is where the reader's texts
    // are kept, and which of them was shown last.
    TextLibrary(const tevorin::ResourceStore &builtIn, KeptTexts kept, QObject *parent = nullptr);
    // Stops an opening under way and waits for its worker.
    ~TextLibrary() override;

    // The built-in concordance's texts, on any thread; what stopped their
    // load, if anything did, goes with them.
    tevorin::ConcordanceTexts loadBuiltIn() const;
    // Lists the kept texts once (KeptTexts::list); later calls wait for that
    // listing and do nothing more. On any thread.
    void listKept();
    // The texts the program starts with when it names no path: the kept
    // text labelled `label` when one is given, else the one shown last,
    // unless `builtInOnly`; the built-in concordance when that is none or
    // cannot be opened. Lists the kept texts first. On any thread, once,
    // before the library is used on the thread it lives in.
    tevorin::ConcordanceTexts loadStartTexts(bool builtInOnly, const QString &label = {});
    // What start-up is to tell the reader, once: why the text shown last
    // could not be opened again, and which kept texts are left out for being
    // missing or damaged; empty when there is nothing to tell.
    QString takeNotice();
    // The message that tells that the kept texts `faults` name are left out.
    static QString leftOutNotice(const QStringList &faults);

    // The kept texts in the order they were added, without those that are
    // missing or damaged.
    const std::vector<KeptTexts::Text> &keptTexts() const { return m_texts; }
    // Whether the reader keeps any text; lists the kept texts first.
    bool keepsAnyText();
    // The kept text of that label, or none.
    const KeptTexts::Text *keptText(const QString &label) const;
    // What the main window shows: the built-in concordance, or a kept text
    // (shownId()), or neither, a text opened that could not be kept.
    bool showsBuiltIn() const { return m_shown == Shown::BuiltIn; }
    QString shownId() const { return m_shown == Shown::Kept ? m_shownId : QString(); }

    using Opened = std::function<void(tevorin::ConcordanceTexts texts)>;
    // Opens `paths` on a worker thread and returns at once; `opened` gets the
    // texts on this thread, named for the window title, and the pair is kept
    // for the next start, beside the texts kept before, in place of any kept
    // from the same paths. A progress dialog over `window`, with Cancel,
    // shows when the work takes longer than half a second. A fault is shown
    // in a message box over `window` that names it; then, as after Cancel,
    // `opened` is not called. One opening at a time: returns false, doing
    // nothing, while one is under way.
    bool open(const QStringList &paths, QWidget *window, Opened opened);
    // Begins opening `paths` on the worker at once, while the application
    // is still being set up: open() or openAndWait() with the same paths
    // then takes the opening over where it has got to. Does nothing while an
    // opening is under way.
    void openAtStart(const QStringList &paths);
    // The same, returning once `opened` has taken the texts (the pair is
    // still being kept then) or the opening has failed or been cancelled,
    // with whether it opened.
    bool openAndWait(const QStringList &paths, QWidget *window, const Opened &opened);
    // Shows the kept text `id`, or the built-in concordance when `id` is
    // empty: loads it on the worker, as open() does, and `opened` gets it;
    // the next start shows it too. A kept text that cannot be opened is
    // named in a message box over `window` and left out of the kept texts.
    bool show(const QString &id, QWidget *window, Opened opened);
    // Shows the built-in concordance as show() does, then deletes the files
    // of the kept text that was shown.
    bool removeShown(QWidget *window, Opened opened);
    bool opening() const { return static_cast<bool>(m_work); }
    // Warns over `window` of the books that the text opened last lacks, if
    // it lacks any and the warning has not been shown: an opening over a
    // window shows it once the texts are delivered, one without (at
    // start-up) leaves it for this, once the window shows the text.
    void showNotice(QWidget *window);

    // The verse texts of the kept text `id`, mapped when first asked for and
    // kept mapped; none when it has none, or when they cannot be opened:
    // then `fault` names what is wrong, and the text leaves the kept texts.
    std::shared_ptr<const tevorin::VerseTexts> verseTexts(const QString &id, QString &fault);
    // The verse texts of the kept texts other than the one shown that have
    // them, by their labels (verseTexts). One that cannot be opened is named
    // in `faults` and left out.
    std::vector<tevorin::Translation> otherTranslations(QStringList &faults);
    // Whether a kept text other than the one shown has verse texts, without
    // mapping them.
    bool hasOtherTranslations() const;
    // Whether the Verse window shows the other translations; kept.
    bool showsOtherTranslations() const;
    void setShowsOtherTranslations(bool shows);

    const KeptTexts &kept() const { return m_kept; }

signals:
    // An opening began or ended, whatever its outcome.
    void openingChanged(bool opening);
    // The kept texts, or which of them is shown, changed.
    void keptChanged();

private:
    enum class Shown { BuiltIn, Kept, Unkept };
    struct Work;
    struct Built;
    struct Early;
    // Work whose worker reports its progress to the dialog the work gets.
    std::shared_ptr<Work> makeWork();
    // Starts `work` for `opened`: its progress dialog over its window,
    // shown once the work has taken half a second, with what the worker
    // reports to it; its Cancel cancels the work.
    void startWork(const std::shared_ptr<Work> &work, QWidget *window, Opened opened, const QString &label);
    // Builds the concordance of `paths` and loads its texts, on a worker,
    // reporting to the progress of `work`.
    static Built build(const QStringList &paths, const std::shared_ptr<Work> &work);
    // Loads the kept text `id`, or the built-in concordance, on a worker.
    Built load(const QString &id) const;
    // The worker has made the texts, or failed, or seen Cancel: the texts go
    // to the caller, on this thread; a fault is told (a kept text that
    // failed leaves the kept texts) and, as after Cancel, ends the work.
    // Whether the caller has the texts.
    bool handOver(const std::shared_ptr<Work> &work, Built &built);
    // The texts built from paths handed over, and then kept.
    void deliver(const std::shared_ptr<Work> &work, Built built);
    // The same for a text shown.
    void deliverShown(const std::shared_ptr<Work> &work, Built built);
    // Keeps the pair of `store` with `info` for the next start, on a worker;
    // once it is kept, the next start opens it, and the texts shown read the
    // files kept in place of their memory.
    void keep(std::shared_ptr<const BuiltTexts> store, KeptPair::Info info);
    // The work's end, with the message that tells its fault, if it had one.
    void finish(const QString &fault);
    // The kept text `id` cannot be opened: it leaves the kept texts.
    void leaveOut(const QString &id);
    // Whether `text` is another translation than the text shown.
    bool isOtherTranslation(const KeptTexts::Text &text) const;

    const tevorin::ResourceStore &m_builtIn;
    KeptTexts m_kept;
    std::once_flag m_listed;
    std::vector<KeptTexts::Text> m_texts;
    Shown m_shown = Shown::BuiltIn;
    QString m_shownId;
    // Why the text shown last was not opened again, and the kept texts left
    // out, until start-up tells them.
    QString m_startFault;
    std::vector<KeptTexts::Fault> m_faults;
    // The other texts' verse texts mapped so far, by id.
    std::map<QString, std::shared_ptr<const tevorin::VerseTexts>> m_verses;
    std::shared_ptr<Work> m_work;
    // An opening begun at start-up that no one has taken over yet.
    std::unique_ptr<Early> m_early;
    QString m_notice;
    // The opening's steps, one after the other.
    QThreadPool m_worker;
};
