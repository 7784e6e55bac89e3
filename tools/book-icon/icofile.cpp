#include "icofile.h"

#include <QDataStream>
#include <QIODevice>

namespace pictures {

namespace {

constexpr int kDirectorySize = 6;
constexpr int kEntrySize = 16;
constexpr quint32 kInfoHeaderSize = 40;
constexpr quint32 kUncompressed = 0; // BI_RGB

// Icon files are little-endian throughout.
class Writer : public QDataStream {
public:
    explicit Writer(QByteArray *data) : QDataStream(data, QIODevice::WriteOnly) { setByteOrder(LittleEndian); }
};

// The image as an icon file holds a bitmap: the information header, whose
// height counts the colour rows and the mask rows; the colour rows, bottom
// row first, each pixel blue, green, red and straight alpha; then the mask,
// one bit a pixel, set where the pixel is fully transparent, each row padded
// to 32 bits.
QByteArray bitmap(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const int maskStride = (width + 31) / 32 * 4;
    const quint32 imageSize = quint32(4 * width * height + maskStride * height);

    QByteArray data;
    Writer out(&data);
    out << kInfoHeaderSize << qint32(width) << qint32(2 * height) << quint16(1) << quint16(32) << kUncompressed
        << imageSize << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            out << quint32(line[x]); // 0xAARRGGBB, little-endian: B, G, R, A
    }
    for (int y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray mask(maskStride, '\0');
        for (int x = 0; x < width; ++x) {
            if (qAlpha(line[x]) == 0)
                mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        }
        out.writeRawData(mask.constData(), maskStride);
    }
    return data;
}

} // namespace

QByteArray multiImageIco(const QList<QImage> &images)
{
    QList<QByteArray> encoded;
    for (const QImage &image : images) {
        if (image.isNull())
            return {};
        encoded.append(bitmap(image));
    }

    QByteArray file;
    Writer out(&file);
    out << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = kDirectorySize + kEntrySize * images.size();
    for (int i = 0; i < images.size(); ++i) {
        const auto dimension = [](int pixels) { return quint8(pixels >= 256 ? 0 : pixels); };
        out << dimension(images[i].width()) << dimension(images[i].height()) << quint8(0) << quint8(0) << quint16(1)
            << quint16(32) << quint32(encoded[i].size()) << offset;
        offset += encoded[i].size();
    }
    for (const QByteArray &one : encoded)
        out.writeRawData(one.constData(), int(one.size()));
    return file;
}

} // namespace pictures
