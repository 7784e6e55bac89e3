#pragma once

#include "othertranslations.h"
#include "paneentry.h"
#include "reading.h"
#include "translations.h"
#include "ui_versewindow.h"
#include "versetexts.h"

#include <QDialog>
#include <QString>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMenu;

// The Verse window: a reader of the whole text. It shows a chapter, each
// verse with its number set apart, the verse read in view: an occurrence of
// the verse pane's entry, marked in its verse, a verse a search found, or a
// place the reader went to; its title is the verse's whole reference with
// the book's full name. Under the chapter, the same verse in the other
// translations the reader keeps. Its components are those of its
// description, versewindow.ui.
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
    // The same for a verse that a search found in the other translation
    // `translation`: the chapter of the text shown at `at` (or, where it
    // lacks the chapter, a line that says so), and under it the other
    // translations with `marks` marked in that one's verse, in view.
    void showTranslationVerse(const std::string &translation, const tevorin::VerseReference &at,
                              const std::vector<tevorin::ByteRange> &marks);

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

    // Shows the first verse of chapter `at.chapter` of book `at.book`, or
    // verse `at.verse` when the text holds it, as a place the reader went to.
    void showPlace(const tevorin::VerseReference &at);
    // The verse in view: the one shown last, or gone to.
    std::optional<tevorin::VerseReference> place() const { return m_place; }
    // The books' names as the text gives them (the others the book table's).
    void setBookTitles(std::map<int, std::string> titles);
    // The name the window gives book `book`.
    std::string bookTitle(int book) const;

    // Reading the whole text:
    // Ctrl+G: the reference box takes the focus, its text selected; Enter
    // there goes to the reference typed ("យ៉ូហាន ៣:១៦", "John 3:16",
    // "JHN 3:16"), or says why it cannot.
    void FocusReferenceBox();
    void ReferenceBoxReturn();
    // The book or the chapter chosen: its first chapter, or verse.
    void BookChosen();
    void ChapterChosen();
    // Ctrl+Page Up and Ctrl+Page Down: the chapter before or after, across
    // the ends of books.
    void PreviousTextChapter();
    void NextTextChapter();
    // Alt+Left and Alt+Right: back and forward through the places read.
    void BackClick();
    void ForwardClick();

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
    // the title the verse's reference, the choosers its book and chapter.
    // A place the reader goes to is remembered for Back.
    void showMarked(const tevorin::VerseReference &at, const std::vector<tevorin::ByteRange> &marks,
                    bool remembered = true);
    // The verse numbers of the chapter shown set apart from the text.
    void setVerseNumbersApart();
    // The choosers' books, as the text has them, and the chapters of the
    // book chosen.
    void fillBookChooser();
    void fillChapterChooser(int book);
    // To the chapter before or after the one shown.
    void pageBy(int direction);
    // The reference box tinted, with `why` as its hint, or as it was.
    void tellReference(const QString &why);
    // To the entry's occurrence before (-1) or after (1), or to the first
    // of the chapter before or after.
    void stepBy(int direction, bool byChapter);
    // The commands of this window in the context menu of its texts.
    void addTextCommands(QMenu *menu);
    // The other translations at the reference shown, or hidden.
    void showOtherTranslations();
    // No entry to step through.
    void leaveEntry();
    // The title: the whole reference of `at` with the book's full name.
    void setTitleFor(const tevorin::VerseReference &at);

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
    // What a search found in another translation, marked there.
    std::optional<OtherTranslations::Marked> m_othersMarked;
    std::optional<tevorin::VerseReference> m_place;
    tevorin::ReadingHistory m_history;
    std::map<int, std::string> m_titles;
};
