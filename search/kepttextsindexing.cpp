/*
 * Maps the other kept texts once, gives each a VerseIndexing of its own and counts those still at
 * work; texts() gives out their verses and indexes only once that count, lowered as each index
 * comes, is back at zero.
 */
#include "kepttextsindexing.h"

#include "verseindexing.h"

#include <utility>

KeptTextsIndexing::KeptTextsIndexing(std::string shownName, bool offered, MapTexts map, QObject *parent)
    : QObject(parent), m_shownName(std::move(shownName)), m_offered(offered), m_map(std::move(map))
{}

KeptTextsIndexing::~KeptTextsIndexing()
{
    // Before the verse texts they read go.
    for (const Text &text : m_texts)
        text.indexing->stop();
}

void KeptTextsIndexing::start()
{
    if (m_started)
        return;
    m_started = true;
    for (tevorin::Translation &translation : m_map()) {
        auto *indexing = new VerseIndexing(this);
        m_texts.push_back({std::move(translation.name), std::move(translation.verses), indexing});
        ++m_pending;
        connect(indexing, &VerseIndexing::indexed, this, [this] {
            // Not reached inside the loop: VerseIndexing queues its work, so every text is counted
            // before the first index comes.
            if (--m_pending == 0)
                emit indexed();
        });
        indexing->start(*m_texts.back().verses);
    }
}

std::vector<tevorin::SearchedText> KeptTextsIndexing::texts() const
{
    std::vector<tevorin::SearchedText> texts;
    if (!m_started || indexing())
        return texts;
    for (const Text &text : m_texts)
        texts.push_back({text.name, text.verses.get(), &text.indexing->index()});
    return texts;
}
