#pragma once

#include "paneentry.h"
#include "ui_versewindow.h"
#include "versetexts.h"

#include <QDialog>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// The Verse window: the chapter of an occurrence of the verse pane's entry,
// each verse with its number, and the occurrence marked in its verse; its
// title is the occurrence's whole reference. Its components are those of its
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The chapter of `at`, its verse in view and `marks` marked in its text;
    // the title the verse's reference.
    void showMarked(const tevorin::VerseReference &at, const std::vector<tevorin::ByteRange> &marks);
    // To the entry's occurrence before (-1) or after (1), or to the first
    // of the chapter before or after.
    void stepBy(int direction, bool byChapter);

    const tevorin::VerseTexts &m_verses;
    QWidget *m_pane;
    std::shared_ptr<const tevorin::PaneEntry> m_entry;
    std::size_t m_line = 0;
    // The chapter shown, and which it is.
    tevorin::ChapterText m_chapter;
    int m_chapterBook = 0;
    int m_chapterNumber = 0;
};
