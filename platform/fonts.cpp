#include "fonts.h"

#include <QFontDatabase>
#include <QString>

namespace platform {

QStringList registerBuiltInFaces()
{
    QStringList failed;
    for (const char *path : {":/fonts/Hanuman-Regular.ttf", ":/fonts/Hanuman-Bold.ttf"}) {
        const QString face = QString::fromLatin1(path);
        if (QFontDatabase::addApplicationFont(face) < 0)
            failed.append(face);
    }
    return failed;
}

} // namespace platform
