#pragma once

#include "searchindex.h"
#include "versetexts.h"

#include <QAbstractListModel>
#include <QList>
#include <QStyledItemDelegate>

#include <cstddef>
#include <vector>

class QListView;

// The verses a search found, as the Search Verses window lists them: a row
// for each, with its reference and its text. The rows come in batches, the
// first at once and the others as the list is scrolled down to them, so that
// a query that finds most of the Bible costs no more to show than one that
// finds a page of it.
class ResultList : public QAbstractListModel {
    Q_OBJECT
public:
    // A row's reference as the reader writes it ("លោក ២:៤"), and its verse's
    // text; the display text is both, parted by a space, with the name of
    // the verse's text in parentheses between them where the rows are
    // labelled ("លោក ២:៤ (NAME) …").
    static constexpr int kReferenceRole = Qt::UserRole;
    static constexpr int kVerseRole = Qt::UserRole + 1;
    // Its hits: a QList<QPoint> of where each begins and ends in the verse's
    // text as Qt holds it.
    static constexpr int kHitsRole = Qt::UserRole + 2;
    // The name of its text where the rows are labelled; else none.
    static constexpr int kTextNameRole = Qt::UserRole + 3;
    // Rows a batch adds: more than a list shows at once.
    static constexpr std::size_t kBatch = 30;

    using QAbstractListModel::QAbstractListModel;

    // The rows of `results`, whose verses are those of `texts` (each of
    // which must outlive the rows), labelled by their texts' names where
    // `named`: the first batch of them.
    void setResults(tevorin::SearchResults results, std::vector<tevorin::SearchedText> texts, bool named);
    const tevorin::SearchResults &results() const { return m_results; }
    const std::vector<tevorin::SearchedText> &texts() const { return m_texts; }
    bool named() const { return m_named; }
    // Adds the rows up to `row` of the results.
    void fetchUpTo(std::size_t row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    std::vector<tevorin::SearchedText> m_texts;
    bool m_named = false;
    tevorin::SearchResults m_results;
    std::size_t m_rows = 0;
};

// Draws a row of the results in the list's font: the reference in bold, then
// the verse's text with its hits marked as the Verse window marks them, the
// whole wrapped to the list's width.
class ResultDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ResultDelegate(QListView *list);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QListView *m_list;
};
