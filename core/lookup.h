#pragma once

#include "linelist.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

// The bytes that open the header line of `word`: "#", the word and U+00A0.
// No headword holds U+00A0, so a word that is a proper prefix of another
// never matches the longer word's header line.
std::string headerPrefix(std::string_view word);

// Finds entries in a concordance text. A header line is a line whose first
// byte is "#"; an entry is a header line and the lines after it up to the
// next header line. The header lines are noted once, when the text is
// indexed, so a lookup compares the prefix at those lines only instead of
// testing every line of the text: its result is the same as that scan's.
class EntryLookup {
public:
    // Notes the header lines of `text`, which must outlive the lookup and
    // stay as it is until the next index(), load() or clear().
    void index(const LineList &text);
    // Loads `text` from `stream` and notes its header lines on the way, while
    // each line's bytes are at hand: noting them afterwards would read the
    // start of every line again where it lies.
    void load(LineList &text, const ResourceStream &stream);
    void clear() noexcept;
    // Takes over the header notes of `other`, whose text has since been moved
    // into `text`.
    void adopt(EntryLookup &&other, const LineList &text) noexcept;

    std::size_t headerCount() const noexcept { return m_headers.size(); }

    // The lines to show for `word`, in text order: every header line that
    // begins with headerPrefix(word), without its "#", each followed by its
    // body lines. Lines before the first header line belong to no entry.
    std::vector<std::string_view> collect(std::string_view word) const;

private:
    // A header line: its index, and its first bytes, kept so that a lookup
    // compares most header lines without reading them where they lie. The
    // header lines are spread over the whole text, and the first read of
    // each of its pages costs the process a page fault.
    static constexpr std::size_t kLead = 16;
    struct Header {
        std::uint32_t line;
        char lead[kLead];
    };
    static void noteIfHeader(std::vector<Header> &headers, std::size_t i, std::string_view line);

    const LineList *m_text = nullptr;
    std::vector<Header> m_headers;
};

// The verse pane's text: each line followed by a line break, the last line
// too. The pane's CR LF is one paragraph break of the text widget, written
// here as LF; the lines hold no CR or LF (the line list splits at them), so
// splitting the text at LF gives the lines back and a last empty line.
std::string paneText(const std::vector<std::string_view> &lines);
// The same for the lines from `first` up to `last`. Splitting the lines into
// two runs and joining the runs' texts gives the text of all the lines.
std::string paneText(const std::string_view *first, const std::string_view *last);

} // namespace tevorin
