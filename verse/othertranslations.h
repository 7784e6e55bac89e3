#pragma once

#include "concordanceformat.h"
#include "occurrences.h"
#include "translations.h"

#include <string>
#include <vector>

class QPlainTextEdit;

// The other translations under the Verse window's chapter, in a text control
// of their own: for each, its name and its text of the verse shown, or a
// line that says it lacks the verse.
class OtherTranslations {
public:
    explicit OtherTranslations(QPlainTextEdit *view);

    // The translations to show, in their order; until they are given the
    // control stays empty.
    void setTranslations(std::vector<tevorin::Translation> translations);
    bool given() const { return m_given; }
    bool empty() const { return m_translations.empty(); }

    // Bytes of one translation's text of a verse to mark, as a search found
    // them there.
    struct Marked {
        std::string name;
        tevorin::VerseReference at;
        std::vector<tevorin::ByteRange> marks;
    };
    // Shows each translation's verse at `at`, and the marks of `marked`
    // where it is that verse of one of them, in view.
    void show(const tevorin::VerseReference &at, const Marked *marked = nullptr);
    // The verses at `at` of the translations that have it, for Copy Verse.
    std::vector<tevorin::NamedVerse> versesAt(const tevorin::VerseReference &at) const;

private:
    QPlainTextEdit *m_view;
    std::vector<tevorin::Translation> m_translations;
    bool m_given = false;
};
