/*
 * Shows a chapter with one verse in view, and moves by the occurrences of an entry, by chapter, by
 * typed reference or through a history. Each move goes through showMarked, except where
 * showTranslationVerse meets a chapter that the text lacks. showMarked sets m_place, refills the
 * chapter if it changed, updates choosers and buttons, and redraws the other translations below.
 * m_entry and m_line hold the occurrence that stepping starts from. m_othersMarked must be set or
 * cleared before showMarked runs, since that draws it.
 */
#include "versewindow.h"

#include "booknames.h"
#include "application.h"
#include "controlfont.h"
#include "placement.h"
#include "shortcuts.h"
#include "textmarks.h"
#include "utf8.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QToolButton>

#include <string>
#include <string_view>
#include <utility>

namespace {

// The commands that the window adds to its texts' context menus.
constexpr char kCopyVerse[] = "Copy Verse";
constexpr char kOtherTranslations[] = "Other Translations";

// The reading keys.
const QKeySequence kGoToKeys(Qt::CTRL | Qt::Key_G);
const QKeySequence kPreviousChapterKeys(Qt::CTRL | Qt::Key_PageUp);
const QKeySequence kNextChapterKeys(Qt::CTRL | Qt::Key_PageDown);

constexpr char kGoToHint[] = "Go to (Ctrl+G): យ៉ូហាន ៣:១៦, John 3:16, JHN 3:16";
constexpr char kNoSuchReference[] = "No book goes by that name, or it has no such chapter or verse. "
                                    "Type a book, a chapter and a verse: យ៉ូហាន ៣:១៦, John 3:16, JHN 3:16";
constexpr char kNotInThisText[] = "This text does not hold that chapter.";

} // namespace

VerseWindow::VerseWindow(const tevorin::VerseTexts &verses, QWidget *pane, QWidget *parent)
    : QDialog(parent), m_verses(verses), m_pane(pane), m_others(nullptr)
{
    setupUi(this);
    // Its control exists only after setupUi, so the member starts with a null view and gets the
    // real one here.
    m_others = OtherTranslations(translationsText);
    platform::applyFontHeights(this);
    platform::setCloseBoxOnly(this);
    verseText->setFont(pane->font());
    translationsText->setFont(pane->font());
    // The filter passes on later font changes of the pane, as the two lines above copy only its
    // present font.
    pane->installEventFilter(this);
    // The chapter keeps the larger part.
    textSplitter->setStretchFactor(0, 2);
    textSplitter->setStretchFactor(1, 1);
    for (platform::Memo *text : {verseText, translationsText}) {
        text->installEventFilter(this);
        connect(text, &platform::Memo::contextMenuOpening, this, [this](QMenu *menu, int) { addTextCommands(menu); });
    }

    referenceBox->setPlaceholderText(QString::fromUtf8(kGoToHint));
    tellReference({});
    const auto hint = [](QKeySequence keys, const char *what) {
        return QString::fromUtf8(what) + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText)
               + QLatin1Char(')');
    };
    backButton->setToolTip(hint(QKeySequence(QKeySequence::Back), "Back to the place read before"));
    forwardButton->setToolTip(hint(QKeySequence(QKeySequence::Forward), "Forward to the place read after"));
    previousChapterButton->setToolTip(hint(kPreviousChapterKeys, "The chapter before"));
    nextChapterButton->setToolTip(hint(kNextChapterKeys, "The chapter after"));
    fillBookChooser();
    bookChooser->installEventFilter(this);
    chapterChooser->installEventFilter(this);
    platform::Application::bindHandler(backButton, &QToolButton::clicked, this, &VerseWindow::BackClick);
    platform::Application::bindHandler(forwardButton, &QToolButton::clicked, this, &VerseWindow::ForwardClick);
    platform::Application::bindHandler(previousChapterButton, &QToolButton::clicked, this,
                                       &VerseWindow::PreviousTextChapter);
    platform::Application::bindHandler(nextChapterButton, &QToolButton::clicked, this, &VerseWindow::NextTextChapter);
    // activated comes from the user's choice alone, so setting the index from code does not start
    // a move.
    platform::Application::bindHandler(bookChooser, &QComboBox::activated, this, &VerseWindow::BookChosen);
    platform::Application::bindHandler(chapterChooser, &QComboBox::activated, this, &VerseWindow::ChapterChosen);
    platform::Application::bindHandler(referenceBox, &QLineEdit::returnPressed, this, &VerseWindow::ReferenceBoxReturn);
    // The first edit after a failed reference takes the complaint away. textEdited is not emitted
    // when code sets the text.
    connect(referenceBox, &QLineEdit::textEdited, this, [this] { tellReference({}); });
    platform::bindKeys<VerseWindow>(this, Qt::WindowShortcut, this,
                                    {{{kGoToKeys}, &VerseWindow::FocusReferenceBox},
                                     {{kPreviousChapterKeys}, &VerseWindow::PreviousTextChapter},
                                     {{kNextChapterKeys}, &VerseWindow::NextTextChapter},
                                     {QKeySequence::keyBindings(QKeySequence::Back), &VerseWindow::BackClick},
                                     {QKeySequence::keyBindings(QKeySequence::Forward), &VerseWindow::ForwardClick}});

    platform::Application::bindHandler(previousButton, &QPushButton::clicked, this, &VerseWindow::PreviousClick);
    platform::Application::bindHandler(nextButton, &QPushButton::clicked, this, &VerseWindow::NextClick);
    // The plain arrow and page keys step through the entry's occurrences, whereas Ctrl with the
    // page keys, bound above, pages through the text itself, entry or none.
    platform::bindKeys<VerseWindow>(
        this, Qt::WindowShortcut, this,
        {{QKeySequence::keyBindings(QKeySequence::MoveToPreviousLine), &VerseWindow::PreviousClick},
         {QKeySequence::keyBindings(QKeySequence::MoveToNextLine), &VerseWindow::NextClick},
         {QKeySequence::keyBindings(QKeySequence::MoveToPreviousPage), &VerseWindow::PreviousChapter},
         {QKeySequence::keyBindings(QKeySequence::MoveToNextPage), &VerseWindow::NextChapter},
         {QKeySequence::keyBindings(QKeySequence::Copy), &VerseWindow::CopyVerse}});
}

bool VerseWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pane && event->type() == QEvent::FontChange) {
        verseText->setFont(m_pane->font());
        translationsText->setFont(m_pane->font());
    }
    // The choosers take the arrow and page keys, which elsewhere step
    // through the entry.
    if ((watched == bookChooser || watched == chapterChooser) && event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        for (const QKeySequence::StandardKey k : {QKeySequence::MoveToPreviousLine, QKeySequence::MoveToNextLine,
                                                  QKeySequence::MoveToPreviousPage, QKeySequence::MoveToNextPage}) {
            if (key->matches(k)) {
                // Accepting the override makes Qt deliver the key to the chooser as an ordinary
                // key press and not fire the window's shortcut.
                event->accept();
                return true;
            }
        }
    }
    // A text with the focus and a selection takes Ctrl+C for its own Copy;
    // otherwise the window's shortcut copies the verse.
    if ((watched == verseText || watched == translationsText) && event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)
        && static_cast<platform::Memo *>(watched)->textCursor().hasSelection()) {
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The entry must not be null. It is kept, so that stepBy can go on from this line.
void VerseWindow::showOccurrence(std::shared_ptr<const tevorin::PaneEntry> entry, std::size_t line)
{
    m_othersMarked.reset();
    m_entry = std::move(entry);
    m_line = line;
    const std::optional<tevorin::VerseReference> at = m_entry->reference(line);
    // A line without a reference leaves chapter, label and buttons as they are.
    if (!at)
        return;
    std::vector<tevorin::ByteRange> marks;
    // The mark is looked for in this text's own wording of the verse, and its bytes count from the
    // start of the verse, as showMarked expects. Without the verse there is nothing to mark.
    if (const std::optional<std::size_t> verseLine = m_verses.find(*at)) {
        if (const auto mark = tevorin::markedOccurrence(*m_entry, line, m_verses.text(*verseLine)))
            marks.push_back(*mark);
    }
    showMarked(*at, marks);

    const auto count = static_cast<unsigned>(m_entry->occurrenceLines().size());
    // The index counts from 0, so the third of seven occurrences reads 3 / 7, in Khmer digits.
    occurrenceLabel->setText(
        platform::fromUtf8(tevorin::khmerNumber(static_cast<unsigned>(m_entry->occurrenceIndex(line)) + 1) + " / "
                           + tevorin::khmerNumber(count)));
    // Each button is enabled only where its step would find a line.
    previousButton->setEnabled(m_entry->step(line, -1).has_value());
    nextButton->setEnabled(m_entry->step(line, 1).has_value());
    // showMarked returns early for a chapter that the text lacks, so the lower pane is redrawn
    // here as well, without the marks cleared above.
    showOtherTranslations();
}

void VerseWindow::setOtherTranslations(std::vector<tevorin::Translation> translations)
{
    m_others.setTranslations(std::move(translations));
    showOtherTranslations();
}

void VerseWindow::clearOtherTranslations()
{
    // A fresh object also takes given() back to false, so the menu command is enabled again until
    // a new list arrives.
    m_others = OtherTranslations(translationsText);
    showOtherTranslations();
}

void VerseWindow::setShowsOtherTranslations(bool shows)
{
    m_showsOthers = shows;
    showOtherTranslations();
}

// Called after each change to the place, the list or the setting. The control is filled only when
// it is to be seen, so a hidden one may hold an older verse until it is turned on and filled
// again.
void VerseWindow::showOtherTranslations()
{
    const bool shown = m_showsOthers && !m_others.empty() && m_place;
    if (shown)
        m_others.show(*m_place, m_othersMarked ? &*m_othersMarked : nullptr);
    translationsText->setVisible(shown);
}

void VerseWindow::addTextCommands(QMenu *menu)
{
    menu->addSeparator();
    QAction *copy = menu->addAction(QString::fromUtf8(kCopyVerse));
    // The window's shortcut, and the texts' own where nothing is selected.
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutVisibleInContextMenu(true);
    copy->setEnabled(m_place.has_value());
    platform::Application::bindHandler(copy, &QAction::triggered, this, &VerseWindow::CopyVerse);
    QAction *others = menu->addAction(QString::fromUtf8(kOtherTranslations));
    others->setCheckable(true);
    others->setChecked(m_showsOthers);
    // Where there is none to show, there is nothing to turn on.
    others->setEnabled(!m_others.given() || !m_others.empty());
    // Connected after setChecked, so that giving the command its present state does not count as
    // the user's toggle.
    connect(others, &QAction::toggled, this, [this](bool on) {
        platform::Application::guarded([this, on] {
            setShowsOtherTranslations(on);
            emit otherTranslationsToggled(on);
        });
    });
}

QString VerseWindow::copiedVerseText() const
{
    const std::optional<tevorin::VerseReference> at = m_place;
    if (!at)
        return {};
    // The list below is built from a view of these bytes, so the array is a local that lasts until
    // the text to copy is made.
    const QByteArray name = m_textName.toUtf8();
    std::vector<tevorin::NamedVerse> verses;
    const auto text = tevorin::verseText(m_verses, *at);
    if (text)
        verses.push_back({std::string_view(name.constData(), static_cast<std::size_t>(name.size())), *text});
    // Other translations are copied only while they are switched on, and only those that have the
    // verse.
    if (m_showsOthers) {
        for (const tevorin::NamedVerse &other : m_others.versesAt(*at))
            verses.push_back(other);
    }
    // Another translation's verse alone says whose it is.
    return platform::fromUtf8(tevorin::copiedVerse(*at, verses, bookTitle(at->book), !text));
}

void VerseWindow::CopyVerse()
{
    const QString copied = copiedVerseText();
    // With no place or no text the clipboard keeps what it held.
    if (!copied.isEmpty())
        QApplication::clipboard()->setText(copied);
}

void VerseWindow::showVerse(const tevorin::VerseReference &at, const std::vector<tevorin::ByteRange> &marks)
{
    m_othersMarked.reset();
    // From here the step keys do nothing until showOccurrence brings an entry again.
    leaveEntry();
    showMarked(at, marks);
}

void VerseWindow::showTranslationVerse(const std::string &translation, const tevorin::VerseReference &at,
                                       const std::vector<tevorin::ByteRange> &marks)
{
    // Set before showMarked, which draws the other translations on its way out.
    m_othersMarked = OtherTranslations::Marked{translation, at, marks};
    leaveEntry();
    if (!m_verses.chapter(at.book, at.chapter).empty()) {
        // No marks go to the chapter above: the ranges count bytes of the other translation's
        // wording and would fall on the wrong words here.
        showMarked(at, {});
        return;
    }
    // The text shown lacks the chapter: the verse is read in the other
    // translations alone, and is no place to go back to.
    m_place = at;
    setTitleFor(at);
    // Forgets the chapter, so that the next showMarked fills the text again even for the chapter
    // shown before. Book 0 matches no book.
    m_chapter = {};
    m_chapterBook = 0;
    m_chapterNumber = 0;
    verseText->replaceText(QString::fromUtf8(kNotInThisText));
    verseText->setExtraSelections({});
    {
        // Signals are blocked while the choosers are set. A book that is not in the chooser gives
        // index -1, which shows none.
        const QSignalBlocker quietBooks(bookChooser);
        bookChooser->setCurrentIndex(bookChooser->findData(at.book));
        const QSignalBlocker quietChapters(chapterChooser);
        chapterChooser->clear();
    }
    // The place is set although the chapter is missing, so the reader can still page from it to
    // the nearest chapter that the text has.
    previousChapterButton->setEnabled(tevorin::adjacentChapter(m_verses, at.book, at.chapter, -1).has_value());
    nextChapterButton->setEnabled(tevorin::adjacentChapter(m_verses, at.book, at.chapter, 1).has_value());
    showOtherTranslations();
}

void VerseWindow::leaveEntry()
{
    // Without an entry stepBy returns at once, so the shortcuts are idle along with the buttons.
    m_entry.reset();
    m_line = 0;
    occurrenceLabel->clear();
    previousButton->setEnabled(false);
    nextButton->setEnabled(false);
}

void VerseWindow::setTitleFor(const tevorin::VerseReference &at)
{
    const std::string title = bookTitle(at.book);
    std::string caption = tevorin::referenceText(at);
    // A title equal to the abbreviation would only repeat what the reference already says.
    if (title != tevorin::book(at.book).abbreviation)
        caption += " \u2014 " + title;
    setWindowTitle(platform::fromUtf8(caption));
}

// The marks are byte ranges within the verse's own text. remembered is false where the move must
// not enter the history: going back or forward, and redrawing the same place.
void VerseWindow::showMarked(const tevorin::VerseReference &at, const std::vector<tevorin::ByteRange> &marks,
                             bool remembered)
{
    // Returns before anything changes, so a chapter that the text lacks alters neither the place
    // nor the history.
    if (m_verses.chapter(at.book, at.chapter).empty())
        return;
    m_place = at;
    if (remembered)
        m_history.visit(at);
    // Asked after the visit, which may have changed what lies behind and ahead.
    backButton->setEnabled(m_history.canGoBack());
    forwardButton->setEnabled(m_history.canGoForward());
    setTitleFor(at);
    // Within one chapter the document stays and only caret and marks move. On a change the order
    // counts: the text goes in before its numbers are formatted, and the chapter list is filled
    // before a chapter is chosen in it below.
    if (at.book != m_chapterBook || at.chapter != m_chapterNumber) {
        m_chapter = tevorin::chapterText(m_verses, at.book, at.chapter);
        m_chapterBook = at.book;
        m_chapterNumber = at.chapter;
        verseText->replaceText(platform::fromUtf8(m_chapter.text));
        setVerseNumbersApart();
        const QSignalBlocker quietBooks(bookChooser);
        bookChooser->setCurrentIndex(bookChooser->findData(at.book));
        fillChapterChooser(at.book);
    }
    {
        const QSignalBlocker quietChapters(chapterChooser);
        chapterChooser->setCurrentIndex(chapterChooser->findData(at.chapter));
    }
    previousChapterButton->setEnabled(tevorin::adjacentChapter(m_verses, at.book, at.chapter, -1).has_value());
    nextChapterButton->setEnabled(tevorin::adjacentChapter(m_verses, at.book, at.chapter, 1).has_value());

    QList<QTextEdit::ExtraSelection> selections;
    const std::optional<std::size_t> verseLine = m_verses.find(at);
    for (const tevorin::ChapterText::Paragraph &paragraph : m_chapter.paragraphs) {
        // A paragraph is matched by the verse's line in the text. If the verse is not found no
        // paragraph matches, and the empty list at the end clears the old marks.
        if (!verseLine || paragraph.line != *verseLine)
            continue;
        QTextCursor caret(verseText->document());
        caret.setPosition(platform::positionAfter(m_chapter.text, paragraph.textStart));
        for (const tevorin::ByteRange &mark : marks) {
            QTextCursor marked(verseText->document());
            // The range is moved from the verse to the chapter and then turned from bytes into a
            // document position: with the verse's text at byte 40, a mark from 6 to 12 covers
            // bytes 46 to 52.
            marked.setPosition(platform::positionAfter(m_chapter.text, paragraph.textStart + mark.begin));
            marked.setPosition(platform::positionAfter(m_chapter.text, paragraph.textStart + mark.end),
                               QTextCursor::KeepAnchor);
            selections.append({marked, platform::markFormat()});
            if (selections.size() == 1)
                caret = marked;
        }
        // The verse in view, the caret at its first mark.
        QTextCursor shown = caret;
        // Only the start is taken, so the caret carries no selection. With one, Ctrl+C would copy
        // the marked words and not the verse, as eventFilter decides.
        shown.setPosition(caret.selectionStart());
        verseText->setTextCursor(shown);
        verseText->centerCursor();
    }
    verseText->setExtraSelections(selections);
    showOtherTranslations();
}

// Goes through paragraphs and document blocks in step, one block a paragraph, so it must run right
// after m_chapter and the document were filled from the same text.
void VerseWindow::setVerseNumbersApart()
{
    // Smaller and raised, in the colour of links: where each verse begins
    // stands out from the text.
    QTextCharFormat number;
    number.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    number.setForeground(palette().color(QPalette::Link));
    QTextBlock block = verseText->document()->begin();
    for (const tevorin::ChapterText::Paragraph &paragraph : m_chapter.paragraphs) {
        if (!block.isValid())
            break;
        QTextCursor cursor(block);
        // The number, without the space after it.
        const int numberEnd = platform::positionAfter(m_chapter.text, paragraph.textStart) - 1;
        // The cursor starts at the block's beginning, so this selects the number alone. In a first
        // paragraph "16 ..." the text starts at position 3 and the selection ends at 2. Merging
        // leaves the other properties of the characters alone.
        cursor.setPosition(numberEnd, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(number);
        block = block.next();
    }
}

void VerseWindow::showPlace(const tevorin::VerseReference &at)
{
    std::optional<tevorin::VerseReference> place;
    // A verse that the text lacks gives way to the place found from its chapter on. The chapter is
    // known not to be empty, so that search has something to find.
    if (!m_verses.chapter(at.book, at.chapter).empty())
        place = m_verses.find(at) ? at : *tevorin::chapterAtOrAfter(m_verses, at.book, at.chapter);
    if (!place)
        return;
    showMarked(*place, {});
}

void VerseWindow::setBookTitles(std::map<int, std::string> titles)
{
    m_titles = std::move(titles);
    fillBookChooser();
    if (m_place) {
        // Makes showMarked build the chapter anew. The place itself is the same, so it is not
        // entered in the history again.
        m_chapterBook = 0;
        showMarked(*m_place, {}, false);
    }
}

std::string VerseWindow::bookTitle(int book) const
{
    const auto own = m_titles.find(book);
    // A title set for the book goes before its built-in Khmer name.
    return own != m_titles.end() ? own->second : std::string(tevorin::bookNames(book).khmer);
}

void VerseWindow::fillBookChooser()
{
    const QSignalBlocker quiet(bookChooser);
    bookChooser->clear();
    for (int book = 1; book <= tevorin::kBookCount; ++book) {
        // Books that the text lacks get no item, so an index says nothing about the book's number:
        // without book 1, book 2 stands at index 0. The number is therefore kept as the item's
        // data, which findData and BookChosen use.
        if (!tevorin::chapterAtOrAfter(m_verses, book, 1))
            continue;
        bookChooser->addItem(platform::fromUtf8(bookTitle(book)), book);
        const tevorin::BookNames &names = tevorin::bookNames(book);
        bookChooser->setItemData(bookChooser->count() - 1,
                                 platform::fromUtf8(bookTitle(book) + " ("
                                                    + std::string(tevorin::book(book).abbreviation) + ") \u2014 "
                                                    + std::string(names.english)),
                                 Qt::ToolTipRole);
    }
    bookChooser->setCurrentIndex(m_place ? bookChooser->findData(m_place->book) : -1);
}

// Lists only the chapters present, each with its number as data, and leaves the choice of the
// current one to showMarked.
void VerseWindow::fillChapterChooser(int book)
{
    const QSignalBlocker quiet(chapterChooser);
    chapterChooser->clear();
    for (int chapter = 1; chapter <= tevorin::book(book).chapters; ++chapter) {
        if (!m_verses.chapter(book, chapter).empty())
            chapterChooser->addItem(platform::fromUtf8(tevorin::khmerNumber(static_cast<unsigned>(chapter))), chapter);
    }
}

void VerseWindow::BookChosen()
{
    const int book = bookChooser->currentData().toInt();
    // With nothing chosen the data is empty and reads as 0, which the test turns away.
    if (const auto first = book > 0 ? tevorin::chapterAtOrAfter(m_verses, book, 1) : std::nullopt)
        showMarked(*first, {});
}

void VerseWindow::ChapterChosen()
{
    const int chapter = chapterChooser->currentData().toInt();
    // Asks for verse 1, and showPlace finds another place if the chapter does not have it.
    if (m_place && chapter > 0)
        showPlace({m_place->book, chapter, 1});
}

// At either end of the text there is no adjacent chapter and nothing happens. The entry is kept,
// so the arrow keys still step from m_line and not from the chapter paged to.
void VerseWindow::pageBy(int direction)
{
    if (!m_place)
        return;
    if (const auto to = tevorin::adjacentChapter(m_verses, m_place->book, m_place->chapter, direction))
        showMarked(*to, {});
}

void VerseWindow::PreviousTextChapter()
{
    pageBy(-1);
}

void VerseWindow::NextTextChapter()
{
    pageBy(1);
}

void VerseWindow::BackClick()
{
    // back() has already moved within the history. Recording the place as a new visit would upset
    // the way forward.
    if (const auto to = m_history.back())
        showMarked(*to, {}, false);
}

void VerseWindow::ForwardClick()
{
    if (const auto to = m_history.forward())
        showMarked(*to, {}, false);
}

void VerseWindow::FocusReferenceBox()
{
    referenceBox->setFocus(Qt::ShortcutFocusReason);
    // With all of it selected, the next reference typed replaces the old one.
    referenceBox->selectAll();
}

void VerseWindow::ReferenceBoxReturn()
{
    const std::optional<tevorin::TypedReference> typed = tevorin::parseReference(referenceBox->text().toStdString());
    if (!typed) {
        tellReference(QString::fromUtf8(kNoSuchReference));
        return;
    }
    // A reference without a verse means the first: John 3 is read as John 3:1.
    const tevorin::VerseReference at{typed->book, typed->chapter, typed->verse.value_or(1)};
    // Tested here because showPlace returns without a word for a missing chapter, and the reader
    // should learn why nothing moved.
    if (m_verses.chapter(at.book, at.chapter).empty()) {
        tellReference(QString::fromUtf8(kNotInThisText));
        return;
    }
    tellReference({});
    showPlace(at);
    // The focus leaves the box only on success; after a failure it stays there for the reference
    // to be corrected.
    verseText->setFocus(Qt::OtherFocusReason);
}

void VerseWindow::tellReference(const QString &why)
{
    referenceBox->setToolTip(why.isEmpty() ? QString::fromUtf8(kGoToHint) : why);
    // A screen reader says why too.
    referenceBox->setAccessibleDescription(referenceBox->toolTip());
    // Starts from the style's own palette each time, so repeated failures do not deepen the red,
    // and an empty reason brings back the plain colour.
    QPalette palette = referenceBox->style()->standardPalette();
    if (!why.isEmpty())
        palette.setColor(QPalette::Base, platform::tinted(palette.color(QPalette::Base), Qt::red));
    referenceBox->setPalette(palette);
}

void VerseWindow::stepBy(int direction, bool byChapter)
{
    if (!m_entry)
        return;
    // Either kind of step gives a line of the entry, or nothing at its ends, where the window
    // stays as it is.
    const std::optional<std::size_t> to =
        byChapter ? m_entry->chapterStep(m_line, direction) : m_entry->step(m_line, direction);
    if (!to)
        return;
    // The shared pointer is passed as a copy, so the entry stays alive while showOccurrence
    // assigns m_entry anew. The signal follows once m_line is the new line.
    showOccurrence(m_entry, *to);
    emit stepped();
}

void VerseWindow::PreviousClick()
{
    stepBy(-1, false);
}

void VerseWindow::NextClick()
{
    stepBy(1, false);
}

void VerseWindow::PreviousChapter()
{
    stepBy(-1, true);
}

void VerseWindow::NextChapter()
{
    stepBy(1, true);
}
