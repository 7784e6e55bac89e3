#pragma once

#include "keptpair.h"
#include "pagedmemory.h"
#include "resourcestore.h"

#include <optional>
#include <string>

// The texts of a Bible text a reader opened, as they were made in memory:
// the word list, the concordance text and, for a text built from books, the
// verse texts. Once they are kept, the kept files stand in for their memory.
class BuiltTexts : public tevorin::ResourceStore {
public:
    // `verses` is empty for a pair made already.
    BuiltTexts(tevorin::PagedString list, tevorin::PagedString conc, tevorin::PagedString verses);

    // Once the texts are kept in `pair`: maps each kept file over the memory
    // of its text where it holds the same bytes (platform::mapFileOver) and
    // the text's memory is pages of its own, so
    // that the memory goes back to the system and what views the text reads
    // the file. Safe while the texts are read on other threads. Returns how
    // many texts read their files now.
    std::size_t standOn(const KeptPair &pair) const;

protected:
    std::optional<tevorin::ResourceStream> find(const std::string &type, const std::string &name) const override;

private:
    // By resource name, normalised.
    const tevorin::PagedString *text(const std::string &name) const;

    tevorin::PagedString m_list;
    tevorin::PagedString m_conc;
    tevorin::PagedString m_verses;
};
