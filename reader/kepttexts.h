#pragma once

#include "keptpair.h"

#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

// The texts a reader keeps: each in a numbered folder of its own under Texts
// in the user's data folder (~/.local/share/Tevorin/Texts/1, 2, …), in the
// order they were added; and, in the settings file, which one was shown
// last. Nothing is written until a text is kept.
class KeptTexts {
public:
    // The texts kept under `folder`, the choices kept in the settings file
    // `settings`.
    KeptTexts(const QString &folder, const QString &settings);
    // The reader's own: the folder Tevorin in the user's data folder
    // (~/.local/share/Tevorin), the choices in Tevorin/Tevorin.ini in the
    // user's configuration folder (~/.config/Tevorin/Tevorin.ini), whatever
    // the application's name.
    static KeptTexts ofUser();

    QString folder() const { return m_folder; }
    QString settings() const { return m_settings; }

    struct Text {
        QString id; // its folder's name
        KeptPair::Info info;
        bool hasVerses = false;
        // What the File menu and --text call it: its name, with " (2)" and
        // so on after it when texts before it have the same name.
        QString label;
    };
    // What is wrong with a kept text (its id), or with taking over what an
    // earlier version kept (no id).
    struct Fault {
        QString id;
        QString message;
    };
    struct Listing {
        std::vector<Text> texts;
        // One for each kept text that is missing or damaged, naming it;
        // those are left out of `texts`.
        std::vector<Fault> faults;
    };
    // The kept texts, in the order they were added, labelled. First takes
    // over the pair that versions before kept in the data folder itself (the
    // first kept text, shown when it was chosen to open), and finishes or
    // clears away what a crash cut short.
    Listing list() const;

    KeptPair pair(const QString &id) const;

    // Keeps the pair as a new text after the others, its files complete
    // before it counts as kept; then the texts kept before from the same
    // source go. Throws std::runtime_error naming what cannot be written.
    struct Kept {
        Text text; // unlabelled
        QStringList replaced;
    };
    Kept keep(std::string_view list, std::string_view conc, std::string_view verses, const KeptPair::Info &info) const;
    // Deletes the kept text's files. Throws std::runtime_error naming what
    // cannot be deleted.
    void remove(const QString &id) const;

    // Which text was shown last: its id, or empty for the built-in
    // concordance. The key "shown" of the settings file.
    QString shown() const;
    void setShown(const QString &id) const;
    // Whether the Verse window shows the verse in the other kept texts too;
    // yes unless the reader turned it off. The key "otherTranslations".
    bool showsOtherTranslations() const;
    void setShowsOtherTranslations(bool shows) const;

private:
    QString textsFolder() const;
    void takeOverEarlierPair(std::vector<Fault> &faults) const;
    void dropReplaced(std::vector<Text> &listed) const;

    QString m_folder;
    QString m_settings;
};

// Gives each text its label: its name, or, when texts before it have the
// same name, the name and " (2)", " (3)" and so on; a text without a name is
// called by its id.
void labelTexts(std::vector<KeptTexts::Text> &texts);
