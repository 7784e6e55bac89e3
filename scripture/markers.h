#pragma once

// The markers of USFM by what they hold. USX names its paragraph and
// character styles by the same markers, so both readers take them from here.

#include <string_view>

namespace tevorin {

enum class MarkerKind {
    Id,
    Chapter,
    Verse,
    PsalmTitle, // \d
    Heading,    // a paragraph that is not verse text: titles, headings, introductions, the file's header
    Paragraph,  // a paragraph of verse text, poetry, lists and tables
    Character,  // words kept
    // Left out up to its end: footnotes, endnotes, cross references, alternate
    // and published numbers, figures, quotation references.
    LeftOut,
    NoteContent, // the parts of a note; words kept if one stands outside a note
    Sidebar,
    SidebarEnd,
    Unknown,
};

// The kind of marker `name`, its number (the 1 of \s1, \q1) dropped.
MarkerKind markerKind(std::string_view name);

// Markers that end a note or a span that was left open, and that a sidebar
// left without its end stops at.
bool isStructural(MarkerKind kind);

} // namespace tevorin
