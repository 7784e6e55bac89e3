#include "linelist.h"

#include <limits>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tevorin {

namespace {

// Calls `found(i)` for the position of every CR and LF byte of `bytes`, in
// order. With SSE2 it tests sixteen bytes at a time for both values, so the
// text is read once; the tail, and machines without SSE2, go byte by byte.
template <typename Found>
void forEachBreakByte(std::string_view bytes, Found found)
{
    const char *const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        auto hits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))));
        while (hits) {
            found(i + static_cast<std::size_t>(__builtin_ctz(hits)));
            hits &= hits - 1;
        }
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == '\r' || data[i] == '\n')
            found(i);
    }
}

} // namespace

void LineList::loadFromBytes(std::string_view text)
{
    // Spans hold 32-bit offsets; executable resources never come near 4 GiB.
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("Text is too large to load as a line list");

    auto isCrLf = [&text](std::size_t i) { return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'; };

    // Counting the breaks first sizes the list once: growing it step by step
    // would copy it over and over and touch fresh memory at every step.
    std::size_t breaks = 0;
    forEachBreakByte(text, [&](std::size_t i) { breaks += isCrLf(i) ? 0 : 1; });
    std::vector<Span> lines;
    lines.reserve(breaks + 1);
    std::size_t lineStart = 0;
    auto add = [&](std::size_t end, std::size_t nextStart) {
        lines.push_back({static_cast<std::uint32_t>(lineStart), static_cast<std::uint32_t>(end - lineStart)});
        lineStart = nextStart;
    };

    forEachBreakByte(text, [&](std::size_t i) {
        if (text[i] == '\r')
            add(i, isCrLf(i) ? i + 2 : i + 1);
        else if (i >= lineStart) // not the LF of a CR LF already taken
            add(i, i + 1);
    });
    // A text that ends with a break has no empty line after it.
    if (lineStart < text.size())
        add(text.size(), text.size());

    m_lines = std::move(lines);
    m_base = text.data();
    m_textSize = text.size();
}

void LineList::clear() noexcept
{
    m_lines.clear();
    m_lines.shrink_to_fit();
    m_base = nullptr;
    m_textSize = 0;
}

} // namespace tevorin
