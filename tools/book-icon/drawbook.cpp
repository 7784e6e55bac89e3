// Draws the book picture and the program icon.
//
//   drawbook <Hanuman-Bold.ttf> <output folder>
//
// writes book.png (233 × 233 with alpha) and MAINICON.ico (the icon at 16,
// 24, 32, 48, 64, 96, 128, 192, 256 and 512 pixels, 32 bits with alpha) into
// the output folder.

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
    return 0;
}
