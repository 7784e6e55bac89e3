#include "verseindexing.h"

#include "versewords.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

VerseIndexing::~VerseIndexing()
{
    stop();
}

void VerseIndexing::start(const tevorin::VerseTexts &verses)
{
    stop();
    auto *work = new QFutureWatcher<tevorin::SearchIndex>(this);
    m_work = work;
    connect(work, &QFutureWatcherBase::finished, this, [this, work] {
        work->deleteLater();
        // A stopped work's index never comes.
        if (work != m_work)
            return;
        m_work = nullptr;
        m_index = work->future().takeResult();
        emit indexed();
    });
    // The work begins once the events at hand are handled: a window shown
    // meanwhile is drawn without it.
    QMetaObject::invokeMethod(
        this,
        [this, work, &verses] {
            // Stopped before it began.
            if (work != m_work) {
                work->deleteLater();
                return;
            }
            work->setFuture(QtConcurrent::run([&verses] {
                // Without an index the texts are still shown, only not
                // searched.
                try {
                    return tevorin::indexVerseWords(verses);
                } catch (const std::exception &) {
                    return tevorin::SearchIndex();
                }
            }));
        },
        Qt::QueuedConnection);
}

void VerseIndexing::stop()
{
    if (m_work) {
        m_work->waitForFinished();
        m_work = nullptr;
    }
    m_index = {};
}
