#include "fonts.h"

#include "constants.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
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
    const QString khmer = QString::fromUtf8(tevorin::kKhmerFace);
    if (registerFaces({":/fonts/Hanuman-Regular.ttf", ":/fonts/Hanuman-Bold.ttf"}, failed)) {
        // Khmer in the platform's default face, and the spaces and signs that
        // stand beside it, which take its script, come from Hanuman too, not
        // from whichever Khmer face the system has. The family the default
        // font resolves to stays first: a generic name that Qt does not know
        // would make it go on to Hanuman for every character.
        QFont standard = QGuiApplication::font();
        standard.setFamilies({QFontInfo(standard).family(), khmer});
        QGuiApplication::setFont(standard);
    }
    // A substitute of a family is the first face Qt asks for a character
    // that the family lacks.
    if (registerFaces({":/fonts/TevorinSupplement-Regular.ttf", ":/fonts/TevorinSupplement-Bold.ttf"}, failed))
        QFont::insertSubstitution(khmer, QString::fromUtf8(tevorin::kSupplementFace));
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
