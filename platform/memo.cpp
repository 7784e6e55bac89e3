#include "memo.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace platform {

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent)
{
    // The program replaces the text as a whole; an undo history of pane texts
    // of up to a megabyte each would only cost time and memory.
    document()->setUndoRedoEnabled(false);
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

QString Memo::selectedPlainText() const
{
    QString text = textCursor().selection().toRawText();
    // The raw text marks paragraph ends with U+2029; line separators inside a
    // paragraph stay as they are.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

QMimeData *Memo::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(selectedPlainText());
    return data;
}

} // namespace platform
