#pragma once

#include "resourcestore.h"
#include "versetexts.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

// The concordance pair of one text a reader opened, kept in a folder of its
// own (List.txt, Conc.txt, the verse texts Text.txt when the pair has them,
// and Kept.ini) so that the program shows it again without building it anew.
class KeptPair {
public:
    // What Kept.ini says of the pair.
    struct Info {
        QString name;    // the text's name, for the window title
        QString source;  // the paths it was opened from
        QString summary; // the builder's summary line
        // The names the text gives its books, by the book table's number.
        std::map<int, std::string> bookTitles;
    };

    explicit KeptPair(const QString &folder);

    QString folder() const { return m_folder; }
    // The names of the files a kept pair may have, Kept.ini last.
    static QStringList fileNames();
    // The file that keeps the text resource `resource` ("List", "Conc" or
    // "Text").
    QString filePath(std::string_view resource) const;

    // Writes the pair, its verse texts unless `verses` is empty, and its
    // info, each file to a temporary file first and then renamed into place,
    // the info last: a pair cut short by a crash fails its check. Throws
    // std::runtime_error naming the file that cannot be written.
    void keep(std::string_view list, std::string_view conc, std::string_view verses, const Info &info) const;

    // What Kept.ini says of the pair, once its files are there with the
    // sizes it gives them, and whether it has verse texts; nothing is read
    // but Kept.ini. Throws std::runtime_error naming what is missing or
    // damaged.
    struct Described {
        Info info;
        bool hasVerses = false;
    };
    Described describe() const;
    // The paths the pair was opened from, as Kept.ini gives them, whatever
    // state its files are in; empty when Kept.ini cannot be read.
    QString source() const;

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

    // The verse texts alone, mapped for as long as they live and indexed,
    // once Text.txt has the size and the checksum it was kept with. Throws
    // std::runtime_error naming what is missing or damaged, or that the pair
    // has none.
    std::shared_ptr<const tevorin::VerseTexts> openVerses() const;

private:
    QString m_folder;
};
