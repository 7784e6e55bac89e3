#include "concordancetexts.h"

#include "backgroundtasks.h"
#include "constants.h"

#include <stdexcept>
#include <utility>

namespace tevorin {

ConcordanceTexts::ConcordanceTexts(ConcordanceTexts &&other) noexcept
    : bytes(std::move(other.bytes)), name(std::move(other.name)), words(std::move(other.words)),
      foldedWords(std::move(other.foldedWords)), concordance(std::move(other.concordance)),
      verses(std::move(other.verses)), search(std::move(other.search)), failure(std::move(other.failure))
{
    entries.adopt(std::move(other.entries), concordance);
}

ConcordanceTexts &ConcordanceTexts::operator=(ConcordanceTexts &&other) noexcept
{
    // The lines go before the bytes they view.
    words = std::move(other.words);
    foldedWords = std::move(other.foldedWords);
    concordance = std::move(other.concordance);
    entries.adopt(std::move(other.entries), concordance);
    verses = std::move(other.verses);
    search = std::move(other.search);
    failure = std::move(other.failure);
    name = std::move(other.name);
    bytes = std::move(other.bytes);
    return *this;
}

namespace {

// Fills `texts` from `store`; throws what stopped it, `texts` then holding
// what was loaded until then.
void load(const ResourceStore &store, const VerseIndexer &index, ConcordanceTexts &texts)
{
    texts.words.load(store.open(kListResource, kTextType));
    // Once, on the loading thread, so that the main thread never folds.
    texts.foldedWords = FoldedWords(texts.words);
    const ResourceStream concordance = store.open(kConcResource, kTextType);
    const std::optional<ResourceStream> verses = store.openIfPresent(kVersesResource, kTextType);
    const auto readConcordance = [&] { texts.entries.load(texts.concordance, concordance); };
    const auto readVerses = [&] {
        texts.verses.load(*verses);
        if (!index || texts.verses.empty())
            return;
        // Without its index the text is still shown, only not searched.
        try {
            texts.search = index(texts.verses);
        } catch (const std::runtime_error &) {
        }
    };
    if (verses && index) {
        // The verse texts are indexed while the concordance is read.
        runTogether(readConcordance, readVerses);
        return;
    }
    readConcordance();
    if (verses)
        readVerses();
}

ConcordanceTexts carryingFailure(const ResourceStore &store, std::shared_ptr<const void> owner,
                                 const VerseIndexer &index) noexcept
{
    ConcordanceTexts texts;
    texts.bytes = std::move(owner);
    try {
        load(store, index, texts);
    } catch (...) {
        texts.failure = std::current_exception();
    }
    return texts;
}

} // namespace

ConcordanceTexts loadConcordance(const ResourceStore &store, const VerseIndexer &index)
{
    ConcordanceTexts texts;
    load(store, index, texts);
    return texts;
}

ConcordanceTexts loadConcordance(const std::shared_ptr<const ResourceStore> &store, const VerseIndexer &index)
{
    ConcordanceTexts texts;
    texts.bytes = store;
    load(*store, index, texts);
    return texts;
}

ConcordanceTexts loadConcordanceCarryingFailure(const ResourceStore &store, const VerseIndexer &index) noexcept
{
    return carryingFailure(store, nullptr, index);
}

ConcordanceLoad::ConcordanceLoad(const ResourceStore &store, VerseIndexer index)
    : m_store(store), m_index(std::move(index))
{}

ConcordanceLoad::ConcordanceLoad(std::shared_ptr<const ResourceStore> store, VerseIndexer index)
    : m_ownStore(std::move(store)), m_store(*m_ownStore), m_index(std::move(index))
{}

std::future<ConcordanceTexts> ConcordanceLoad::texts()
{
    return m_texts.get_future();
}

void ConcordanceLoad::run() noexcept
{
    m_texts.set_value(carryingFailure(m_store, m_ownStore, m_index));
}

} // namespace tevorin
