#pragma once

#include "khmerfold.h"
#include "linelist.h"

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The plain references that the data core is checked against, in tests and
// fuzz targets alike: each does its job the obvious way, byte by byte, with
// private copies and no cleverness.

// A text split into lines: CR LF is one break, a lone CR or an LF is one; the
// bytes after the last break, if any, are the last line.
inline std::vector<std::string> literalSplit(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The word filter done literally: all words for an empty text, else the words
// in which the first occurrence of the text lies at the first byte, in order.
template <typename Words>
std::vector<std::string> literalFilter(const Words &words, std::string_view typed)
{
    std::vector<std::string> listed;
    for (std::string_view word : words)
        if (typed.empty() || std::string(word).find(typed) == 0)
            listed.emplace_back(word);
    return listed;
}

// The search box's words done literally: those of the literal filter or, when
// there is none and a text was typed, every word whose fold (foldKhmer), made
// afresh, has the fold of the text at its first byte.
template <typename Words>
std::vector<std::string> literalSearch(const Words &words, std::string_view typed)
{
    std::vector<std::string> listed = literalFilter(words, typed);
    const std::string folded = tevorin::foldKhmer(typed);
    if (!listed.empty() || folded.empty())
        return listed;
    for (std::string_view word : words)
        if (tevorin::foldKhmer(word).find(folded) == 0)
            listed.emplace_back(word);
    return listed;
}

// The lookup done literally: every line copied into a string of its own, the
// header prefix searched for in it and accepted at the first byte only, and
// the whole text read whatever has been found already.
inline std::vector<std::string> literalEntryScan(const tevorin::LineList &text, std::string_view word)
{
    const std::string prefix = "#" + std::string(word) + "\xC2\xA0";
    std::vector<std::string> shown;
    bool correctSection = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string line(text[i]);
        if (line.find('#') == 0) {
            correctSection = false;
            if (line.find(prefix) == 0) {
                line.erase(0, 1);
                shown.push_back(line);
                correctSection = true;
            }
        } else if (correctSection) {
            shown.push_back(line);
        }
    }
    return shown;
}

// The pane text of the literal lookup: each line followed by CR LF.
inline std::string literalPaneText(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace testsupport
