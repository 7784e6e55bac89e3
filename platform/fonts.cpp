#include "fonts.h"

#include <QFontDatabase>
#include <QString>

namespace platform {

bool registerBuiltInFaces()
{
    bool ok = true;
    for (const char *path : {":/fonts/Hanuman-Regular.ttf", ":/fonts/Hanuman-Bold.ttf"})
        ok = QFontDatabase::addApplicationFont(QString::fromLatin1(path)) >= 0 && ok;
    return ok;
}

} // namespace platform
