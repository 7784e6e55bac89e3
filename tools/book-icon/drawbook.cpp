// Draws the book picture and the program icon.
//
//   drawbook <Hanuman-Bold.ttf> <output folder>
//
// writes book.png (233 × 233 with alpha) and MAINICON.ico (the icon at 16,
// 24, 32, 48, 64, 96, 128, 192, 256 and 512 pixels, 32 bits with alpha) into
// the output folder, and the same ten images for the running program as
// windowicon/<side>.argb32: each image's pixels as QImage::Format_ARGB32
// holds them, row after row, which the program shows where the executable
// holds them, without decoding or copying them.

#include "bookart.h"
#include "icofile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: drawbook <Hanuman-Bold.ttf> <output folder>\n");
        return 2;
    }
    const QPainterPath ka = pictures::letterKa(QString::fromLocal8Bit(argv[1]));
    if (ka.isEmpty()) {
        std::fprintf(stderr, "drawbook: no letter KA in %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(out.path()))
        return 1;

    if (!pictures::bookPicture(ka).save(out.filePath(QStringLiteral("book.png")), "png")) {
        std::fprintf(stderr, "drawbook: cannot write book.png\n");
        return 1;
    }

    QList<QImage> icons;
    for (int side : {16, 24, 32, 48, 64, 96, 128, 192, 256, 512})
        icons.append(pictures::programIcon(ka, side));
    const QByteArray ico = multiImageIco(icons);
    QFile file(out.filePath(QStringLiteral("MAINICON.ico")));
    if (ico.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) {
        std::fprintf(stderr, "drawbook: cannot write MAINICON.ico\n");
        return 1;
    }

    const QDir window(out.filePath(QStringLiteral("windowicon")));
    if (!QDir().mkpath(window.path()))
        return 1;
    for (const QImage &icon : icons) {
        const QImage pixels = icon.convertToFormat(QImage::Format_ARGB32);
        QFile raw(window.filePath(QStringLiteral("%1.argb32").arg(pixels.width())));
        const auto size = static_cast<qint64>(pixels.sizeInBytes());
        if (!raw.open(QIODevice::WriteOnly)
            || raw.write(reinterpret_cast<const char *>(pixels.constBits()), size) != size) {
            std::fprintf(stderr, "drawbook: cannot write %s\n", qPrintable(raw.fileName()));
            return 1;
        }
    }
    return 0;
}
