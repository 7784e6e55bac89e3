// Writes the supplement to a face: a small face of the characters that Khmer
// text holds besides its letters and that the face leaves out, so that they
// are drawn with the face's own metrics instead of a system face's.
//
//   makesupplement <Hanuman.ttf> <family> <output.ttf>
//
// The supplement takes the vertical metrics, the weight and the style of the
// face it is given; its zero-width characters draw nothing, and its dashes
// are the face's hyphen drawn out to half an em and to an em. A line of
// Khmer text that holds them is then as tall as one that does not, whatever
// faces the system has.

#include "truetype.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

// The characters of no width: the zero-width space between Khmer words, the
// zero-width non-joiner and joiner, the word joiner and the byte-order mark.
constexpr char32_t kZeroWidth[] = {0x200B, 0x200C, 0x200D, 0x2060, 0xFEFF};
constexpr char32_t kSpace = 0x20;
constexpr char32_t kEnDash = 0x2013;
constexpr char32_t kEmDash = 0x2014;

fonts::DerivedFace supplementOf(const fonts::TrueTypeFace &base, const QString &family)
{
    const auto hyphen = base.glyphFor(U'-');
    const auto space = base.glyphFor(kSpace);
    if (!hyphen || !space)
        throw std::runtime_error("the face has no hyphen or no space");
    const fonts::TrueTypeFace::Box stroke = base.boxOf(*hyphen);
    if (stroke.yMax <= stroke.yMin)
        throw std::runtime_error("the face's hyphen draws nothing");
    const int em = base.unitsPerEm();
    // The dashes keep the hyphen's stroke and the space it leaves at its left.
    const int side = std::max(0, stroke.xMin);
    const auto dash = [&](int advance) {
        return fonts::RectangleGlyph{advance, {{side, stroke.yMin, advance - side, stroke.yMax}}};
    };

    fonts::DerivedFace face;
    face.base = &base;
    face.family = family;
    face.style = base.isBold() ? QStringLiteral("Bold") : QStringLiteral("Regular");
    face.copyright = base.name(0) + QStringLiteral(". Derived from the face ") + base.name(4)
                     + QStringLiteral(" for Tevorin: its metrics, and its hyphen drawn out to the dashes.");
    face.licence = QStringLiteral("This Font Software is licensed under the SIL Open Font License, Version 1.1.");
    face.licenceUrl = QStringLiteral("https://openfontlicense.org");
    face.glyphs = {fonts::RectangleGlyph{base.advanceOf(0), {}}, fonts::RectangleGlyph{0, {}}, dash(em / 2), dash(em),
                   fonts::RectangleGlyph{base.advanceOf(*space), {}}};
    for (const char32_t c : kZeroWidth)
        face.characters.insert(c, 1);
    face.characters.insert(kEnDash, 2);
    face.characters.insert(kEmDash, 3);
    // The face's space is never asked for, the face's own comes first; but
    // HarfBuzz draws the zero-width characters as a face's space of no
    // width, and drops them from a face that has none.
    face.characters.insert(kSpace, 4);
    return face;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: makesupplement <face.ttf> <family> <output.ttf>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "makesupplement: cannot read %s\n", argv[1]);
        return 1;
    }
    QByteArray written;
    try {
        const fonts::TrueTypeFace base(in.readAll());
        written = fonts::writeFace(supplementOf(base, QString::fromLocal8Bit(argv[2])));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "makesupplement: %s: %s\n", argv[1], error.what());
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly) || out.write(written) != written.size() || !out.flush()) {
        std::fprintf(stderr, "makesupplement: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
