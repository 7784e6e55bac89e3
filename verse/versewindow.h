#pragma once

#include "othertranslations.h"
#include "paneentry.h"
#include "translations.h"
#include "ui_versewindow.h"
#include "versetexts.h"

#include <QDialog>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class QMenu;

// The Verse window: the chapter of an occurrence of the verse pane's entry,
// each verse with its number, and the occurrence marked in its verse; its
// title is the occurrence's whole reference. Under the chapter, the same
// verse in the other translations the reader keeps. Its components are those
// of its description, versewindow.ui.
class VerseWindow : public QDialog, public Ui::VerseWindow {
    Q_OBJECT
public:
    // `verses` must outlive the window. The text wears the font of `pane`,
    // and keeps wearing it when the pane's text size changes.
    VerseWindow(const tevorin::VerseTexts &verses, QWidget *pane, QWidget *parent = nullptr);

    // Shows the occurrence that body line `line` of `entry` records.
    void showOccurrence(std::shared_ptr<const tevorin::PaneEntry> entry, std::size_t line);
    // The pane's line whose occurrence is shown.
    std::size_t line() const { return m_line; }
    // Shows the verse at `at` with the bytes `marks` of its text marked, as a
    // search found them; there is then no entry to step through.
    void showVerse(const tevorin::VerseReference &at, const std::vector<tevorin::ByteRange> &marks);

    // The name of the translation whose chapter it shows, for Copy Verse.
    void setTextName(const QString &name) { m_textName = name; }
    // The other translations, shown under the chapter while
    // showsOtherTranslations(); each labelled with its name, in the font of
    // the pane.
    void setOtherTranslations(std::vector<tevorin::Translation> translations);
    // Back to none given, to be given anew.
    void clearOtherTranslations();
    // Whether they are shown, which the item "Other Translations" of the
    // context menus turns on and off; and whether they are to be shown but
    // were not given yet.
    bool showsOtherTranslations() const { return m_showsOthers; }
    void setShowsOtherTranslations(bool shows);
    bool wantsOtherTranslations() const { return m_showsOthers && !m_others.given(); }
    // Copy Verse, in the context menus, and Ctrl+C where nothing is
    // selected: the verse of the occurrence with its whole reference, and
    // the other translations' where they are shown (copiedVerse).
    void CopyVerse();
    // What Copy Verse copies.
    QString copiedVerseText() const;

    // Previous and Next, Up and Down: the entry's occurrence before or after.
    void PreviousClick();
    void NextClick();
    // Page Up and Page Down: the entry's first occurrence in the chapter
    // before or after.
    void PreviousChapter();
    void NextChapter();

signals:
    // The window went on to another line of the entry.
    void stepped();
    // The reader turned the other translations on or off.
    void otherTranslationsToggled(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The chapter of `at`, its verse in view and `marks` marked in its text;
    // the title the verse's reference.
    void showMarked(const tevorin::VerseReference &at, const std::vector<tevorin::ByteRange> &marks);
    // To the entry's occurrence before (-1) or after (1), or to the first
    // of the chapter before or after.
    void stepBy(int direction, bool byChapter);
    // The commands of this window in the context menu of its texts.
    void addTextCommands(QMenu *menu);
    // The other translations at the reference shown, or hidden.
    void showOtherTranslations();

    const tevorin::VerseTexts &m_verses;
    QWidget *m_pane;
    std::shared_ptr<const tevorin::PaneEntry> m_entry;
    std::size_t m_line = 0;
    // The chapter shown, and which it is.
    tevorin::ChapterText m_chapter;
    int m_chapterBook = 0;
    int m_chapterNumber = 0;
    QString m_textName;
    OtherTranslations m_others;
    bool m_showsOthers = true;
};
