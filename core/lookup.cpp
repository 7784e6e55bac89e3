/*
 * Finds a word's entries by comparing its header prefix with notes taken of the header lines, then
 * gathers views of each matching entry's lines and joins such lines into display text. Indexing,
 * loading or adopting ties the notes to one line list, and a lookup without a list returns
 * nothing. The notes are line indices, so they hold only while that list keeps its content.
 */
#include "lookup.h"

#include "bytestring.h"
#include "concordanceformat.h"

#include <algorithm>

namespace tevorin {

std::string headerPrefix(std::string_view word)
{
    std::string prefix;
    prefix.reserve(kHeaderMark.size() + word.size() + kNoBreakSpace.size());
    prefix.append(kHeaderMark).append(word).append(kNoBreakSpace);
    return prefix;
}

void EntryLookup::index(const LineList &text)
{
    // Built aside, so that running out of memory part way leaves the former notes and text in
    // place.
    std::vector<Header> headers;
    for (std::size_t i = 0; i < text.size(); ++i)
        noteIfHeader(headers, i, text[i]);
    m_headers = std::move(headers);
    m_text = &text;
}

void EntryLookup::load(LineList &text, const ResourceStream &stream)
{
    // The old notes index lines that this load replaces, so they go first; if loading throws,
    // collect() finds nothing.
    clear();
    std::vector<Header> headers;
    text.load(stream, [&headers](std::size_t i, std::string_view line) { noteIfHeader(headers, i, line); });
    m_headers = std::move(headers);
    m_text = &text;
}

void EntryLookup::noteIfHeader(std::vector<Header> &headers, std::size_t i, std::string_view line)
{
    if (!beginsWith(line, kHeaderMark))
        return;
    // Line offsets are 32-bit, so the text never has more lines than that.
    Header header{static_cast<std::uint32_t>(i), {}};
    // Copies at most kLead bytes; after a shorter line the rest stays zero.
    line.copy(header.lead, kLead);
    headers.push_back(header);
}

void EntryLookup::adopt(EntryLookup &&other, const LineList &text) noexcept
{
    m_headers = std::move(other.m_headers);
    m_text = &text;
    // Drops the other lookup's text pointer too, so its collect() returns nothing.
    other.clear();
}

void EntryLookup::clear() noexcept
{
    m_headers.clear();
    m_headers.shrink_to_fit();
    m_text = nullptr;
}

std::vector<std::string_view> EntryLookup::collect(std::string_view word) const
{
    std::vector<std::string_view> lines;
    if (!m_text)
        return lines;
    const LineList &text = *m_text;
    const std::string prefix = headerPrefix(word);
    // The prefix adds three bytes to the word: a 10-byte word gives 13, decided by the kept bytes
    // alone, while a 20-byte word gives 23, so 16 are compared first and a match then reads the
    // line.
    const std::size_t lead = std::min(prefix.size(), kLead);
    for (std::size_t h = 0; h < m_headers.size(); ++h) {
        const std::size_t header = m_headers[h].line;
        const std::string_view headerLine = text[header];
        // The kept first bytes decide unless the prefix is longer than they
        // are; only then is the line itself read.
        if (headerLine.size() < prefix.size() || prefix.compare(0, lead, m_headers[h].lead, lead) != 0
            || (prefix.size() > kLead && !beginsWith(headerLine, prefix)))
            continue;
        const std::size_t end = h + 1 < m_headers.size() ? m_headers[h + 1].line : text.size();
        lines.reserve(lines.size() + (end - header));
        lines.push_back(headerLine.substr(kHeaderMark.size()));
        for (std::size_t i = header + 1; i < end; ++i)
            lines.push_back(text[i]);
    }
    return lines;
}

std::string paneText(const std::vector<std::string_view> &lines)
{
    return paneText(lines.data(), lines.data() + lines.size());
}

std::string paneText(const std::string_view *first, const std::string_view *last)
{
    std::size_t size = 0;
    for (const std::string_view *line = first; line != last; ++line)
        size += line->size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string_view *line = first; line != last; ++line)
        text.append(*line).push_back('\n');
    return text;
}

} // namespace tevorin
