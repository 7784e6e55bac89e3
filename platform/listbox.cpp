#include "listbox.h"

#include "utf8.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>

namespace platform {

int ListBoxItems::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant ListBoxItems::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const std::string &item = m_items[static_cast<std::size_t>(index.row())];
    return fromUtf8(item);
}

void ListBoxItems::beginUpdate()
{
    if (m_updateCount++ == 0)
        beginResetModel();
}

void ListBoxItems::endUpdate()
{
    if (m_updateCount > 0 && --m_updateCount == 0)
        endResetModel();
}

void ListBoxItems::clear()
{
    beginUpdate();
    m_items.clear();
    endUpdate();
}

void ListBoxItems::add(std::string_view item)
{
    beginUpdate();
    m_items.emplace_back(item);
    endUpdate();
}

void ListBoxItems::addAll(std::vector<std::string> items)
{
    beginUpdate();
    if (m_items.empty())
        m_items = std::move(items);
    else
        m_items.insert(m_items.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    endUpdate();
}

ListBox::ListBox(QWidget *parent) : QListView(parent), m_items(this)
{
    setModel(&m_items);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // A reset of the items clears the selection without telling anybody; the
    // guard also keeps out whatever the view does while the items change.
    connect(&m_items, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_changingItems = true; });
    connect(&m_items, &QAbstractItemModel::modelReset, this, [this] {
        m_changingItems = false;
        m_lastReportedRow = -1;
        scrollToTop();
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListBox::onSelectionChanged);
}

std::string ListBox::selectedText() const
{
    const int row = itemIndex();
    return row < 0 ? std::string() : m_items.at(static_cast<std::size_t>(row));
}

int ListBox::itemIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBox::beginUpdate()
{
    if (m_updateCount++ == 0)
        setUpdatesEnabled(false);
    m_items.beginUpdate();
}

void ListBox::endUpdate()
{
    if (m_updateCount == 0)
        return;
    m_items.endUpdate();
    if (--m_updateCount == 0) {
        setUpdatesEnabled(true);
        viewport()->update();
    }
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    const int count = static_cast<int>(m_items.count());
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (itemIndex() >= 0 || count == 0 || !plain) {
        QListView::keyPressEvent(event);
        return;
    }
    // With no word selected, the first move selects one to start from: the
    // row under the focus frame (or the first row) for the arrow keys, the
    // first or last row for Home and End. The view itself would step past the
    // framed row, or not move at all, and leave nothing selected.
    const QModelIndex framed = currentIndex();
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        selectRow(framed.isValid() ? framed.row() : 0);
        break;
    case Qt::Key_Home:
        selectRow(0);
        break;
    case Qt::Key_End:
        selectRow(count - 1);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QListView::keyPressEvent(event);
        if (itemIndex() < 0 && currentIndex().isValid())
            selectRow(currentIndex().row());
        break;
    default:
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ListBox::selectRow(int row)
{
    const QModelIndex index = m_items.index(row);
    setCurrentIndex(index);
    scrollTo(index);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    // Once a word is chosen one stays selected: Ctrl with a click or Space
    // would unselect it in the view, never in a list box.
    const QItemSelectionModel::SelectionFlags flags = QListView::selectionCommand(index, event);
    return (flags & QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate : flags;
}

void ListBox::onSelectionChanged()
{
    if (m_changingItems)
        return;
    const int row = itemIndex();
    if (row == m_lastReportedRow)
        return;
    m_lastReportedRow = row;
    emit selectionChange(true);
}

} // namespace platform
