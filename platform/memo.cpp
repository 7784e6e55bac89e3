#include "memo.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <string>

#include "lookup.h"
#include "utf8.h"

namespace platform {

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent)
{
    // The program replaces the text as a whole; an undo history of pane texts
    // of up to a megabyte each would only cost time and memory.
    document()->setUndoRedoEnabled(false);
    connect(document(), &QTextDocument::contentsChanged, this, &Memo::describeNotice);
}

void Memo::setNotice(const QString &notice)
{
    setPlaceholderText(notice);
    describeNotice();
}

void Memo::describeNotice()
{
    const QString description = document()->isEmpty() ? placeholderText() : QString();
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
}

void Memo::replaceText(const QString &text)
{
    // One edit block: the layout takes the new paragraphs in one pass, where
    // setPlainText() goes through the whole reset of the control.
    QTextCursor all(document());
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    all.insertText(text);
    all.endEditBlock();
    moveCursor(QTextCursor::Start);
}

void Memo::replaceLines(const std::vector<std::string_view> &lines)
{
    const auto decoded = [](const std::string_view *first, const std::string_view *last) {
        return fromUtf8(tevorin::paneText(first, last));
    };
    const std::string_view *first = lines.data();
    const std::string_view *last = first + lines.size();
    // Every paragraph takes at least one line on the screen, so this many
    // fill the visible part whatever their lengths.
    const int linesShown = viewport()->height() / std::max(1, fontMetrics().lineSpacing()) + 1;
    const std::string_view *split = isVisible() ? first + std::min<std::size_t>(lines.size(), linesShown) : last;
    replaceText(decoded(first, split));
    if (split == last)
        return;
    // Draws the start and sends it to the screen now, with the rest of the
    // window's pending changes.
    viewport()->repaint();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(decoded(split, last));
}

QString Memo::selectedPlainText() const
{
    QString text = textCursor().selection().toRawText();
    // The raw text marks paragraph ends with U+2029; line separators inside a
    // paragraph stay as they are.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

int Memo::lineAt(const QPoint &point) const
{
    return cursorForPosition(point).blockNumber();
}

int Memo::caretLine() const
{
    return textCursor().blockNumber();
}

std::optional<std::pair<int, int>> Memo::selectedLines() const
{
    const QTextCursor caret = textCursor();
    if (!caret.hasSelection())
        return std::nullopt;
    const QTextBlock first = document()->findBlock(caret.selectionStart());
    QTextBlock last = document()->findBlock(caret.selectionEnd());
    if (last != first && caret.selectionEnd() == last.position())
        last = last.previous();
    return std::make_pair(first.blockNumber(), last.blockNumber());
}

void Memo::moveCaretToLine(int line)
{
    setTextCursor(QTextCursor(document()->findBlockByNumber(line)));
    ensureCursorVisible();
}

void Memo::showLineAtTop(int line)
{
    const QTextBlock block = document()->findBlockByNumber(line);
    setTextCursor(QTextCursor(block));
    // The scroll bar counts the lines of the laid-out text.
    verticalScrollBar()->setValue(block.firstLineNumber());
}

void Memo::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void Memo::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    emit contextMenuOpening(menu, event->reason() == QContextMenuEvent::Mouse ? lineAt(event->pos()) : caretLine());
    menu->popup(event->globalPos());
}

QMimeData *Memo::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(selectedPlainText());
    return data;
}

} // namespace platform
