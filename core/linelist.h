#pragma once

#include "pagedmemory.h"
#include "resourcestore.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

// An ordered list of byte strings, one per line of a text, without the line
// breaks. The lines are views into the text they were loaded from, which must
// outlive the list: the program loads from resources that live as long as the
// process, so the 50 MB concordance is never copied line by line.
class LineList {
public:
    // Sees each line as the list is loaded, in text order: its index and its
    // bytes.
    using LineVisitor = std::function<void(std::size_t index, std::string_view line)>;

    LineList() = default;

    // Replaces the content with the lines of `text`. A line break is CR LF,
    // a lone CR or an LF; LF CR is two breaks. A text ending in a break has no
    // empty last line and an empty text has no lines. Nothing else changes:
    // NUL bytes, byte-order marks, spaces and tabs stay in their lines.
    void loadFromBytes(std::string_view text);
    // The lines are views into `text`, so a temporary string would leave
    // them dangling; a C string is taken as it is.
    void loadFromBytes(std::string &&text) = delete;
    void loadFromBytes(const char *text) { loadFromBytes(std::string_view(text)); }
    // The same with the text of `stream`: the lines are views into
    // stream.bytes(). A stream with a reader of its own is read through it,
    // piece by piece into a buffer, so that the split never touches the bytes
    // where they lie. `seeLine`, when given, sees every line while its bytes
    // are at hand, for a caller that needs something of each line.
    void load(const ResourceStream &stream, const LineVisitor &seeLine = {});
    // The size of the pieces a stream's reader is asked for.
    static constexpr std::size_t kPieceSize = std::size_t(256) << 10;
    void clear() noexcept;

    std::size_t size() const noexcept { return m_marks.empty() ? 0 : m_marks.size() - 1; }
    bool empty() const noexcept { return size() == 0; }
    std::string_view operator[](std::size_t i) const noexcept
    {
        const std::size_t start = m_marks[i] & kOffsetMask;
        const std::uint32_t next = m_marks[i + 1];
        return {m_base + start, (next & kOffsetMask) - (next >> kBreakShift) - start};
    }

    // Offset of line i from the start of the text it was loaded from.
    std::size_t offsetOf(std::size_t i) const noexcept { return m_marks[i] & kOffsetMask; }
    // The text the lines are views into.
    std::string_view text() const noexcept { return {m_base, m_textSize}; }

    class const_iterator {
    public:
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;
        const_iterator(const LineList *list, std::size_t i) : m_list(list), m_i(i) {}
        std::string_view operator*() const { return (*m_list)[m_i]; }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator &o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator &o) const { return m_i != o.m_i; }

    private:
        const LineList *m_list;
        std::size_t m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    // Where each line starts, then where the text ends: line i runs from
    // mark i to mark i + 1, less the line break between them, whose length
    // (0 to 2 bytes) the top bits of mark i + 1 hold. Four bytes a line where
    // an offset and a length would take eight: the concordance's 400,000
    // lines take half the memory, and half the page faults to fill it.
    using Marks = std::vector<std::uint32_t, PageAllocator<std::uint32_t>>;
    static constexpr unsigned kBreakShift = 30;
    static constexpr std::uint32_t kOffsetMask = (std::uint32_t(1) << kBreakShift) - 1;
    class Splitter;

    const char *m_base = nullptr;
    std::size_t m_textSize = 0;
    Marks m_marks;
};

} // namespace tevorin
