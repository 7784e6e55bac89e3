#pragma once

#include <QAbstractListModel>
#include <QListView>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The items of a list box: byte strings (UTF-8), shown decoded. The list box
// keeps its own copies, so what it reports as selected is byte for byte what
// was added, whatever the bytes are.
class ListBoxItems : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    std::size_t count() const { return m_items.size(); }
    const std::string &at(std::size_t i) const { return m_items[i]; }

    // Changes made between the outermost beginUpdate() and endUpdate() reach
    // the view as one reset.
    void beginUpdate();
    void endUpdate();
    void clear();
    void add(std::string_view item);
    template <typename Range>
    void addStrings(const Range &items)
    {
        std::vector<std::string> copies;
        for (std::string_view item : items)
            copies.emplace_back(item);
        addAll(std::move(copies));
    }

private:
    void addAll(std::vector<std::string> items);

    std::vector<std::string> m_items;
    int m_updateCount = 0;
};

// A list box with one selectable row, rows in the order they were added. It
// reports a change of the selected row as selectionChange(), but only when the
// user made it: emptying or refilling the items never reports one.
class ListBox : public QListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

    ListBoxItems &items() { return m_items; }
    const ListBoxItems &items() const { return m_items; }

    // The bytes of the selected item, or empty when none is selected.
    std::string selectedText() const;
    int itemIndex() const;
    // Selects `row` and scrolls it into view, as the keyboard does: a
    // selection change.
    void selectRow(int row);

    // Redrawing is off from the outermost beginUpdate() to its endUpdate(),
    // which repaints the list once.
    void beginUpdate();
    void endUpdate();

signals:
    void selectionChange(bool user);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    void onSelectionChanged();

    ListBoxItems m_items;
    int m_updateCount = 0;
    bool m_changingItems = false;
    int m_lastReportedRow = -1;
};

// Keeps a list box's redrawing off for its lifetime; the list repaints once
// when the outermost update ends, also when a refill fails halfway.
class ListBoxUpdate {
public:
    explicit ListBoxUpdate(ListBox &listBox) : m_listBox(listBox) { m_listBox.beginUpdate(); }
    ~ListBoxUpdate() { m_listBox.endUpdate(); }
    ListBoxUpdate(const ListBoxUpdate &) = delete;
    ListBoxUpdate &operator=(const ListBoxUpdate &) = delete;

private:
    ListBox &m_listBox;
};

} // namespace platform
