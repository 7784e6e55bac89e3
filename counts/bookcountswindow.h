#pragma once

#include "paneentry.h"
#include "ui_bookcountswindow.h"

#include <QDialog>

#include <cstddef>
#include <memory>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

// The Testaments as the counts name them.
inline constexpr char kOldTestamentName[] = "Old Testament | គម្ពីរ\u200Bសញ្ញា\u200Bចាស់";
inline constexpr char kNewTestamentName[] = "New Testament | គម្ពីរ\u200Bសញ្ញា\u200Bថ្មី";

// A tree of counts by book, of three columns (the book or testament, its
// count and a bar in proportion to the largest book's), as the counts window
// shows them and the Search Verses window too.
// Draws the bars and sizes the columns of `tree`.
void setUpBookTree(QTreeWidget *tree);
// Shows `counts` in `tree`: the books with lines in canonical order under
// the Old and the New Testament with their subtotals. Each row leads to the
// first line of its book (of the testament's first book), bookTreeLine().
void showBookCounts(QTreeWidget *tree, const tevorin::BookCounts &counts);
// The line the row leads to; none for a testament without lines.
std::optional<std::size_t> bookTreeLine(const QTreeWidgetItem *row);

// The counts by book of the verse pane's entry: the books that hold its
// occurrences in canonical order, each with its number of lines and a bar in
// proportion, under the Old and the New Testament with their subtotals. Its
// components are those of its description, bookcountswindow.ui.
class BookCountsWindow : public QDialog, public Ui::BookCountsWindow {
    Q_OBJECT
public:
    explicit BookCountsWindow(QWidget *parent = nullptr);

    // Shows how the body lines of `entry` spread over the books.
    void showCounts(std::shared_ptr<const tevorin::PaneEntry> entry);
    // The pane's first line of the book (or testament) last chosen.
    std::optional<std::size_t> chosenLine() const;

    // A click on a book, or Enter on it: it is chosen.
    void BookTreeClick();

signals:
    void bookChosen();

private:
    std::shared_ptr<const tevorin::PaneEntry> m_entry;
};
