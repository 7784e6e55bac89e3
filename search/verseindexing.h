#pragma once

#include "searchindex.h"
#include "versetexts.h"

#include <QObject>

template <typename T>
class QFutureWatcher;

// The search index of the verse texts a window shows, made on a worker of
// Qt's once the window has taken the texts over and handled the events at
// hand, so that the window is shown and drawn without waiting for it.
class VerseIndexing : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Waits for the work under way.
    ~VerseIndexing() override;

    // Indexes `verses`, which must stay as they are until indexed() or
    // stop(); the index made before goes.
    void start(const tevorin::VerseTexts &verses);
    // Waits for the work under way, if any, whose index then never comes;
    // the index is empty.
    void stop();

    bool running() const { return m_work != nullptr; }
    // Empty until indexed(), and when the texts could not be indexed.
    const tevorin::SearchIndex &index() const { return m_index; }

signals:
    // The index is made.
    void indexed();

private:
    QFutureWatcher<tevorin::SearchIndex> *m_work = nullptr;
    tevorin::SearchIndex m_index;
};
