#pragma once

#include "concordancetexts.h"
#include "linelist.h"
#include "lookup.h"
#include "paneentry.h"
#include "searchindex.h"
#include "translations.h"
#include "ui_main.h"
#include "versetexts.h"
#include "windowsettings.h"
#include "wordfilter.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BookCountsWindow;
class QAction;
class GuideWindow;
class QMenu;
class SearchWindow;
class VerseIndexing;
class VerseWindow;

// The main window: the word list box, the search box, the text-size buttons
// and the verse pane. Its components are those of its description, main.ui.
class TextLibrary;

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT
public:
    // `texts` gives the word list and the concordance for the creation
    // handler: start-up loads them while the window is built. `library`, which
    // must outlive the window, opens the reader's own texts; without it the
    // File menu's commands are disabled.
    explicit TForm1(std::future<tevorin::ConcordanceTexts> texts, TextLibrary *library = nullptr,
                    QWidget *parent = nullptr);
    ~TForm1() override;

    // Creation handler: takes the word list and the concordance over as
    // start-up loaded them (UseTexts), lists every word and empties the verse
    // pane.
    void FormCreate();
    // Destruction handler: releases the line lists, the verse texts and the
    // bytes they view.
    void FormDestroy();
    // Takes `texts` over as the word list, the concordance and its verse
    // texts, lists every word and empties the verse pane; the Verse and the
    // counts window, which show the texts taken over, go. Texts that stopped
    // short are taken over as far as they were loaded, and what stopped them
    // is thrown before anything is listed.
    void UseTexts(tevorin::ConcordanceTexts texts);
    // File menu: Open Bible Text… (Ctrl+O) asks for a folder, USFM files, a
    // .zip of them or a concordance pair and opens them; Built-in
    // Concordance goes back to the concordance built into the program, and
    // the kept texts' items after it show them (each as after opening), the
    // one shown checked; Remove Shown Text… asks, then deletes the kept text
    // shown and shows the built-in concordance; Quit (Ctrl+Q) closes the
    // window.
    void OpenTextClick();
    void BuiltInClick();
    void KeptTextClick(const QString &id);
    void RemoveTextClick();
    void QuitClick();
    // Opens the reader's text at `paths` on a worker thread. When it opens,
    // the window shows it as at start-up (TextOpened); a fault leaves
    // everything as it is.
    void OpenPaths(const QStringList &paths);
    // A reader's text opened: the search box and the verse pane are emptied
    // and the list shows its words; the text size stays.
    void TextOpened(tevorin::ConcordanceTexts texts);
    // Help menu: User Guide (F1) shows the guide, one window, made when
    // first asked for.
    void UserGuideClick();
    void MenuItem2Click();
    void MenuItem3Click();
    // Search box changed: lists the words that begin with its text or, when
    // there is none, the words that begin with it in another spelling, and
    // the search box says so. When no word is listed, its hint says which
    // excluded word the text is or begins with, and a unit of one and a
    // listed word lists that word; otherwise the hint points to Search
    // Verses when the text has verse texts.
    void Edit1Change();
    // Enter in the search box: the first word listed is selected and its
    // entry shown.
    void Edit1Enter();
    // The user chose another word: shows its entry in the verse pane.
    void ListBox1SelectionChange();
    // Text-size buttons: the list and the verse pane take the list's size
    // plus or minus one point.
    // Ctrl+wheel over the list or the verse pane and Ctrl+plus, Ctrl+= and
    // Ctrl+minus run them too.
    void BitBtn1Click();
    void BitBtn2Click();
    // Ctrl+0: the list and the verse pane go back to the height they start
    // with.
    void ResetTextSize();
    // Ctrl+F, Ctrl+L: the search box takes the focus with its text selected.
    void FocusSearchBox();
    // Down in the search box: the word list takes the focus; no word is
    // selected until the next arrow key there.
    void Edit1ArrowDown();

    // The commands beside the verse pane; its text stays as the lookup gave
    // it. Its context menu adds "Show Verse", "Copy with References" and
    // "Occurrences by Book" to the standard commands, for `line`.
    void Memo1ContextMenu(QMenu *menu, int line);
    // Double-click or Enter on a body line, or "Show Verse": the Verse window
    // shows the occurrence of the caret's line (of `line`); with no verse
    // texts, nothing happens and the menu's command is disabled.
    void ShowVerseAtCaret();
    void ShowVerse(std::size_t line);
    // Ctrl+Shift+C: the lines the pane's selection touches, or the whole
    // entry when nothing is selected, with their references written out.
    void CopyWithReferences();
    // Ctrl+B: the counts window for the entry shown, which then follows the
    // entry while it is open.
    void OccurrencesByBook();
    // The Verse window stepped: the pane's caret follows it.
    void VerseWindowStepped();
    // Search menu: Search Verses… (Ctrl+Shift+F) opens the Search Verses
    // window, enabled when the text has verse texts, once they are indexed.
    void SearchVersesClick();
    // The verse texts taken over are indexed: Search Verses is enabled.
    void VersesIndexed();
    // A result chosen there: the Verse window shows its verse with the hits
    // marked.
    void SearchHitChosen();
    // Search menu: Go to Verse… (Ctrl+G) opens the Verse window to read the
    // whole text, at the place read last or at the text's beginning, its
    // reference box ready for a reference; enabled when the text has verse
    // texts.
    void GoToVerseClick();
    // A book chosen in the counts window: the pane shows its first line at
    // the top, with the caret there.
    void BookChosen();

    // What the verse pane's lines stand for.
    const tevorin::PaneEntry &shownEntry() const { return *FShown; }
    VerseWindow *verseWindow() const { return FVerseWindow; }
    SearchWindow *searchWindow() const { return FSearchWindow; }
    // The index of the verse texts, empty until they are indexed.
    const tevorin::SearchIndex &searchIndex() const;
    BookCountsWindow *bookCountsWindow() const { return FBookCountsWindow; }
    GuideWindow *guideWindow() const { return FGuideWindow; }

    const tevorin::LineList &words() const { return FWords; }
    const tevorin::LineList &concordance() const { return CText; }

protected:
    // Closing the window ends the program: what the reader set is kept first
    // when the reader keeps a text.
    void closeEvent(QCloseEvent *event) override;
    // Folders and files dropped on the window are opened.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The window title for texts of that name.
    QString titleFor(const std::string &name) const;
    // The File menu's items of the texts, as the library has them: one for
    // each kept text after the built-in concordance's, the one shown
    // checked; none while an opening is under way.
    void UpdateTextsMenu();
    // The kept texts, or which is shown, changed: the menu, and the Verse
    // window's other translations, follow.
    void KeptTextsChanged();
    // What the reader calls the text shown: its item's text in the File menu.
    QString shownTextName() const;
    // The Verse window's other translations, when it is to show them and
    // has them not; the kept texts found damaged meanwhile are told.
    void GiveOtherTranslations();
    // The other kept texts' verse texts, mapped; those found damaged
    // meanwhile are told over `window` once it is shown.
    std::vector<tevorin::Translation> OtherTranslationsTold(QWidget *window);
    void OtherTranslationsToggled(bool shown);
    // What the reader set, as the reader's settings give it: the window's
    // place and size, the list's width and the text size; whether the
    // window's place was given.
    bool RestoreSettings();
    // The word last shown, once the window is up: selected in the list, and
    // its entry shown.
    void RestoreWordShown(const std::string &word);
    // Notes what the reader set, this window's and those of the windows
    // beside the pane, and writes it to the reader's settings when the
    // reader keeps a text.
    void KeepSettings();
    void NoteSecondaryWindows();
    // The search box's hint, which a screen reader says too, and whether it
    // is tinted.
    void setSearchBoxHint(const QString &hint, bool tinted);
    // The Verse window, made when first asked for.
    VerseWindow *verseWindowMade();

    TextLibrary *FLibrary;
    // What the reader set, kept only while the reader keeps a text.
    platform::WindowSettings FSettings;
    // The Verse and the counts window take the place they had at the end of
    // the last run the first time they show.
    bool FVersePlaced = false;
    bool FCountsPlaced = false;
    // The title the window description gives, for the built-in concordance.
    QString FTitle;
    tevorin::LineList FWords;
    // The words of FWords with their spellings folded, for the search box.
    tevorin::FoldedWords FFoldedWords;
    tevorin::LineList CText;
    // Where the header lines of CText are, noted when it is loaded.
    tevorin::EntryLookup FEntries;
    // The verses of the concordance's Bible text; empty when it has none.
    tevorin::VerseTexts FVerses;
    // Their words, indexed for Search Verses on a worker once the texts are
    // taken over; owned by this window.
    VerseIndexing *FIndexing;
    // The bytes that FWords, CText and FVerses view, when the texts own them.
    std::shared_ptr<const void> FTextBytes;
    // The pane's lines as the last lookup collected them, shared with the
    // windows that show them.
    std::shared_ptr<const tevorin::PaneEntry> FShown;
    // The File menu's items of the kept texts.
    std::vector<QAction *> FKeptActions;
    // The name of the texts shown, for the title.
    std::string FTextName;
    // The names that text gives its books, for the Verse window.
    std::map<int, std::string> FBookTitles;
    // Made when first asked for; owned by this window.
    VerseWindow *FVerseWindow = nullptr;
    BookCountsWindow *FBookCountsWindow = nullptr;
    GuideWindow *FGuideWindow = nullptr;
    SearchWindow *FSearchWindow = nullptr;
    // The texts as start-up loads them, until the creation handler takes them.
    std::future<tevorin::ConcordanceTexts> FLoading;
};

extern TForm1 *Form1;
