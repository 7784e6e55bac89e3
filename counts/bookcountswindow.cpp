/*
 * Shows how the lines of a pane entry spread over the books, as a tree with subtotals and bars.
 * setUpBookTree prepares the columns once; showBookCounts then refills the tree and stores each
 * row's pane line and share as item data, which bookTreeLine and the bar delegate read back. A
 * click or Enter ends in BookTreeClick, which emits bookChosen if the row leads to a line, and the
 * receiver asks chosenLine() for it.
 */
#include "bookcountswindow.h"

#include "application.h"
#include "controlfont.h"
#include "placement.h"
#include "utf8.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace {

// Item data: the pane line a row leads to, and a book's share of the
// largest book's lines.
constexpr int kLineRole = Qt::UserRole;
// Above 0 and at most 1. Testament rows carry no share and so get no bar.
constexpr int kShareRole = Qt::UserRole + 1;
constexpr int kNameColumn = 0;
constexpr int kCountColumn = 1;
constexpr int kBarColumn = 2;

// Draws a row's share as a bar across its cell.
class BarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant share = index.data(kShareRole);
        if (!share.isValid())
            return;
        // A quarter of the height is left free above and below: a row 20 pixels high gets a bar of
        // 10.
        const QRect cell = option.rect.adjusted(2, option.rect.height() / 4, -2, -option.rect.height() / 4);
        // Adding 0.5 rounds to the nearest pixel, so 100 pixels at a share of 0.126 give 13. The
        // minimum of 1 keeps a very small share visible.
        const int width = std::max(1, static_cast<int>(cell.width() * share.toDouble() + 0.5));
        painter->fillRect(QRect(cell.topLeft(), QSize(width, cell.height())), option.palette.highlight());
    }
};

QTreeWidgetItem *countRow(const QString &name, std::size_t count)
{
    auto *row = new QTreeWidgetItem({name, platform::fromUtf8(tevorin::khmerNumber(static_cast<unsigned>(count)))});
    row->setTextAlignment(kCountColumn, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

} // namespace

void setUpBookTree(QTreeWidget *tree)
{
    // The view does not take ownership of a delegate, so the tree is made its parent.
    tree->setItemDelegateForColumn(kBarColumn, new BarDelegate(tree));
    // The bars take what the names and the counts leave of the width.
    tree->header()->setMinimumSectionSize(1);
    tree->header()->setSectionResizeMode(kNameColumn, QHeaderView::ResizeToContents);
    tree->header()->setSectionResizeMode(kCountColumn, QHeaderView::ResizeToContents);
    tree->header()->setSectionResizeMode(kBarColumn, QHeaderView::Stretch);
}

void showBookCounts(QTreeWidget *tree, const tevorin::BookCounts &counts)
{
    tree->clear();
    // Taken over both testaments, so that their bars can be compared. If it is 0, every book is
    // skipped below and nothing is divided by it.
    const std::size_t largest = *std::max_element(counts.lines.begin(), counts.lines.end());
    const std::pair<const char *, std::size_t> testaments[] = {{kOldTestamentName, counts.oldTestament},
                                                               {kNewTestamentName, counts.newTestament}};
    int book = 1;
    for (const auto &[name, total] : testaments) {
        QTreeWidgetItem *testament = countRow(QString::fromUtf8(name), total);
        tree->addTopLevelItem(testament);
        QFont bold = testament->font(kNameColumn);
        bold.setBold(true);
        testament->setFont(kNameColumn, bold);
        testament->setFont(kCountColumn, bold);
        // One past the testament's last book. `book` runs on from the first pass to the second, so
        // the New Testament starts where the Old one stopped.
        const int end =
            book < tevorin::kFirstNewTestamentBook ? tevorin::kFirstNewTestamentBook : tevorin::kBookCount + 1;
        for (; book < end; ++book) {
            const auto b = static_cast<std::size_t>(book - 1);
            if (counts.lines[b] == 0)
                continue;
            QTreeWidgetItem *row = countRow(platform::fromUtf8(tevorin::book(book).abbreviation), counts.lines[b]);
            row->setData(kNameColumn, kLineRole, QVariant::fromValue<qulonglong>(counts.firstLine[b]));
            row->setData(kBarColumn, kShareRole, static_cast<double>(counts.lines[b]) / static_cast<double>(largest));
            testament->addChild(row);
            // The first book added has the testament's earliest book with lines, so its line
            // becomes the testament's own.
            if (testament->childCount() == 1)
                testament->setData(kNameColumn, kLineRole, row->data(kNameColumn, kLineRole));
        }
        testament->setExpanded(true);
    }
}

std::optional<std::size_t> bookTreeLine(const QTreeWidgetItem *row)
{
    // A testament without child rows was given no line, which leaves its item data invalid.
    if (!row || !row->data(kNameColumn, kLineRole).isValid())
        return std::nullopt;
    return static_cast<std::size_t>(row->data(kNameColumn, kLineRole).toULongLong());
}

BookCountsWindow::BookCountsWindow(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    platform::applyFontHeights(this);
    platform::setCloseBoxOnly(this);
    setUpBookTree(bookTree);

    platform::Application::bindHandler(bookTree, &QTreeWidget::itemClicked, this, &BookCountsWindow::BookTreeClick);
    platform::Application::bindHandler(bookTree, &QTreeWidget::itemActivated, this, &BookCountsWindow::BookTreeClick);
}

void BookCountsWindow::showCounts(std::shared_ptr<const tevorin::PaneEntry> entry)
{
    m_entry = std::move(entry);
    const std::size_t header = m_entry->size() > 0 ? m_entry->entryStart(0) : 0;
    entryLabel->setText(m_entry->size() > 0 && m_entry->isHeader(header) ? platform::fromUtf8(m_entry->lines()[header])
                                                                         : QString());
    showBookCounts(bookTree, tevorin::countByBook(*m_entry));
}

std::optional<std::size_t> BookCountsWindow::chosenLine() const
{
    return bookTreeLine(bookTree->currentItem());
}

void BookCountsWindow::BookTreeClick()
{
    if (chosenLine())
        emit bookChosen();
}
