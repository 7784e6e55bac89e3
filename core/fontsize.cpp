/*
 * Converts between points and pixels at 72 points to the inch, flipping the sign so that a
 * positive size yields a character height.
 */
#include "fontsize.h"

namespace tevorin {

// A screen that reports no resolution is taken as a standard one.
FontSize::FontSize(int ppi, int height) : m_ppi(ppi > 0 ? ppi : 96)
{
    setHeight(height);
}

void FontSize::setHeight(int height)
{
    // Keeps the stored size: at 48 ppi, size 10 gives height -7, which would convert back to 11.
    if (height == m_height)
        return;
    m_height = height;
    m_size = -roundQuotient(72LL * height, m_ppi);
}

void FontSize::setSize(int size)
{
    if (size == m_size)
        return;
    m_size = size;
    m_height = -roundQuotient(static_cast<long long>(size) * m_ppi, 72);
}

int FontSize::roundQuotient(long long numerator, long long denominator)
{
    const long long magnitude = numerator < 0 ? -numerator : numerator;
    // Adds half the denominator before truncating: 45/4 becomes (90 + 4) / 8 = 11.
    const long long rounded = (2 * magnitude + denominator) / (2 * denominator);
    return static_cast<int>(numerator < 0 ? -rounded : rounded);
}

} // namespace tevorin
