/*
 * Reads the tables of a TrueType face and writes a new face whose glyphs are made of rectangles.
 * The constructor cuts the file into one string per tag, and the getters read big-endian fields
 * from those strings at the moment they are asked. writeFace builds the outlines, metrics,
 * character map and names afresh, but patches copies of the base face's head, hhea, OS/2 and post
 * tables. It then lays out the directory and the tables in the same order, and fills in the
 * checksum of the whole file last, since that depends on every other byte.
 */
#include "truetype.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

namespace fonts {

namespace {

// Reading: the face's bytes as a std::string, whose bytes GCC does not take
// for those of QByteArray's shared empty array.
quint16 u16(const std::string &data, int offset)
{
    // Both bytes must lie inside the data: with 10 bytes, offset 8 passes and 9 throws. The
    // negative test is needed because -1, cast and increased by 2, would wrap round to 1 and pass.
    if (offset < 0 || static_cast<std::size_t>(offset) + 2 > data.size())
        throw std::runtime_error("the face is cut short");
    // A plain char may be signed, and a byte such as 0x80 would then spread its sign over the high
    // bits of the result.
    const auto byte = [&data](int at) { return static_cast<unsigned char>(data[static_cast<std::size_t>(at)]); };
    return static_cast<quint16>((byte(offset) << 8) | byte(offset + 1));
}

qint16 s16(const std::string &data, int offset)
{
    // The same 16 bits read as two's complement: 0xFFFE comes out as -2.
    return static_cast<qint16>(u16(data, offset));
}

quint32 u32(const std::string &data, int offset)
{
    // The high half is widened before the shift, since a quint16 is promoted to int and a set top
    // bit would not fit there.
    return (static_cast<quint32>(u16(data, offset)) << 16) | u16(data, offset + 2);
}

void put16(QByteArray &data, int offset, int value)
{
    // Overwrites two bytes in place, high byte first. The masks keep a negative value's two's
    // complement, so -2 goes out as FF FE.
    data[offset] = static_cast<char>((value >> 8) & 0xFF);
    data[offset + 1] = static_cast<char>(value & 0xFF);
}

void put32(QByteArray &data, int offset, quint32 value)
{
    put16(data, offset, static_cast<int>(value >> 16));
    put16(data, offset + 2, static_cast<int>(value & 0xFFFF));
}

// Big-endian output, as every table is written.
class Writer : public QDataStream {
public:
    // QDataStream is big-endian unless told otherwise, so no byte order is set. The methods return
    // Writer, not QDataStream, which lets fields of different widths be chained in one statement.
    explicit Writer(QByteArray *data) : QDataStream(data, QIODevice::WriteOnly) {}
    Writer &u16(int value)
    {
        *this << static_cast<quint16>(value);
        return *this;
    }
    Writer &s16(int value)
    {
        *this << static_cast<qint16>(value);
        return *this;
    }
    Writer &u32(quint32 value)
    {
        *this << value;
        return *this;
    }
};

// Sums the data as big-endian 32-bit words, wrapping modulo 2^32. Empty data gives 0.
quint32 checksumOf(const QByteArray &data)
{
    std::string padded = data.toStdString();
    // Zeros fill up the last word in a copy, so the caller's data keeps its length: 5 bytes become
    // (5 + 3) / 4 * 4 = 8.
    padded.resize((padded.size() + 3) / 4 * 4, '\0');
    quint32 sum = 0;
    for (std::size_t i = 0; i < padded.size(); i += 4)
        sum += u32(padded, static_cast<int>(i));
    return sum;
}

// The search fields of the table directory and of the cmap's segments: the
// largest power of two not above `count`, and its exponent.
struct BinarySearch {
    int power = 1;
    int exponent = 0;
    // For 10 the loop stops at power 8, exponent 3, because 16 is above 10. A count of 0 or 1
    // leaves 1 and 0.
    explicit BinarySearch(int count)
    {
        while (power * 2 <= count) {
            power *= 2;
            ++exponent;
        }
    }
};

} // namespace

TrueTypeFace::TrueTypeFace(const QByteArray &bytes)
{
    const std::string file = bytes.toStdString();
    const quint32 version = u32(file, 0);
    if (version != 0x00010000 && version != 0x74727565) // 'true'
        throw std::runtime_error("not a TrueType face");
    const int count = u16(file, 4);
    for (int i = 0; i < count; ++i) {
        // The directory follows a 12-byte header, with 16 bytes a record: tag, checksum, offset,
        // length. Record 2 thus begins at 44. The checksum is not compared.
        const int record = 12 + 16 * i;
        const quint32 offset = u32(file, record + 8);
        const quint32 length = u32(file, record + 12);
        // The offset is tested first so that the subtraction cannot wrap. In a file of 100 bytes,
        // offset 90 with length 10 passes and with length 11 throws.
        if (offset > file.size() || length > file.size() - offset)
            throw std::runtime_error("a table lies outside the face");
        // Should a tag occur twice, the later record replaces the earlier.
        m_tables[file.substr(static_cast<std::size_t>(record), 4)] = file.substr(offset, length);
    }
    // The lookups are made for their exceptions: a face that lacks one of these fails here and not
    // in a later getter or in writeFace. The name table is left out, as name() copes without it.
    for (const char *tag : {"head", "hhea", "hmtx", "maxp", "cmap", "loca", "glyf", "OS/2", "post"})
        table(tag);
}

// The reference points into m_tables, which is filled in the constructor alone, so it holds as
// long as the face does.
const std::string &TrueTypeFace::table(const char *tag) const
{
    const auto found = m_tables.find(tag);
    if (found == m_tables.end())
        throw std::runtime_error(std::string("the face has no ") + tag + " table");
    return found->second;
}

int TrueTypeFace::unitsPerEm() const
{
    return u16(table("head"), 18);
}

// The first Unicode subtable of format 4 decides: a character it lacks is not looked up in a later
// one. That format has 16-bit characters, so anything above U+FFFF has no glyph here.
std::optional<int> TrueTypeFace::glyphFor(char32_t character) const
{
    if (character > 0xFFFF)
        return std::nullopt;
    const std::string &cmap = table("cmap");
    const int subtables = u16(cmap, 2);
    for (int i = 0; i < subtables; ++i) {
        const int platform = u16(cmap, 4 + 8 * i);
        const int encoding = u16(cmap, 6 + 8 * i);
        const int start = static_cast<int>(u32(cmap, 8 + 8 * i));
        const bool unicode = platform == 0 || (platform == 3 && encoding == 1);
        if (!unicode || u16(cmap, start) != 4)
            continue;
        // The field holds twice the segment count. Four parallel arrays follow, with two spare
        // bytes after the first: for 3 segments the ends lie at start + 14, the starts at + 22,
        // the deltas at + 28 and the range offsets at + 34.
        const int segments = u16(cmap, start + 6) / 2;
        const int ends = start + 14;
        const int starts = ends + 2 * segments + 2;
        const int deltas = starts + 2 * segments;
        const int rangeOffsets = deltas + 2 * segments;
        for (int s = 0; s < segments; ++s) {
            // Segments are ordered by their end, so the first one that ends at or after the
            // character is the only one that can hold it. If it starts later, the character falls
            // in a gap.
            if (character > u16(cmap, ends + 2 * s))
                continue;
            const int first = u16(cmap, starts + 2 * s);
            if (character < static_cast<char32_t>(first))
                return std::nullopt;
            const int delta = u16(cmap, deltas + 2 * s);
            const int rangeOffset = u16(cmap, rangeOffsets + 2 * s);
            int glyph = static_cast<int>(character);
            if (rangeOffset != 0) {
                // A range offset counts bytes from its own slot. With offset 4, first 0x41 and
                // character 0x43, the glyph is read 4 + 2 * 2 = 8 bytes past the slot. A 0 there
                // means no glyph and is caught before the delta would turn it into another number.
                glyph = u16(cmap, rangeOffsets + 2 * s + rangeOffset + 2 * (static_cast<int>(character) - first));
                if (glyph == 0)
                    return std::nullopt;
            }
            // The delta is read unsigned and the sum cut to 16 bits, which works for negative
            // deltas too: 0x41 + 0xFFE0 (-32) gives 0x21. Glyph 0 is the missing glyph and counts
            // as none.
            glyph = (glyph + delta) & 0xFFFF;
            return glyph == 0 ? std::nullopt : std::optional<int>(glyph);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

TrueTypeFace::Box TrueTypeFace::boxOf(int glyph) const
{
    const std::string &loca = table("loca");
    const bool longOffsets = s16(table("head"), 50) == 1;
    // The short form of loca stores half the offset, so 150 stands for byte 300; the long form
    // stores the offset itself. The entry after the glyph's own marks where its data ends.
    const int offset = longOffsets ? static_cast<int>(u32(loca, 4 * glyph)) : 2 * u16(loca, 2 * glyph);
    const int next = longOffsets ? static_cast<int>(u32(loca, 4 * glyph + 4)) : 2 * u16(loca, 2 * glyph + 2);
    // Equal offsets mean that the glyph has no data, and reading a box here would take the next
    // glyph's.
    if (next <= offset)
        return {};
    const std::string &glyf = table("glyf");
    return {s16(glyf, offset + 2), s16(glyf, offset + 4), s16(glyf, offset + 6), s16(glyf, offset + 8)};
}

int TrueTypeFace::advanceOf(int glyph) const
{
    const int metrics = u16(table("hhea"), 34);
    // Glyphs beyond the last full metric share its advance: with 3 metrics, glyph 7 reads record
    // 2, at byte 8. With no metrics the offset is negative and u16 throws.
    return u16(table("hmtx"), 4 * std::min(glyph, metrics - 1));
}

QString TrueTypeFace::name(int id) const
{
    if (m_tables.count("name") == 0)
        return {};
    const std::string &names = table("name");
    const int count = u16(names, 2);
    const int strings = u16(names, 4);
    for (int i = 0; i < count; ++i) {
        const int record = 6 + 12 * i;
        // Only records for platform 3, encoding 1 and language 0x409 count; their text is UTF-16
        // with the high byte first.
        if (u16(names, record) != 3 || u16(names, record + 2) != 1 || u16(names, record + 4) != 0x409
            || u16(names, record + 6) != id)
            continue;
        const int length = u16(names, record + 8);
        const int offset = strings + u16(names, record + 10);
        QString text;
        // Lengths are in bytes, so the step is 2, and an odd last byte is dropped.
        for (int c = 0; c + 1 < length; c += 2)
            text.append(QChar(u16(names, offset + c)));
        return text;
    }
    return {};
}

bool TrueTypeFace::isBold() const
{
    return (u16(table("head"), 44) & 1) != 0;
}

namespace {

TrueTypeFace::Box boundsOf(const RectangleGlyph &glyph)
{
    // The box starts inside out so that the first rectangle sets all four sides. With no
    // rectangles it stays so, which is why callers test for that first.
    TrueTypeFace::Box box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const TrueTypeFace::Box &r : glyph.rectangles) {
        box.xMin = std::min(box.xMin, r.xMin);
        box.yMin = std::min(box.yMin, r.yMin);
        box.xMax = std::max(box.xMax, r.xMax);
        box.yMax = std::max(box.yMax, r.yMax);
    }
    return box;
}

QByteArray glyphData(const RectangleGlyph &glyph)
{
    QByteArray data;
    // A glyph without rectangles takes no bytes, so its two loca offsets are equal, which boxOf
    // reads as no outline.
    if (glyph.rectangles.isEmpty())
        return data;
    Writer out(&data);
    const int contours = static_cast<int>(glyph.rectangles.size());
    const TrueTypeFace::Box box = boundsOf(glyph);
    out.s16(contours).s16(box.xMin).s16(box.yMin).s16(box.xMax).s16(box.yMax);
    // The index of each contour's last point: 3, 7, 11 and so on.
    for (int c = 0; c < contours; ++c)
        out.u16(4 * c + 3);
    out.u16(0); // no instructions
    for (int point = 0; point < 4 * contours; ++point)
        out << static_cast<quint8>(0x01); // on the curve, 16-bit coordinates
    // Clockwise, as TrueType wants an outer contour: up the left side, along
    // the top, down the right side.
    int x = 0, y = 0;
    // Coordinates are stored as steps from the point before, running on from one contour to the
    // next, and all x steps come before all y steps, so the y steps wait here. A rectangle from
    // (0, 0) to (100, 700) gives x steps 0, 0, 100, 0 and y steps 0, 700, 0, -700.
    QList<int> ys;
    for (const TrueTypeFace::Box &r : glyph.rectangles) {
        for (const auto &[px, py] : {std::pair{r.xMin, r.yMin}, std::pair{r.xMin, r.yMax}, std::pair{r.xMax, r.yMax},
                                     std::pair{r.xMax, r.yMin}}) {
            out.s16(px - x);
            x = px;
            ys.append(py - y);
            y = py;
        }
    }
    for (int dy : ys)
        out.s16(dy);
    while (data.size() % 4 != 0)
        data.append('\0');
    return data;
}

QByteArray cmapTable(const QMap<char32_t, int> &characters)
{
    // One segment a character, each mapping by its delta, and the closing
    // segment at U+FFFF; subtables for Unicode and for Windows' Unicode BMP
    // share it.
    QByteArray subtable;
    const int segments = static_cast<int>(characters.size()) + 1;
    const BinarySearch search(segments);
    Writer out(&subtable);
    // The length is 16 fixed bytes plus 8 a segment: two characters make 3 segments and 40 bytes.
    out.u16(4).u16(16 + 8 * segments).u16(0);
    out.u16(2 * segments).u16(2 * search.power).u16(search.exponent).u16(2 * segments - 2 * search.power);
    // QMap runs in key order, which gives the ascending segments that a lookup such as glyphFor's
    // depends on.
    for (auto it = characters.cbegin(); it != characters.cend(); ++it)
        out.u16(static_cast<int>(it.key()));
    out.u16(0xFFFF).u16(0);
    for (auto it = characters.cbegin(); it != characters.cend(); ++it)
        out.u16(static_cast<int>(it.key()));
    out.u16(0xFFFF);
    // Adding the delta to the character gives the glyph modulo 65536: glyph 1 for U+2060 is stored
    // as 0xDFA1.
    for (auto it = characters.cbegin(); it != characters.cend(); ++it)
        out.u16((it.value() - static_cast<int>(it.key())) & 0xFFFF);
    // The closing segment's delta of 1 takes 0xFFFF round to glyph 0.
    out.u16(1);
    for (int s = 0; s < segments; ++s)
        out.u16(0);

    QByteArray table;
    Writer header(&table);
    header.u16(0).u16(2);
    // Both records point to byte 20, just past the 4-byte header and two records of 8 bytes.
    header.u16(0).u16(3).u32(20);
    header.u16(3).u16(1).u32(20);
    return table + subtable;
}

QByteArray nameTable(const DerivedFace &face)
{
    const QString postScript = QString(face.family).remove(QLatin1Char(' ')) + QLatin1Char('-') + face.style;
    // The ids stand in ascending order, as the records of a name table must.
    const QList<std::pair<int, QString>> names = {{0, face.copyright},
                                                  {1, face.family},
                                                  {2, face.style},
                                                  {3, postScript},
                                                  {4, face.family + QLatin1Char(' ') + face.style},
                                                  {5, QStringLiteral("Version 1.000")},
                                                  {6, postScript},
                                                  {13, face.licence},
                                                  {14, face.licenceUrl}};
    QByteArray strings;
    QByteArray table;
    Writer out(&table);
    out.u16(0).u16(static_cast<int>(names.size())).u16(6 + 12 * static_cast<int>(names.size()));
    for (const auto &[id, text] : names) {
        QByteArray utf16;
        for (const QChar c : text) {
            utf16.append(static_cast<char>(c.unicode() >> 8));
            utf16.append(static_cast<char>(c.unicode() & 0xFF));
        }
        // The string's offset is the storage size before its bytes are added, so this line must
        // come before the append.
        out.u16(3).u16(1).u16(0x409).u16(id).u16(static_cast<int>(utf16.size())).u16(static_cast<int>(strings.size()));
        strings += utf16;
    }
    return table + strings;
}

} // namespace

// The base must be set and the characters must not be empty, since the first and last key are read
// below. Throws when no glyph has a rectangle.
QByteArray writeFace(const DerivedFace &face)
{
    const TrueTypeFace &base = *face.base;
    const int count = static_cast<int>(face.glyphs.size());

    QByteArray glyf;
    QByteArray loca;
    QByteArray hmtx;
    {
        Writer locaOut(&loca);
        Writer hmtxOut(&hmtx);
        for (const RectangleGlyph &glyph : face.glyphs) {
            locaOut.u32(static_cast<quint32>(glyf.size()));
            glyf += glyphData(glyph);
            const int lsb = glyph.rectangles.isEmpty() ? 0 : boundsOf(glyph).xMin;
            hmtxOut.u16(glyph.advance).s16(lsb);
        }
        // One entry more than there are glyphs, so that the last glyph has an end too.
        locaOut.u32(static_cast<quint32>(glyf.size()));
    }

    // The face's bounds, and the extremes of the glyphs that draw.
    TrueTypeFace::Box all{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    int advanceMax = 0, lsbMin = INT_MAX, rsbMin = INT_MAX, extentMax = INT_MIN;
    int total = 0;
    int drawn = 0;
    for (const RectangleGlyph &glyph : face.glyphs) {
        advanceMax = std::max(advanceMax, glyph.advance);
        if (!glyph.rectangles.isEmpty()) {
            const TrueTypeFace::Box box = boundsOf(glyph);
            // Joins two boxes by passing them as the rectangles of a passing glyph. The first
            // time, the inside-out start value gives way to the box.
            all = boundsOf({0, {all, box}});
            lsbMin = std::min(lsbMin, box.xMin);
            rsbMin = std::min(rsbMin, glyph.advance - box.xMax);
            extentMax = std::max(extentMax, box.xMax);
        }
        // Counts each glyph with an advance, whether or not it has rectangles, so a space weighs
        // in the average width.
        if (glyph.advance > 0) {
            total += glyph.advance;
            ++drawn;
        }
    }

    QByteArray head = QByteArray::fromStdString(base.table("head"));
    // Zero while the checksums are taken, both for this table's directory entry and for the whole
    // file.
    put32(head, 8, 0); // checkSumAdjustment, set below
    if (extentMax == INT_MIN)
        throw std::runtime_error("the face draws no glyph");
    put16(head, 36, all.xMin);
    put16(head, 38, all.yMin);
    put16(head, 40, all.xMax);
    put16(head, 42, all.yMax);
    // Must agree with the 32-bit offsets written to loca above.
    put16(head, 50, 1); // long loca offsets

    QByteArray hhea = QByteArray::fromStdString(base.table("hhea"));
    put16(hhea, 10, advanceMax);
    put16(hhea, 12, lsbMin);
    put16(hhea, 14, rsbMin);
    put16(hhea, 16, extentMax);
    // Every glyph has its own record in hmtx, so the number of full metrics is the glyph count.
    put16(hhea, 34, count);

    QByteArray maxp;
    {
        Writer out(&maxp);
        int points = 0;
        int contours = 0;
        for (const RectangleGlyph &glyph : face.glyphs) {
            contours = std::max(contours, static_cast<int>(glyph.rectangles.size()));
            points = std::max(points, 4 * static_cast<int>(glyph.rectangles.size()));
        }
        out.u32(0x00010000).u16(count).u16(points).u16(contours).u16(0).u16(0).u16(2);
        for (int i = 0; i < 8; ++i)
            out.u16(0);
    }

    QByteArray os2 = QByteArray::fromStdString(base.table("OS/2"));
    put16(os2, 2, drawn > 0 ? total / drawn : 0); // xAvgCharWidth
    // The Unicode ranges: General Punctuation (bit 31) and, for U+FEFF,
    // Specials (bit 69).
    put32(os2, 42, 0x80000000u);
    put32(os2, 46, 0);
    // Bit 69 is bit 5 of the third 32-bit word, 69 - 64, hence 0x20. The highest character alone
    // decides it.
    put32(os2, 50, face.characters.lastKey() >= 0xFEF0 ? 0x20u : 0u);
    put32(os2, 54, 0);
    put16(os2, 64, static_cast<int>(std::min<char32_t>(face.characters.firstKey(), 0xFFFF)));
    put16(os2, 66, static_cast<int>(std::min<char32_t>(face.characters.lastKey(), 0xFFFF)));

    // Version 3 of this table is its 32-byte header alone, so the base's glyph names are cut off.
    QByteArray post = QByteArray::fromStdString(base.table("post").substr(0, 32));
    put32(post, 0, 0x00030000); // no glyph names

    // The map sorts by tag, capitals first, as the directory requires. Both loops below run in
    // this order, which keeps the offsets true.
    QMap<QByteArray, QByteArray> tables = {{"OS/2", os2},
                                           {"cmap", cmapTable(face.characters)},
                                           {"glyf", glyf},
                                           {"head", head},
                                           {"hhea", hhea},
                                           {"hmtx", hmtx},
                                           {"loca", loca},
                                           {"maxp", maxp},
                                           {"name", nameTable(face)},
                                           {"post", post}};

    QByteArray file;
    {
        Writer out(&file);
        const int n = static_cast<int>(tables.size());
        const BinarySearch search(n);
        out.u32(0x00010000).u16(n).u16(16 * search.power).u16(search.exponent).u16(16 * n - 16 * search.power);
        // The first table follows the header and its records: 12 + 16 * 10 = 172 for these ten.
        quint32 offset = 12 + 16 * n;
        for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
            out.writeRawData(it.key().constData(), 4);
            out.u32(checksumOf(it.value())).u32(offset).u32(static_cast<quint32>(it.value().size()));
            // The record gives the true length, while the offset moves on by the padded one,
            // matching the zeros appended below.
            offset += static_cast<quint32>((it.value().size() + 3) / 4 * 4);
        }
    }
    int headOffset = 0;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        if (it.key() == "head")
            headOffset = static_cast<int>(file.size());
        file += it.value();
        while (file.size() % 4 != 0)
            file.append('\0');
    }
    // With the field still zero, the file's sum is taken from the constant, so that the finished
    // file sums to that constant.
    put32(file, headOffset + 8, 0xB1B0AFBAu - checksumOf(file));
    return file;
}

} // namespace fonts
