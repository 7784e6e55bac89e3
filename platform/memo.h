#pragma once

#include <QPlainTextEdit>

#include <string_view>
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

    // The text of the selection with its characters unchanged and one LF
    // between paragraphs.
    QString selectedPlainText() const;

protected:
    QMimeData *createMimeDataFromSelection() const override;
};

} // namespace platform
