#include "linelist.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace tevorin {

void LineList::loadFromBytes(std::string_view text)
{
    // Spans hold 32-bit offsets; executable resources never come near 4 GiB.
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("Text is too large to load as a line list");

    std::vector<Span> lines;
    const char *const base = text.data();
    const char *const end = base + text.size();
    const char *p = base;

    auto add = [&](const char *from, const char *to) {
        lines.push_back({static_cast<std::uint32_t>(from - base), static_cast<std::uint32_t>(to - from)});
    };

    // Shipped texts break with CR LF, so search for the LF first and then for a
    // CR inside the run before it: the common case costs two memchr passes.
    while (p < end) {
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char *runEnd = lf ? lf : end;
        while (const char *cr = static_cast<const char *>(std::memchr(p, '\r', static_cast<std::size_t>(runEnd - p)))) {
            if (cr + 1 == lf) // CR LF: one break, ending at the LF below
                break;
            add(p, cr); // lone CR
            p = cr + 1;
        }
        if (!lf) {
            if (p < end)
                add(p, end);
            break;
        }
        add(p, (lf > p && lf[-1] == '\r') ? lf - 1 : lf);
        p = lf + 1;
    }

    m_lines = std::move(lines);
    m_base = base;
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
