#pragma once

#include "paneentry.h"
#include "ui_bookcountswindow.h"

#include <QDialog>

#include <cstddef>
#include <memory>
#include <optional>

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
