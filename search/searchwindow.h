#pragma once

#include "searchindex.h"
#include "ui_searchwindow.h"
#include "versetexts.h"

#include <QDialog>
#include <QString>

#include <cstddef>
#include <string>
#include <vector>

class KeptTextsIndexing;
class ResultList;

// The Search Verses window: a query typed into its query box finds the
// verses of the scope chosen that hold its words, listed with their hits
// marked and counted by book, as the reader types. Its components are those
// of its description, searchwindow.ui.
class SearchWindow : public QDialog, public Ui::SearchWindow {
    Q_OBJECT
public:
    // `verses` and `index` must outlive the window. The list wears the font
    // of `pane`, and keeps wearing it when the pane's text size changes.
    // With `keptTexts` that offers other texts, the scope box offers "Every
    // Kept Text" too; the window takes `keptTexts` over.
    SearchWindow(const tevorin::VerseTexts &verses, const tevorin::SearchIndex &index, QWidget *pane,
                 QWidget *parent = nullptr, KeptTextsIndexing *keptTexts = nullptr);

    // The query or the scope changed: the results follow.
    void QueryBoxChange();
    void ScopeBoxChange();
    // Enter or a double-click on a result, or Enter in the query box (on
    // the current result, the first at first): it is chosen, for the Verse
    // window.
    void ResultListActivate();
    void QueryBoxEnter();
    // Down in the query box: to the results.
    void QueryBoxArrowDown();
    // Ctrl+Shift+C, or the list's "Copy with References": the results
    // selected, or all of them when none is, with their references.
    void CopyWithReferences();
    // A book chosen in the counts: the list shows its first result at the
    // top, as the current one.
    void BookTreeClick();
    // Ctrl+F, Ctrl+L: to the query box, its text selected.
    void FocusQueryBox();
    // The other kept texts are indexed: "Every Kept Text" shows its results.
    void KeptTextsIndexed();

    const tevorin::SearchResults &results() const;
    // The result chosen last: its verse, the hits in its text, and the name
    // of the other kept text it comes from (none for the text shown).
    tevorin::VerseReference chosenVerse() const { return m_chosenVerse; }
    const std::vector<tevorin::ByteRange> &chosenHits() const { return m_chosenHits; }
    const std::string &chosenText() const { return m_chosenText; }

signals:
    // A result was chosen.
    void verseChosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // An entry of the scope box.
    struct Scope {
        QString name;
        tevorin::SearchScope books;
        // The text shown and every other kept text.
        bool everyText = false;
    };

    void search();
    void choose(std::size_t row);

    const tevorin::VerseTexts &m_verses;
    const tevorin::SearchIndex &m_index;
    QWidget *m_pane;
    KeptTextsIndexing *m_keptTexts;
    ResultList *m_results;
    std::vector<Scope> m_scopes;
    tevorin::VerseReference m_chosenVerse{0, 0, 0};
    std::vector<tevorin::ByteRange> m_chosenHits;
    std::string m_chosenText;
};
