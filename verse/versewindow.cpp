#include "versewindow.h"

#include "application.h"
#include "controlfont.h"
#include "placement.h"
#include "shortcuts.h"
#include "textmarks.h"
#include "utf8.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>

#include <string>
#include <string_view>
#include <utility>

namespace {

// The commands that the window adds to its texts' context menus.
constexpr char kCopyVerse[] = "Copy Verse";
constexpr char kOtherTranslations[] = "Other Translations";

// Where the first `bytes` bytes of the UTF-8 `text` end in the text as Qt
// holds it.
int positionAfter(const std::string &text, std::size_t bytes)
{
    return static_cast<int>(platform::fromUtf8(std::string_view(text).substr(0, bytes)).size());
}

} // namespace

VerseWindow::VerseWindow(const tevorin::VerseTexts &verses, QWidget *pane, QWidget *parent)
    : QDialog(parent), m_verses(verses), m_pane(pane), m_others(nullptr)
{
    setupUi(this);
    m_others = OtherTranslations(translationsText);
    platform::applyFontHeights(this);
    platform::setCloseBoxOnly(this);
    verseText->setFont(pane->font());
    translationsText->setFont(pane->font());
    pane->installEventFilter(this);
    // The chapter keeps the larger part.
    textSplitter->setStretchFactor(0, 2);
    textSplitter->setStretchFactor(1, 1);
    for (platform::Memo *text : {verseText, translationsText}) {
        text->installEventFilter(this);
        connect(text, &platform::Memo::contextMenuOpening, this, [this](QMenu *menu, int) { addTextCommands(menu); });
    }

    platform::Application::bindHandler(previousButton, &QPushButton::clicked, this, &VerseWindow::PreviousClick);
    platform::Application::bindHandler(nextButton, &QPushButton::clicked, this, &VerseWindow::NextClick);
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

void VerseWindow::showOccurrence(std::shared_ptr<const tevorin::PaneEntry> entry, std::size_t line)
{
    m_entry = std::move(entry);
    m_line = line;
    const std::optional<tevorin::VerseReference> at = m_entry->reference(line);
    if (!at)
        return;
    std::vector<tevorin::ByteRange> marks;
    if (const std::optional<std::size_t> verseLine = m_verses.find(*at)) {
        if (const auto mark = tevorin::markedOccurrence(*m_entry, line, m_verses.text(*verseLine)))
            marks.push_back(*mark);
    }
    showMarked(*at, marks);

    const auto count = static_cast<unsigned>(m_entry->occurrenceLines().size());
    occurrenceLabel->setText(
        platform::fromUtf8(tevorin::khmerNumber(static_cast<unsigned>(m_entry->occurrenceIndex(line)) + 1) + " / "
                           + tevorin::khmerNumber(count)));
    previousButton->setEnabled(m_entry->step(line, -1).has_value());
    nextButton->setEnabled(m_entry->step(line, 1).has_value());
    showOtherTranslations();
}

void VerseWindow::setOtherTranslations(std::vector<tevorin::Translation> translations)
{
    m_others.setTranslations(std::move(translations));
    showOtherTranslations();
}

void VerseWindow::clearOtherTranslations()
{
    m_others = OtherTranslations(translationsText);
    showOtherTranslations();
}

void VerseWindow::setShowsOtherTranslations(bool shows)
{
    m_showsOthers = shows;
    showOtherTranslations();
}

void VerseWindow::showOtherTranslations()
{
    const bool shown = m_showsOthers && !m_others.empty() && m_entry;
    if (shown) {
        if (const std::optional<tevorin::VerseReference> at = m_entry->reference(m_line))
            m_others.show(*at);
    }
    translationsText->setVisible(shown);
}

void VerseWindow::addTextCommands(QMenu *menu)
{
    menu->addSeparator();
    QAction *copy = menu->addAction(QString::fromUtf8(kCopyVerse));
    // The window's shortcut, and the texts' own where nothing is selected.
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutVisibleInContextMenu(true);
    copy->setEnabled(m_entry != nullptr);
    platform::Application::bindHandler(copy, &QAction::triggered, this, &VerseWindow::CopyVerse);
    QAction *others = menu->addAction(QString::fromUtf8(kOtherTranslations));
    others->setCheckable(true);
    others->setChecked(m_showsOthers);
    // Where there is none to show, there is nothing to turn on.
    others->setEnabled(!m_others.given() || !m_others.empty());
    connect(others, &QAction::toggled, this, [this](bool on) {
        platform::Application::guarded([this, on] {
            setShowsOtherTranslations(on);
            emit otherTranslationsToggled(on);
        });
    });
}

QString VerseWindow::copiedVerseText() const
{
    if (!m_entry)
        return {};
    const std::optional<tevorin::VerseReference> at = m_entry->reference(m_line);
    if (!at)
        return {};
    const QByteArray name = m_textName.toUtf8();
    std::vector<tevorin::NamedVerse> verses;
    if (const auto text = tevorin::verseText(m_verses, *at))
        verses.push_back({std::string_view(name.constData(), static_cast<std::size_t>(name.size())), *text});
    if (m_showsOthers) {
        for (const tevorin::NamedVerse &other : m_others.versesAt(*at))
            verses.push_back(other);
    }
    return platform::fromUtf8(tevorin::copiedVerse(*at, verses));
}

void VerseWindow::CopyVerse()
{
    const QString copied = copiedVerseText();
    if (!copied.isEmpty())
        QApplication::clipboard()->setText(copied);
}

void VerseWindow::showVerse(const tevorin::VerseReference &at, const std::vector<tevorin::ByteRange> &marks)
{
    m_entry.reset();
    m_line = 0;
    showMarked(at, marks);
    occurrenceLabel->clear();
    previousButton->setEnabled(false);
    nextButton->setEnabled(false);
}

void VerseWindow::showMarked(const tevorin::VerseReference &at, const std::vector<tevorin::ByteRange> &marks)
{
    setWindowTitle(platform::fromUtf8(tevorin::referenceText(at)));
    if (at.book != m_chapterBook || at.chapter != m_chapterNumber) {
        m_chapter = tevorin::chapterText(m_verses, at.book, at.chapter);
        m_chapterBook = at.book;
        m_chapterNumber = at.chapter;
        verseText->replaceText(platform::fromUtf8(m_chapter.text));
    }

    QList<QTextEdit::ExtraSelection> selections;
    const std::optional<std::size_t> verseLine = m_verses.find(at);
    for (const tevorin::ChapterText::Paragraph &paragraph : m_chapter.paragraphs) {
        if (!verseLine || paragraph.line != *verseLine)
            continue;
        QTextCursor caret(verseText->document());
        caret.setPosition(positionAfter(m_chapter.text, paragraph.textStart));
        for (const tevorin::ByteRange &mark : marks) {
            QTextCursor marked(verseText->document());
            marked.setPosition(positionAfter(m_chapter.text, paragraph.textStart + mark.begin));
            marked.setPosition(positionAfter(m_chapter.text, paragraph.textStart + mark.end), QTextCursor::KeepAnchor);
            selections.append({marked, platform::markFormat()});
            if (selections.size() == 1)
                caret = marked;
        }
        // The verse in view, the caret at its first mark.
        QTextCursor shown = caret;
        shown.setPosition(caret.selectionStart());
        verseText->setTextCursor(shown);
        verseText->centerCursor();
    }
    verseText->setExtraSelections(selections);
}

void VerseWindow::stepBy(int direction, bool byChapter)
{
    if (!m_entry)
        return;
    const std::optional<std::size_t> to =
        byChapter ? m_entry->chapterStep(m_line, direction) : m_entry->step(m_line, direction);
    if (!to)
        return;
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
