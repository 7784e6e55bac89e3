#include "programicon.h"

#include <QDir>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

const QString kFolder = QStringLiteral(":/icons/window");
constexpr int kLargestForWindowSystem = 128;

struct Image {
    int side = 0;
    const uchar *pixels = nullptr;
};

class ProgramIconEngine : public QIconEngine {
public:
    explicit ProgramIconEngine(QList<Image> images) : m_images(std::move(images)) {}

    QIconEngine *clone() const override { return new ProgramIconEngine(m_images); }
    QString key() const override { return QStringLiteral("tevorin-program-icon"); }
    bool isNull() override { return m_images.isEmpty(); }

    // The sizes a window hands to the window system. Qt's X11 layer sends
    // every listed size as pixels, twice for each window it creates; the
    // 192, 256 and 512 images (1.5 MB of the 1.6) cost about 50 ms before
    // the main window was mapped. A desktop draws a window's icon at 16 to
    // 128 pixels and takes larger ones from the installed icon theme, so the
    // larger images are offered only through pixmap().
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const Image &image : m_images) {
            if (image.side <= kLargestForWindowSystem)
                sizes.append(QSize(image.side, image.side));
        }
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        if (m_images.isEmpty())
            return QSize();
        const int side = closest(size).side;
        return QSize(side, side).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(side, side));
    }

    // Every mode and state shows the same pixels.
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        if (m_images.isEmpty() || size.isEmpty())
            return QPixmap();
        const Image &image = closest(size);
        const QImage pixels(image.pixels, image.side, image.side, image.side * 4, QImage::Format_ARGB32);
        const QSize shown = QSize(image.side, image.side).scaled(size, Qt::KeepAspectRatio);
        if (shown.width() >= image.side)
            return QPixmap::fromImage(pixels, Qt::NoFormatConversion);
        return QPixmap::fromImage(pixels.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                                  Qt::NoFormatConversion);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        QPixmap shown = pixmap(size, mode, state);
        shown.setDevicePixelRatio(scale);
        return shown;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QPixmap shown = pixmap(rect.size() * ratio, mode, state);
        painter->drawPixmap(rect, shown);
    }

private:
    // The smallest image that covers `size`, or the largest.
    const Image &closest(const QSize &size) const
    {
        const int wanted = std::max(size.width(), size.height());
        for (const Image &image : m_images) {
            if (image.side >= wanted)
                return image;
        }
        return m_images.back();
    }

    QList<Image> m_images;
};

} // namespace

QIcon programIcon()
{
    QList<Image> images;
    const QStringList names = QDir(kFolder).entryList({QStringLiteral("*.argb32")}, QDir::Files);
    for (const QString &name : names) {
        bool isNumber = false;
        const int side = name.section(QLatin1Char('.'), 0, 0).toInt(&isNumber);
        const QResource resource(kFolder + QLatin1Char('/') + name);
        // QImage reads its pixels as 32-bit words.
        if (!isNumber || side <= 0 || resource.compressionAlgorithm() != QResource::NoCompression
            || resource.size() != qint64(side) * side * 4
            || reinterpret_cast<std::uintptr_t>(resource.data()) % alignof(quint32) != 0)
            continue;
        images.append({side, resource.data()});
    }
    if (images.isEmpty())
        return QIcon();
    std::sort(images.begin(), images.end(), [](const Image &a, const Image &b) { return a.side < b.side; });
    return QIcon(new ProgramIconEngine(std::move(images)));
}

} // namespace platform
