#include "linelist.h"

#include <algorithm>
#include <cstring>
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

// Splits a text that arrives in consecutive stretches, each of which holds the
// bytes of the current line so far followed by new bytes.
class LineList::Splitter {
public:
    Splitter(Marks &marks, const LineVisitor &seeLine) : m_marks(marks), m_seeLine(seeLine) { m_marks.push_back(0); }

    // Where the current line starts in the text; a stretch must begin there.
    std::size_t lineStart() const { return m_lineStart; }

    // `stretch` holds the text from lineStart() on; the bytes from `scanFrom`
    // on are new.
    void scan(std::string_view stretch, std::size_t scanFrom)
    {
        const std::size_t base = m_lineStart;
        forEachBreakByte(stretch.substr(scanFrom - base), [&](std::size_t at) {
            const std::size_t i = scanFrom + at;
            if (stretch[i - base] == '\r') {
                add(stretch, base, i, 1);
                m_afterCr = true;
            } else if (m_afterCr && i == m_lineStart) {
                // The LF of a CR LF: the break that ended the line at the CR
                // is two bytes long.
                m_marks.back() += 1 + (std::uint32_t(1) << kBreakShift);
                m_lineStart = i + 1;
                m_afterCr = false;
            } else {
                add(stretch, base, i, 1);
                m_afterCr = false;
            }
        });
    }

    // The bytes after the last line break form the last line; a text that
    // ends with a break has no empty line after it. `stretch` holds the text
    // from lineStart() on.
    void finish(std::string_view stretch, std::size_t textSize)
    {
        if (m_lineStart < textSize)
            add(stretch, m_lineStart, textSize, 0);
    }

private:
    // The current line ends at `end`, where a break of `breakLength` bytes
    // follows.
    void add(std::string_view stretch, std::size_t base, std::size_t end, std::uint32_t breakLength)
    {
        const std::size_t index = m_marks.size() - 1;
        m_marks.push_back(static_cast<std::uint32_t>(end + breakLength) | (breakLength << kBreakShift));
        if (m_seeLine)
            m_seeLine(index, stretch.substr(m_lineStart - base, end - m_lineStart));
        m_lineStart = end + breakLength;
    }

    Marks &m_marks;
    const LineVisitor &m_seeLine;
    std::size_t m_lineStart = 0;
    bool m_afterCr = false;
};

void LineList::loadFromBytes(std::string_view text)
{
    load(ResourceStream(text));
}

void LineList::load(const ResourceStream &stream, const LineVisitor &seeLine)
{
    const std::string_view text = stream.bytes();
    // Marks hold 30-bit offsets; executable resources never come near 1 GiB.
    if (text.size() > kOffsetMask)
        throw std::length_error("Text is too large to load as a line list");

    // Room for lines of 64 bytes on average, so that the concordance (about
    // 124) never makes the list grow; pages of it that stay unused are never
    // touched.
    Marks marks;
    marks.reserve(text.size() / 64 + 16);
    Splitter splitter(marks, seeLine);

    if (!stream.hasReader()) {
        splitter.scan(text, 0);
        splitter.finish(text.substr(splitter.lineStart()), text.size());
    } else {
        // Pieces small enough to stay in the processor's cache while they are
        // split; the buffer keeps the current line's bytes in front of each.
        std::vector<char, PageAllocator<char>> buffer(2 * kPieceSize);
        std::size_t read = 0;
        std::size_t held = 0;
        while (read < text.size()) {
            if (buffer.size() - held < kPieceSize)
                buffer.resize(2 * buffer.size());
            const std::size_t piece = std::min(kPieceSize, text.size() - read);
            stream.read(read, buffer.data() + held, piece);
            const std::size_t base = splitter.lineStart();
            splitter.scan(std::string_view(buffer.data(), held + piece), read);
            read += piece;
            // Keep the bytes of the line that is not complete yet.
            held = read - splitter.lineStart();
            std::memmove(buffer.data(), buffer.data() + (splitter.lineStart() - base), held);
        }
        splitter.finish(std::string_view(buffer.data(), held), text.size());
    }

    m_marks = std::move(marks);
    m_base = text.data();
    m_textSize = text.size();
}

void LineList::clear() noexcept
{
    m_marks.clear();
    m_marks.shrink_to_fit();
    m_base = nullptr;
    m_textSize = 0;
}

} // namespace tevorin
