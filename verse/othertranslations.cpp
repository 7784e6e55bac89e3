/*
 * Fills a text control with one verse in several translations, and hands out the same texts for
 * copying. show rebuilds the whole document from the stored list, noting where marks fall while it
 * inserts the text, and turns them into selections once the document is complete. versesAt walks
 * the same list but skips a translation without the verse. The view is not owned and must outlive
 * the object.
 */
#include "othertranslations.h"

#include "textmarks.h"
#include "utf8.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <string_view>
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

bool sameVerse(const tevorin::VerseReference &a, const tevorin::VerseReference &b)
{
    return a.book == b.book && a.chapter == b.chapter && a.verse == b.verse;
}

} // namespace

OtherTranslations::OtherTranslations(QPlainTextEdit *view) : m_view(view) {}

void OtherTranslations::setTranslations(std::vector<tevorin::Translation> translations)
{
    m_translations = std::move(translations);
    // Set for an empty list too, so that given() tells "there are none" from "not yet known".
    m_given = true;
}

void OtherTranslations::show(const tevorin::VerseReference &at, const Marked *marked)
{
    QTextDocument *document = m_view->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // A gap above each name but the first parts the translations.
    QTextBlockFormat parted;
    parted.setTopMargin(m_view->fontMetrics().lineSpacing() / 2.0);
    // The marks, by where they begin and end in the document.
    std::vector<std::pair<int, int>> marks;
    for (std::size_t i = 0; i < m_translations.size(); ++i) {
        const tevorin::Translation &translation = m_translations[i];
        if (i > 0)
            cursor.insertBlock(parted, QTextCharFormat());
        cursor.insertText(platform::fromUtf8(translation.name), nameFormat());
        // Plain formats, so that the text does not take on the name's bold or the gap above it.
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        const auto text = tevorin::verseText(*translation.verses, at);
        if (!text) {
            cursor.insertText(QString::fromUtf8(kLacksTheVerse), lackingFormat());
            continue;
        }
        if (marked && marked->name == translation.name && sameVerse(marked->at, at)) {
            for (const tevorin::ByteRange &mark : marked->marks) {
                // A range that runs backwards or past the text is skipped: 3 to 9 in a text of 8
                // bytes gets no mark.
                if (mark.begin <= mark.end && mark.end <= text->size())
                    marks.emplace_back(cursor.position() + platform::positionAfter(*text, mark.begin),
                                       cursor.position() + platform::positionAfter(*text, mark.end));
            }
        }
        cursor.insertText(platform::fromUtf8(*text), QTextCharFormat());
    }
    cursor.endEditBlock();

    QList<QTextEdit::ExtraSelection> selections;
    for (const auto &[begin, end] : marks) {
        QTextCursor mark(document);
        mark.setPosition(begin);
        mark.setPosition(end, QTextCursor::KeepAnchor);
        selections.append({mark, platform::markFormat()});
    }
    // Replaces the former selections, so an empty list clears old marks.
    m_view->setExtraSelections(selections);
    // The first mark in view, or the first translation.
    QTextCursor shown(document);
    if (!marks.empty())
        shown.setPosition(marks.front().first);
    m_view->setTextCursor(shown);
    m_view->ensureCursorVisible();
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
