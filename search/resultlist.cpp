/*
 * Holds a search's results as a list model and draws each row itself. setResults replaces
 * everything and shows a first batch; fetchMore and fetchUpTo only raise m_rows, the number of
 * results the view knows of. data() takes a row's verse from its text and answers by role, and the
 * delegate builds each row from those roles. sizeHint and paint share layOut, so that the height
 * asked for a row fits the text drawn in it.
 */
#include "resultlist.h"

#include "paneentry.h"
#include "textmarks.h"
#include "utf8.h"

#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QPoint>
#include <QTextLayout>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// Room around a row's text.
constexpr int kMargin = 4;

// What comes before a row's verse: its reference, and its text's name in
// parentheses where the rows are labelled.
QString referenceAndName(const QString &reference, const QString &name)
{
    return name.isEmpty() ? reference : reference + QStringLiteral(" (") + name + QLatin1Char(')');
}

// The row's text laid out in lines of `width`: its reference (and name), a
// space and its verse, with the formats of the reference and of the hits.
// Returns its height.
qreal layOut(QTextLayout &layout, const QModelIndex &index, const QFont &font, qreal width, bool marks)
{
    const QString reference = index.data(ResultList::kReferenceRole).toString();
    const QString before = referenceAndName(reference, index.data(ResultList::kTextNameRole).toString());
    layout.setText(before + QLatin1Char(' ') + index.data(ResultList::kVerseRole).toString());
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    QList<QTextLayout::FormatRange> formats;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    formats.append({0, static_cast<int>(reference.size()), bold});
    if (marks) {
        // Hits count from the verse's first character, formats from the row's. With 7 characters
        // before the space the verse starts at 8, so a hit from 3 to 6 becomes a range at 11 of
        // length 3.
        const int verseStart = static_cast<int>(before.size()) + 1;
        for (const QPoint &hit : index.data(ResultList::kHitsRole).value<QList<QPoint>>())
            formats.append({verseStart + hit.x(), hit.y() - hit.x(), platform::markFormat()});
    }
    // Set before the lines are made, since bold characters can be wider and so move the breaks.
    layout.setFormats(formats);

    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

void ResultList::setResults(tevorin::SearchResults results, std::vector<tevorin::SearchedText> texts, bool named)
{
    beginResetModel();
    m_results = std::move(results);
    m_texts = std::move(texts);
    m_named = named;
    // The view hears of the first batch alone: 95 results give 30 rows, 12 give 12.
    m_rows = std::min(kBatch, m_results.verses.size());
    endResetModel();
}

void ResultList::fetchUpTo(std::size_t row)
{
    // A row past the end is cut to the last result, and rows once added stay. With 30 rows, asking
    // for row 45 makes 46 and inserts 30 to 45.
    const std::size_t rows = std::min(row + 1, m_results.verses.size());
    if (rows <= m_rows)
        return;
    beginInsertRows(QModelIndex(), static_cast<int>(m_rows), static_cast<int>(rows - 1));
    m_rows = rows;
    endInsertRows();
}

int ResultList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows);
}

QVariant ResultList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= m_rows)
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const tevorin::SearchedText &of = m_texts[m_results.verses[row].text];
    const std::string_view text = of.verses->text(m_results.verses[row].line);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return referenceAndName(data(index, kReferenceRole).toString(), data(index, kTextNameRole).toString())
               + QLatin1Char(' ') + platform::fromUtf8(text);
    case kReferenceRole:
        return platform::fromUtf8(tevorin::referenceText(tevorin::resultReference(m_results, row)));
    case kTextNameRole:
        // An empty name is what leaves the parentheses out of the display text and the drawn row.
        return m_named ? platform::fromUtf8(of.name) : QString();
    case kVerseRole:
        return platform::fromUtf8(text);
    case kHitsRole: {
        QList<QPoint> hits;
        // Hits are byte offsets into UTF-8, where a Khmer letter takes three bytes but one QChar:
        // bytes 3 to 9 become positions 1 to 3.
        for (auto [hit, last] = m_results.hitsOf(row); hit != last; ++hit)
            hits.append(QPoint(platform::positionAfter(text, hit->begin), platform::positionAfter(text, hit->end)));
        return QVariant::fromValue(hits);
    }
    default:
        return {};
    }
}

bool ResultList::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_rows < m_results.verses.size();
}

void ResultList::fetchMore(const QModelIndex &parent)
{
    // fetchUpTo takes a row, not a count: from 30 rows this asks for row 59, which makes 60.
    if (canFetchMore(parent))
        fetchUpTo(m_rows + kBatch - 1);
}

ResultDelegate::ResultDelegate(QListView *list) : QStyledItemDelegate(list), m_list(list) {}

void ResultDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The background, selection and focus frame as the style draws them; the
    // text drawn below.
    item.text.clear();
    QStyle *style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    QTextLayout layout;
    layOut(layout, index, option.font, option.rect.width() - 2 * kMargin, true);
    painter->save();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    layout.draw(painter, QPointF(option.rect.left() + kMargin, option.rect.top() + kMargin));
    painter->restore();
}

QSize ResultDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Wrapped to the viewport here, but to the item's rectangle in paint: the two widths must
    // agree for the height to fit.
    const int width = m_list->viewport()->width();
    QTextLayout layout;
    const qreal height = layOut(layout, index, option.font, width - 2 * kMargin, false);
    // Rounded up so that the last line has its full height: 40.2 becomes 41, and with both margins
    // 49.
    return {width, static_cast<int>(height + 0.999) + 2 * kMargin};
}
