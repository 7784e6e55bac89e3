/*
 * Runs the search as the reader types and ties the results to the list, the book counts and the
 * clipboard. A change of query or scope goes through search(), which searches the shown text alone
 * or with the other kept texts and replaces the rows of m_results; the summary and book counts
 * come from the same results. The first search of every kept text starts the indexing of the
 * others, and KeptTextsIndexed() searches again when it is done. Choosing a result stores its
 * verse, hits and text name before verseChosen() is emitted, so that a receiver can read them.
 */
#include "searchwindow.h"

#include "application.h"
#include "bookcountswindow.h"
#include "controlfont.h"
#include "kepttextsindexing.h"
#include "placement.h"
#include "resultlist.h"
#include "shortcuts.h"
#include "utf8.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QItemSelectionModel>

#include <algorithm>
#include <utility>

namespace {

// The query box's hint: English, CR LF, then Khmer with a zero-width space
// between words.
constexpr char kQueryHint[] = "Words find the verses that hold them all, \"words in quotes\" a phrase, "
                              "a word and * every word that begins with it\r\n"
                              "ស្វែង\u200Bរក\u200Bក្នុង\u200Bខ\u200Bគម្ពីរ";
constexpr char kWholeBible[] = "Whole Bible | គម្ពីរ\u200Bទាំង\u200Bមូល";
constexpr char kEveryKeptText[] = "Every Kept Text | អត្ថបទ\u200Bទាំង\u200Bអស់";
constexpr char kNothingFound[] = "No verse found | រក\u200Bមិន\u200Bឃើញ";
constexpr char kIndexingKeptTexts[] = "Indexing the other kept texts for the search… | "
                                      "កំពុង\u200Bរៀបចំ\u200Bអត្ថបទ\u200Bខ\u200Bគម្ពីរ\u200Bសម្រាប់\u200Bការ\u200Bស្វែង\u200Bរក";
constexpr char kCopyWithReferences[] = "Copy with References";
const QKeySequence kCopyWithReferencesKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

QString khmerCount(std::size_t n)
{
    return platform::fromUtf8(tevorin::khmerNumber(static_cast<unsigned>(n)));
}

} // namespace

SearchWindow::SearchWindow(const tevorin::VerseTexts &verses, const tevorin::SearchIndex &index, QWidget *pane,
                           QWidget *parent, KeptTextsIndexing *keptTexts)
    : QDialog(parent), m_verses(verses), m_index(index), m_pane(pane), m_keptTexts(keptTexts),
      m_results(new ResultList(this))
{
    setupUi(this);
    platform::applyFontHeights(this);
    platform::setCloseBoxOnly(this);
    queryBox->setToolTip(QString::fromUtf8(kQueryHint));
    // A screen reader says the hint as the control's description.
    queryBox->setAccessibleDescription(queryBox->toolTip());
    resultList->setModel(m_results);
    resultList->setItemDelegate(new ResultDelegate(resultList));
    resultList->setFont(pane->font());
    pane->installEventFilter(this);
    setUpBookTree(bookTree);
    // Five eighths for the results and three for the counts: a width of 800 gives 500 and 300.
    resultSplitter->setSizes({width() * 5 / 8, width() * 3 / 8});

    // The scopes: the whole Bible, each Testament, every kept text where
    // the reader keeps others, then each book the text has.
    m_scopes = {{QString::fromUtf8(kWholeBible), tevorin::wholeBible()},
                {QString::fromUtf8(kOldTestamentName), tevorin::oldTestament()},
                {QString::fromUtf8(kNewTestamentName), tevorin::newTestament()}};
    if (m_keptTexts) {
        // As a child of the window it is deleted with it, and its destructor waits for workers
        // still reading the verse texts.
        m_keptTexts->setParent(this);
        if (m_keptTexts->offered())
            m_scopes.push_back({QString::fromUtf8(kEveryKeptText), tevorin::wholeBible(), true});
        platform::Application::bindHandler(m_keptTexts, &KeptTextsIndexing::indexed, this,
                                           &SearchWindow::KeptTextsIndexed);
    }
    // 3, or 4 when every kept text is offered.
    const std::size_t firstBook = m_scopes.size();
    for (int b = 1; b <= tevorin::kBookCount; ++b) {
        if (m_index.hasBook(b))
            m_scopes.push_back({platform::fromUtf8(tevorin::book(b).abbreviation), tevorin::oneBook(b)});
    }
    // The separator takes a place in the box but none in m_scopes, so each entry carries its
    // scope's number. With three scopes before the books, the first book is entry 4 of the box but
    // scope 3.
    for (std::size_t i = 0; i < m_scopes.size(); ++i) {
        if (i == firstBook)
            scopeBox->insertSeparator(scopeBox->count());
        scopeBox->addItem(m_scopes[i].name, QVariant::fromValue<qulonglong>(i));
    }

    auto *copy = new QAction(QString::fromUtf8(kCopyWithReferences), resultList);
    copy->setShortcut(kCopyWithReferencesKeys);
    copy->setShortcutVisibleInContextMenu(true);
    resultList->addAction(copy);
    platform::Application::bindHandler(copy, &QAction::triggered, this, &SearchWindow::CopyWithReferences);

    platform::Application::bindHandler(queryBox, &QLineEdit::textChanged, this, &SearchWindow::QueryBoxChange);
    platform::Application::bindHandler(queryBox, &QLineEdit::returnPressed, this, &SearchWindow::QueryBoxEnter);
    // Bound after the box is filled: its first entry changes the current index, which would
    // otherwise start a search.
    platform::Application::bindHandler(scopeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                                       &SearchWindow::ScopeBoxChange);
    platform::Application::bindHandler(resultList, &QListView::activated, this, &SearchWindow::ResultListActivate);
    platform::Application::bindHandler(bookTree, &QTreeWidget::itemClicked, this, &SearchWindow::BookTreeClick);
    // A click may also activate; the second call then finds the rows fetched and goes to the same
    // one again.
    platform::Application::bindHandler(bookTree, &QTreeWidget::itemActivated, this, &SearchWindow::BookTreeClick);
    platform::bindKeys<SearchWindow>(queryBox, Qt::WidgetShortcut, this,
                                     {{{Qt::Key_Down}, &SearchWindow::QueryBoxArrowDown}});
    platform::bindKeys<SearchWindow>(this, Qt::WindowShortcut, this,
                                     {{{Qt::CTRL | Qt::Key_F, Qt::CTRL | Qt::Key_L}, &SearchWindow::FocusQueryBox}});
}

bool SearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The pane still gets the event; its new font is only copied here.
    if (watched == m_pane && event->type() == QEvent::FontChange)
        resultList->setFont(m_pane->font());
    return QDialog::eventFilter(watched, event);
}

const tevorin::SearchResults &SearchWindow::results() const
{
    return m_results->results();
}

void SearchWindow::QueryBoxChange()
{
    search();
}

void SearchWindow::ScopeBoxChange()
{
    search();
}

void SearchWindow::search()
{
    const QByteArray typed = queryBox->text().toUtf8();
    const tevorin::Query query =
        tevorin::parseQuery(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
    const auto chosen = static_cast<std::size_t>(scopeBox->currentData().toULongLong());
    // An entry without data reads as 0, the whole Bible. m_scopes holds at least three scopes, so
    // the subtraction cannot wrap.
    const Scope &scope = m_scopes[std::min(chosen, m_scopes.size() - 1)];
    const tevorin::SearchedText shown{m_keptTexts ? m_keptTexts->shownName() : std::string(), &m_verses, &m_index};
    bool indexing = false;
    if (scope.everyText) {
        // Does nothing after the first time. It must come before indexing(), which is also false
        // before the start, when texts() gives none.
        m_keptTexts->start();
        indexing = m_keptTexts->indexing();
        // The shown text comes first, as number 0; choose() tells it from the others by that.
        std::vector<tevorin::SearchedText> texts{shown};
        for (tevorin::SearchedText &other : m_keptTexts->texts())
            texts.push_back(std::move(other));
        // Meanwhile the window answers, and says why it shows nothing yet.
        tevorin::SearchResults found =
            indexing ? tevorin::SearchResults() : tevorin::searchTexts(texts, query, scope.books);
        // The results name their texts by position in this vector, so both are handed over
        // together.
        m_results->setResults(std::move(found), std::move(texts), true);
    } else {
        m_results->setResults(m_index.search(query, scope.books), {shown}, false);
    }
    // The first result is the current one, for Enter in the query box, but
    // not selected: Copy with References then copies them all.
    if (m_results->rowCount() > 0)
        resultList->selectionModel()->setCurrentIndex(m_results->index(0), QItemSelectionModel::NoUpdate);
    resultList->scrollToTop();

    const tevorin::SearchResults &found = m_results->results();
    // Checked before the rest: the results are empty while indexing goes on, and would read as no
    // verse found.
    if (indexing) {
        summaryLabel->setText(QString::fromUtf8(kIndexingKeptTexts));
        bookTree->clear();
        return;
    }
    // An empty query clears the summary, where a query without a match says so.
    if (query.empty()) {
        summaryLabel->clear();
        bookTree->clear();
        return;
    }
    if (found.verses.empty())
        summaryLabel->setText(QString::fromUtf8(kNothingFound));
    else
        summaryLabel->setText(
            tr("Verses: %1, hits: %2").arg(khmerCount(found.verses.size()), khmerCount(found.hitCount())));
    // Counted from all the results, not from the rows fetched: 95 verses are counted though the
    // list holds 30.
    showBookCounts(bookTree, tevorin::countByBook(found));
}

void SearchWindow::choose(std::size_t row)
{
    const tevorin::SearchResults &found = m_results->results();
    if (row >= found.verses.size())
        return;
    // Verse, hits and name are copied, because the next search replaces the results they come
    // from.
    m_chosenVerse = tevorin::resultReference(found, row);
    const auto [first, last] = found.hitsOf(row);
    m_chosenHits.assign(first, last);
    const std::uint16_t text = found.verses[row].text;
    m_chosenText = text == 0 ? std::string() : m_results->texts()[text].name;
    emit verseChosen();
}

void SearchWindow::ResultListActivate()
{
    if (resultList->currentIndex().isValid())
        choose(static_cast<std::size_t>(resultList->currentIndex().row()));
}

void SearchWindow::QueryBoxEnter()
{
    if (m_results->rowCount() == 0)
        return;
    const QModelIndex current = resultList->currentIndex();
    choose(current.isValid() ? static_cast<std::size_t>(current.row()) : 0);
}

void SearchWindow::QueryBoxArrowDown()
{
    resultList->setFocus(Qt::OtherFocusReason);
}

void SearchWindow::FocusQueryBox()
{
    queryBox->setFocus(Qt::ShortcutFocusReason);
    queryBox->selectAll();
}

void SearchWindow::CopyWithReferences()
{
    const tevorin::SearchResults &found = m_results->results();
    std::vector<std::size_t> rows;
    for (const QModelIndex &index : resultList->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    // The selection need not come in row order; sorted, rows 7 and 2 are copied as 2 and 7.
    std::sort(rows.begin(), rows.end());
    if (rows.empty()) {
        // All the results, also those not yet fetched into the list: 95 found with 30 rows fetched
        // copies 95.
        for (std::size_t row = 0; row < found.verses.size(); ++row)
            rows.push_back(row);
    }
    // Nothing found leaves the clipboard as it was.
    if (rows.empty())
        return;
    QApplication::clipboard()->setText(
        platform::fromUtf8(tevorin::versesWithReferences(found, rows, m_results->texts(), m_results->named())));
}

void SearchWindow::KeptTextsIndexed()
{
    const auto chosen = static_cast<std::size_t>(scopeBox->currentData().toULongLong());
    // With another scope chosen its results stay; choosing every kept text later finds the indexes
    // ready.
    if (chosen < m_scopes.size() && m_scopes[chosen].everyText)
        search();
}

void SearchWindow::BookTreeClick()
{
    const std::optional<std::size_t> row = bookTreeLine(bookTree->currentItem());
    if (!row)
        return;
    // Fetched first, since index() gives an invalid index for a row the model does not have yet:
    // for row 45 with 30 rows, the model grows to 46.
    m_results->fetchUpTo(*row);
    const QModelIndex index = m_results->index(static_cast<int>(*row));
    resultList->setCurrentIndex(index);
    resultList->scrollTo(index, QAbstractItemView::PositionAtTop);
}
