#pragma once

#include "linelist.h"
#include "lookup.h"
#include "ui_main.h"

#include <QMainWindow>

// The main window: the word list box, the search box, the text-size buttons
// and the verse pane. Its components are those of its description, main.ui.
class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Creation handler: loads the word list and the concordance, lists every
    // word and empties the verse pane.
    void FormCreate();
    // Destruction handler: releases the two line lists.
    void FormDestroy();
    void MenuItem2Click();
    void MenuItem3Click();
    // Search box changed: lists the words that begin with its text.
    void Edit1Change();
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

    const tevorin::LineList &words() const { return FWords; }
    const tevorin::LineList &concordance() const { return CText; }

private:
    tevorin::LineList FWords;
    tevorin::LineList CText;
    // Where the header lines of CText are, noted when it is loaded.
    tevorin::EntryLookup FEntries;
};

extern TForm1 *Form1;
