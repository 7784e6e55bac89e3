// Draws the book picture and the program icon.
//
//   drawbook <Hanuman-Bold.ttf> <output folder> <icon sides> <hicolor sides>
//
// where the sides are pixel sizes separated by commas, such as 16,24,32
// (TEVORIN_ICON_SIDES and TEVORIN_HICOLOR_ICON_SIDES of CMakeLists.txt), and
// writes into the output folder
//   book.png                 the About window's book picture, 233 × 233 with
//                            alpha;
//   MAINICON.ico             the program icon at each of the icon sides,
//                            every image an uncompressed 32-bit bitmap with
//                            alpha, for the Windows resource script;
//   windowicon/<side>.argb32 the same images for the running program: each
//                            image's pixels as QImage::Format_ARGB32 holds
//                            them, row after row, which the program shows
//                            where the executable holds them, without
//                            decoding or copying them;
//   hicolor/NxN.png          the icon for the desktop's hicolor theme at each
//                            of the hicolor sides.

#include "bookart.h"
#include "icofile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool writeFile(const QString &path, const char *bytes, qint64 size)
{
    QFile file(path);
    return size > 0 && file.open(QIODevice::WriteOnly) && file.write(bytes, size) == size;
}

// "16,24,32" as its numbers; nothing when a part is not a positive number.
QList<int> sides(const char *argument)
{
    QList<int> found;
    for (const QString &part : QString::fromLatin1(argument).split(QLatin1Char(','))) {
        bool isNumber = false;
        const int side = part.toInt(&isNumber);
        if (!isNumber || side <= 0)
            return {};
        found.append(side);
    }
    return found;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QList<int> iconSides = argc == 5 ? sides(argv[3]) : QList<int>();
    const QList<int> hicolorSides = argc == 5 ? sides(argv[4]) : QList<int>();
    if (iconSides.isEmpty() || hicolorSides.isEmpty()) {
        std::fprintf(stderr, "usage: drawbook <Hanuman-Bold.ttf> <output folder> <icon sides> <hicolor sides>\n");
        return 2;
    }
    const QPainterPath ka = pictures::letterKa(QString::fromLocal8Bit(argv[1]));
    if (ka.isEmpty()) {
        std::fprintf(stderr, "drawbook: no letter KA in %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const QDir window(out.filePath(QStringLiteral("windowicon")));
    const QDir hicolor(out.filePath(QStringLiteral("hicolor")));
    for (const QDir &folder : {window, hicolor}) {
        if (!QDir().mkpath(folder.path())) {
            std::fprintf(stderr, "drawbook: cannot create %s\n", qPrintable(folder.path()));
            return 1;
        }
    }

    if (!pictures::bookPicture(ka).save(out.filePath(QStringLiteral("book.png")), "png")) {
        std::fprintf(stderr, "drawbook: cannot write book.png\n");
        return 1;
    }

    QList<QImage> icons;
    for (int side : iconSides)
        icons.append(pictures::programIcon(ka, side));
    const QByteArray ico = pictures::multiImageIco(icons);
    if (!writeFile(out.filePath(QStringLiteral("MAINICON.ico")), ico.constData(), ico.size())) {
        std::fprintf(stderr, "drawbook: cannot write MAINICON.ico\n");
        return 1;
    }

    for (const QImage &icon : icons) {
        const QImage pixels = icon.convertToFormat(QImage::Format_ARGB32);
        const QString file = window.filePath(QStringLiteral("%1.argb32").arg(pixels.width()));
        if (!writeFile(file, reinterpret_cast<const char *>(pixels.constBits()), pixels.sizeInBytes())) {
            std::fprintf(stderr, "drawbook: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }

    for (int side : hicolorSides) {
        const QString file = hicolor.filePath(QStringLiteral("%1x%1.png").arg(side));
        if (!pictures::programIcon(ka, side).save(file, "png")) {
            std::fprintf(stderr, "drawbook: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
