/*
 * Loads the word list, its folded spellings, the concordance text and, where present, the verse
 * texts from a resource store into one movable bundle. Every way in goes through load; they differ
 * in who keeps the store alive and in whether an exception reaches the caller or travels in the
 * bundle's failure.
 */
#include "concordancetexts.h"

#include "constants.h"

#include <utility>

namespace tevorin {

ConcordanceTexts::ConcordanceTexts(ConcordanceTexts &&other) noexcept
    : bytes(std::move(other.bytes)), name(std::move(other.name)), bookTitles(std::move(other.bookTitles)),
      words(std::move(other.words)), foldedWords(std::move(other.foldedWords)),
      concordance(std::move(other.concordance)), verses(std::move(other.verses)), failure(std::move(other.failure))
{
    // The notes are adopted for this object's own concordance, which the initialiser list has
    // already filled.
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
    failure = std::move(other.failure);
    name = std::move(other.name);
    bookTitles = std::move(other.bookTitles);
    bytes = std::move(other.bytes);
    return *this;
}

namespace {

// Fills `texts` from `store`; throws what stopped it, `texts` then holding
// what was loaded until then.
void load(const ResourceStore &store, ConcordanceTexts &texts)
{
    texts.words.load(store.open(kListResource, kTextType));
    // Once, on the loading thread, so that the main thread never folds.
    texts.foldedWords = FoldedWords(texts.words);
    texts.entries.load(texts.concordance, store.open(kConcResource, kTextType));
    if (const std::optional<ResourceStream> verses = store.openIfPresent(kVersesResource, kTextType))
        texts.verses.load(*verses);
}

ConcordanceTexts carryingFailure(const ResourceStore &store, std::shared_ptr<const void> owner) noexcept
{
    ConcordanceTexts texts;
    // Set before loading, so that texts cut short by a failure still keep their bytes; with a null
    // owner the caller must.
    texts.bytes = std::move(owner);
    try {
        load(store, texts);
    } catch (...) {
        texts.failure = std::current_exception();
    }
    return texts;
}

} // namespace

ConcordanceTexts loadConcordance(const ResourceStore &store)
{
    ConcordanceTexts texts;
    load(store, texts);
    return texts;
}

ConcordanceTexts loadConcordance(const std::shared_ptr<const ResourceStore> &store)
{
    ConcordanceTexts texts;
    texts.bytes = store;
    load(*store, texts);
    return texts;
}

ConcordanceTexts loadConcordanceCarryingFailure(const ResourceStore &store) noexcept
{
    return carryingFailure(store, nullptr);
}

ConcordanceLoad::ConcordanceLoad(const ResourceStore &store) : m_store(store) {}

// m_store refers to what m_ownStore holds, so m_ownStore must stay declared first; the pointer
// must not be null.
ConcordanceLoad::ConcordanceLoad(std::shared_ptr<const ResourceStore> store)
    : m_ownStore(std::move(store)), m_store(*m_ownStore)
{}

std::future<ConcordanceTexts> ConcordanceLoad::texts()
{
    return m_texts.get_future();
}

void ConcordanceLoad::run() noexcept
{
    // m_ownStore is null when a plain reference was given, and the texts then own nothing. A
    // second run would make set_value throw inside noexcept and end the program.
    m_texts.set_value(carryingFailure(m_store, m_ownStore));
}

} // namespace tevorin
