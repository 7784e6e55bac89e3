#include "fonts.h"

#include "constants.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

#if defined(TEVORIN_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace platform {

namespace {

// Registers the faces at `paths`; those that fail are added to `failed`.
// Whether all of them were registered.
bool registerFaces(std::initializer_list<const char *> paths, QStringList &failed)
{
    bool all = true;
    for (const char *path : paths) {
        const QString face = QString::fromLatin1(path);
        if (QFontDatabase::addApplicationFont(face) < 0) {
            failed.append(face);
            all = false;
        }
    }
    return all;
}

} // namespace

QStringList registerBuiltInFaces()
{
    QStringList failed;
    registerFaces({":/fonts/Hanuman-Regular.ttf", ":/fonts/Hanuman-Bold.ttf"}, failed);
    // A substitute of a family is the first face Qt asks for a character
    // that the family lacks.
    if (registerFaces({":/fonts/TevorinSupplement-Regular.ttf", ":/fonts/TevorinSupplement-Bold.ttf"}, failed))
        QFont::insertSubstitution(QString::fromUtf8(tevorin::kKhmerFace), QString::fromUtf8(tevorin::kSupplementFace));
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
