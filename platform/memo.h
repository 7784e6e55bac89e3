#pragma once

#include <QPlainTextEdit>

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

    // The text of the selection with its characters unchanged and one LF
    // between paragraphs.
    QString selectedPlainText() const;

protected:
    QMimeData *createMimeDataFromSelection() const override;
};

} // namespace platform
