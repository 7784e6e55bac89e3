/*
 * Prepares the fonts: one function registers the embedded faces with Qt, the other loads the
 * fontconfig configuration ahead of that.
 */
#include "fonts.h"

#include <QFontDatabase>
#include <QString>

#if defined(TEVORIN_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace platform {

QStringList registerBuiltInFaces()
{
    QStringList failed;
    for (const char *path : {":/fonts/Hanuman-Regular.ttf", ":/fonts/Hanuman-Bold.ttf"}) {
        const QString face = QString::fromLatin1(path);
        // A negative id means failure; the loop goes on, so one bad face does not keep the other
        // out.
        if (QFontDatabase::addApplicationFont(face) < 0)
            failed.append(face);
    }
    return failed;
}

void loadFontConfiguration()
{
#if defined(TEVORIN_HAVE_FONTCONFIG)
    // Qt's font database takes fontconfig's current configuration as it is.
    FcInit();
#endif
}

} // namespace platform
