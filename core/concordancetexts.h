#pragma once

#include "linelist.h"
#include "lookup.h"
#include "resourcestore.h"
#include "versetexts.h"
#include "wordfilter.h"

#include <exception>
#include <future>
#include <map>
#include <memory>
#include <string>

namespace tevorin {

// The concordance's texts, loaded: the word list with its words' folded
// spellings, the concordance text with the notes of its entries' header
// lines, and the verse texts of a concordance built from a Bible text (empty
// for one that has none). The lines are views into bytes that must outlive
// them; `bytes` holds those bytes when the texts own them.
struct ConcordanceTexts {
    ConcordanceTexts() = default;
    // The header notes go along with the text they were noted in.
    ConcordanceTexts(ConcordanceTexts &&other) noexcept;
    ConcordanceTexts &operator=(ConcordanceTexts &&other) noexcept;
    ~ConcordanceTexts() = default;

    std::shared_ptr<const void> bytes;
    // The name of the reader's text they come from, for the window title;
    // empty for the concordance built into the program.
    std::string name;
    // The names that text gives its books, by the book table's number; the
    // others go by the book table's.
    std::map<int, std::string> bookTitles;
    LineList words;
    FoldedWords foldedWords;
    LineList concordance;
    EntryLookup entries;
    VerseTexts verses;
    // Why loading stopped before the end, if it did; the texts hold what was
    // loaded until then.
    std::exception_ptr failure;
};

// Loads the concordance's texts from the text resources of `store` on the
// calling thread: the word list ("List"), whose words it folds, then the
// concordance text ("Conc"), whose header lines it notes on the way, while
// each line's bytes are at hand, and the verse texts ("Text") when the store
// has them. Throws what stopped it. `store` must outlive the texts.
ConcordanceTexts loadConcordance(const ResourceStore &store);
// The same; the texts keep `store`.
ConcordanceTexts loadConcordance(const std::shared_ptr<const ResourceStore> &store);
// The same, except that the first failure does not escape: it goes with the
// texts, which hold what was loaded until then, for whoever takes them over
// to report (the main window's creation handler).
ConcordanceTexts loadConcordanceCarryingFailure(const ResourceStore &store) noexcept;

// loadConcordanceCarryingFailure for a thread that hands the texts over
// through a future.
class ConcordanceLoad {
public:
    // `store` must outlive the texts.
    explicit ConcordanceLoad(const ResourceStore &store);
    // The texts keep `store`.
    explicit ConcordanceLoad(std::shared_ptr<const ResourceStore> store);

    // The texts, once run() has loaded them; to be asked for once.
    std::future<ConcordanceTexts> texts();
    // Loads the texts, on whatever thread calls it; once.
    void run() noexcept;

private:
    std::shared_ptr<const ResourceStore> m_ownStore;
    const ResourceStore &m_store;
    std::promise<ConcordanceTexts> m_texts;
};

} // namespace tevorin
