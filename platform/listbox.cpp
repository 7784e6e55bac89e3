#include "listbox.h"

#include <QItemSelectionModel>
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
    return QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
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
