#include "othertranslations.h"

#include "utf8.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

namespace {

// Said where a translation lacks the verse shown.
constexpr char kLacksTheVerse[] = "Not in this translation.";

QTextCharFormat nameFormat()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    return format;
}

QTextCharFormat lackingFormat()
{
    QTextCharFormat format;
    format.setFontItalic(true);
    return format;
}

} // namespace

OtherTranslations::OtherTranslations(QPlainTextEdit *view) : m_view(view) {}

void OtherTranslations::setTranslations(std::vector<tevorin::Translation> translations)
{
    m_translations = std::move(translations);
    m_given = true;
}

void OtherTranslations::show(const tevorin::VerseReference &at)
{
    QTextDocument *document = m_view->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // A gap above each name but the first parts the translations.
    QTextBlockFormat parted;
    parted.setTopMargin(m_view->fontMetrics().lineSpacing() / 2.0);
    for (std::size_t i = 0; i < m_translations.size(); ++i) {
        const tevorin::Translation &translation = m_translations[i];
        if (i > 0)
            cursor.insertBlock(parted, QTextCharFormat());
        cursor.insertText(platform::fromUtf8(translation.name), nameFormat());
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        if (const auto text = tevorin::verseText(*translation.verses, at))
            cursor.insertText(platform::fromUtf8(*text), QTextCharFormat());
        else
            cursor.insertText(QString::fromUtf8(kLacksTheVerse), lackingFormat());
    }
    cursor.endEditBlock();
    m_view->moveCursor(QTextCursor::Start);
}

std::vector<tevorin::NamedVerse> OtherTranslations::versesAt(const tevorin::VerseReference &at) const
{
    std::vector<tevorin::NamedVerse> verses;
    for (const tevorin::Translation &translation : m_translations) {
        if (const auto text = tevorin::verseText(*translation.verses, at))
            verses.push_back({translation.name, *text});
    }
    return verses;
}
