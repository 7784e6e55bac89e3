#pragma once

#include <QPlainTextEdit>

class QMenu;

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A multi-line text control for plain text. What it puts on the clipboard is
// its text as shown: Qt's own plain-text copy turns every no-break space into
// a plain space, which would change the bytes the user copies.
class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget *parent = nullptr);

    // Replaces the whole text in one edit, each LF a paragraph break, and
    // shows it from the start: the caret at the first character, the first
    // line at the top.
    void replaceText(const QString &text);

    // Replaces the whole text with `lines` (UTF-8), each followed by a
    // paragraph break, as replaceText() would. When the window is on the
    // screen, the lines that fill the visible part go in and are drawn first:
    // decoding and laying in a long text takes longer than the reader should
    // wait to see its start. The text is complete when this returns.
    void replaceLines(const std::vector<std::string_view> &lines);

    // A notice shown, and told a screen reader, only while the pane is
    // empty: Qt's placeholder text. An empty notice shows nothing.
    void setNotice(const QString &notice);

    // The text of the selection with its characters unchanged and one LF
    // between paragraphs.
    QString selectedPlainText() const;

    // Lines here are paragraphs, counted from 0.
    // The line at `point` of the viewport.
    int lineAt(const QPoint &point) const;
    int caretLine() const;
    // The first and the last line that the selection touches, or none when
    // nothing is selected. A selection that ends at the start of a line does
    // not touch it.
    std::optional<std::pair<int, int>> selectedLines() const;
    // Puts the caret at the start of `line`, scrolling only as far as it
    // takes to show it.
    void moveCaretToLine(int line);
    // Puts the caret at the start of `line` and scrolls so that the line
    // stands at the top, as far as the text reaches.
    void showLineAtTop(int line);

signals:
    // After a double-click has done what it does (selecting the word under
    // it, the caret in its line).
    void doubleClicked();
    // The context menu, with the standard commands, is about to be shown for
    // `line`: the line under the mouse, or the caret's line when the keyboard
    // asked for the menu. Whoever shows the pane adds its commands here.
    void contextMenuOpening(QMenu *menu, int line);

protected:
    QMimeData *createMimeDataFromSelection() const override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The screen reader's description follows the notice as it shows.
    void describeNotice();
};

} // namespace platform
