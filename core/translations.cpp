/*
 * Looks up a verse's text through a translation's chapter index, and joins one or more named
 * verses into the text to copy, keeping no state.
 */
#include "translations.h"

#include "paneentry.h"

namespace tevorin {

std::optional<std::string_view> verseText(const VerseTexts &verses, const VerseReference &at)
{
    if (const std::optional<std::size_t> line = verses.find(at))
        return verses.text(*line);
    return std::nullopt;
}

std::string copiedVerse(const VerseReference &at, const std::vector<NamedVerse> &verses, std::string_view book,
                        bool named)
{
    std::string reference(book);
    reference += ' ';
    reference += khmerNumber(static_cast<unsigned>(at.chapter));
    reference += kColon;
    reference += verseField(at.verse);
    std::string copied;
    for (const NamedVerse &verse : verses) {
        if (!copied.empty())
            copied += '\n';
        copied += reference;
        copied += ' ';
        // Two or more lines carry their names even when `named` is false, since they share one
        // reference and would otherwise look alike.
        if (named || verses.size() > 1) {
            copied += '(';
            copied += verse.name;
            copied += ") ";
        }
        copied += verse.text;
    }
    return copied;
}

} // namespace tevorin
