#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// Just enough of the TrueType format to read a face's tables and metrics and
// to write a small face of simple glyphs. Everything in it is big-endian.
namespace fonts {

// A face as its tables, by tag, as they lie in the file.
class TrueTypeFace {
public:
    // Throws std::runtime_error when `file` is not a TrueType face whose
    // tables lie inside it.
    explicit TrueTypeFace(const QByteArray &bytes);

    // Throws std::runtime_error when the face has no such table.
    const std::string &table(const char *tag) const;
    int unitsPerEm() const;
    // The glyph that the face's Unicode map gives `character`, if any.
    std::optional<int> glyphFor(char32_t character) const;
    // The glyph's bounding box in font units, null for a glyph without
    // outline, and its advance.
    struct Box {
        int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    };
    Box boxOf(int glyph) const;
    int advanceOf(int glyph) const;
    // The Windows English name of `id` (0 copyright, 1 family, …), empty
    // when the face has none.
    QString name(int id) const;
    bool isBold() const;

private:
    std::map<std::string, std::string> m_tables;
};

// A glyph of the face written: its advance and its outline, each contour a
// rectangle (none for a glyph that draws nothing).
struct RectangleGlyph {
    int advance = 0;
    QList<TrueTypeFace::Box> rectangles;
};

// What the written face copies from the face it is derived from, and what
// it holds of its own.
struct DerivedFace {
    // The head, hhea, OS/2 and post tables of the face it is derived from:
    // its vertical metrics, weight, style and underline stay the same.
    const TrueTypeFace *base = nullptr;
    QString family;
    QString style;
    QString copyright;
    QString licence;
    QString licenceUrl;
    // Glyph 0 is .notdef; the characters map to the glyphs by index.
    QList<RectangleGlyph> glyphs;
    QMap<char32_t, int> characters;
};

// The face as a TrueType file.
QByteArray writeFace(const DerivedFace &face);

} // namespace fonts
