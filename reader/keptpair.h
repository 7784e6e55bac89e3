#pragma once

#include "resourcestore.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

// The concordance pair of the text a reader opened last, kept in a folder of
// the user's data (List.txt, Conc.txt, the verse texts Text.txt when the pair
// has them, and Kept.ini) so that the next start opens it again without
// building it anew, and whether to open it.
class KeptPair {
public:
    // What Kept.ini says of the pair.
    struct Info {
        QString name;    // the text's name, for the window title
        QString source;  // the paths it was opened from
        QString summary; // the builder's summary line
    };

    // The pair kept in `folder`, and whether to open it kept in the
    // settings file `settings`.
    KeptPair(const QString &folder, const QString &settings);
    // The reader's own: the folder Tevorin in the user's data folder
    // (~/.local/share/Tevorin), the choice in Tevorin/Tevorin.ini in the
    // user's configuration folder (~/.config/Tevorin/Tevorin.ini), whatever
    // the application's name.
    static KeptPair ofUser();

    QString folder() const { return m_folder; }
    QString settings() const { return m_settings; }

    // Writes the pair, its verse texts unless `verses` is empty, and its
    // info, each file to a temporary file first and then renamed into place,
    // the info last: a pair cut short by a crash fails its check. Throws
    // std::runtime_error naming the file that cannot be written.
    void keep(std::string_view list, std::string_view conc, std::string_view verses, const Info &info) const;

    // The kept pair's files, mapped, as a store of "List", "Conc" and, when
    // they were kept, the verse texts "Text", with its info, once its files
    // have the sizes that Kept.ini gives them.
    // Throws std::runtime_error naming what is missing or damaged. Once the
    // texts are loaded from the store, `check` throws likewise when a file's
    // checksum differs from the one it was kept with.
    struct Opened {
        std::shared_ptr<const tevorin::ResourceStore> store;
        Info info;
        std::function<void()> check;
    };
    Opened open() const;

    // Whether the next start without arguments opens the kept pair: the
    // choice is kept in the settings file, as "open=kept".
    bool chosen() const;
    void choose(bool kept) const;

private:
    QString m_folder;
    QString m_settings;
};
