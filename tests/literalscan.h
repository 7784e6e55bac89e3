#pragma once

#include "linelist.h"

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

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
