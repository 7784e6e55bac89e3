#pragma once

// The entries of a built Conc with the most body lines, which the benchmarks
// of showing, wrapping and searching an entry take as their worst case.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace benchsupport {

// The headwords of the `count` entries of most body lines, each with its
// number of body lines, the largest first (in the order of the Conc where
// two have as many).
inline std::vector<std::pair<std::string, std::size_t>> largestEntries(std::string_view conc, std::size_t count)
{
    std::vector<std::pair<std::string, std::size_t>> entries;
    for (std::size_t at = 0; at < conc.size();) {
        const std::size_t end = std::min(conc.find("\r\n", at), conc.size());
        const std::string_view line = conc.substr(at, end - at);
        if (line.substr(0, 1) == "#")
            entries.emplace_back(std::string(line.substr(1, line.find("\xC2\xA0") - 1)), 0);
        else if (!entries.empty())
            ++entries.back().second;
        at = end + 2;
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    entries.resize(std::min(count, entries.size()));
    return entries;
}

} // namespace benchsupport
