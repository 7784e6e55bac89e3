#pragma once

namespace tevorin {

// A control font's size in points and height in pixels, tied through the
// screen's pixels per inch. A negative height is the character height, a
// positive one the cell height (character height plus internal leading) and
// 0 the face's default. Setting either one sets the other; reading the size
// gives back what was stored, not a value worked out again from the height.
class FontSize {
public:
    // A font as a window description gives it: by its height.
    explicit FontSize(int ppi = 96, int height = 0);

    int ppi() const { return m_ppi; }
    int height() const { return m_height; }
    int size() const { return m_size; }

    // Stores h and sets the size to -round(h × 72 / ppi).
    void setHeight(int height);
    // Stores s and sets the height to -round(s × ppi / 72).
    void setSize(int size);

    // numerator / denominator rounded half away from zero, from the exact
    // quotient: 45/4 gives 11, -15/2 gives -8. denominator must be positive.
    static int roundQuotient(long long numerator, long long denominator);

    friend bool operator==(const FontSize &a, const FontSize &b)
    {
        return a.m_ppi == b.m_ppi && a.m_height == b.m_height && a.m_size == b.m_size;
    }
    friend bool operator!=(const FontSize &a, const FontSize &b) { return !(a == b); }

private:
    int m_ppi;
    int m_height = 0;
    int m_size = 0;
};

} // namespace tevorin
