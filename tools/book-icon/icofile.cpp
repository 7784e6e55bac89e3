#include "icofile.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageWriter>

namespace {

constexpr int kDirectorySize = 6;
constexpr int kEntrySize = 16;

struct Encoded {
    QByteArray data;
    quint16 bitCount = 32;
};

// The image's data as Qt's ICO writer encodes it, without the one-entry
// directory in front.
bool encodeWithIcoWriter(const QImage &image, Encoded &out)
{
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "ico").write(image) || file.size() < kDirectorySize + kEntrySize)
        return false;
    QDataStream in(file);
    in.setByteOrder(QDataStream::LittleEndian);
    quint16 reserved, type, count, planes, bitCount;
    quint8 width, height, colours, zero;
    quint32 size, offset;
    in >> reserved >> type >> count >> width >> height >> colours >> zero >> planes >> bitCount >> size >> offset;
    if (count != 1 || qint64(offset) + size > file.size())
        return false;
    out.data = file.mid(offset, size);
    out.bitCount = bitCount;
    return true;
}

bool encodeAsPng(const QImage &image, Encoded &out)
{
    QBuffer buffer(&out.data);
    buffer.open(QIODevice::WriteOnly);
    out.bitCount = 32;
    return image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "png");
}

} // namespace

QByteArray multiImageIco(const QList<QImage> &images)
{
    QList<Encoded> encoded;
    for (const QImage &image : images) {
        Encoded one;
        const bool fitsIcoWriter = image.width() <= 256 && image.height() <= 256;
        if (!(fitsIcoWriter ? encodeWithIcoWriter(image, one) : encodeAsPng(image, one)))
            return {};
        encoded.append(one);
    }

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = kDirectorySize + kEntrySize * images.size();
    for (int i = 0; i < images.size(); ++i) {
        const auto dimension = [](int pixels) { return quint8(pixels >= 256 ? 0 : pixels); };
        out << dimension(images[i].width()) << dimension(images[i].height()) << quint8(0) << quint8(0) << quint16(1)
            << encoded[i].bitCount << quint32(encoded[i].data.size()) << offset;
        offset += encoded[i].data.size();
    }
    for (const Encoded &one : encoded)
        out.writeRawData(one.data.constData(), int(one.data.size()));
    return file;
}
