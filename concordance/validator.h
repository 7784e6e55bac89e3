#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

// One broken rule, at a line of one of the two files.
struct Problem {
    std::string file;
    std::size_t line = 0;
    std::string message;

    // "Conc.txt:1234: body line has 3 tabs, expected 4"
    std::string text() const;
};

// Every problem found, of which the first `keep` are kept in file and line
// order, the word list before the concordance text.
class Report {
public:
    explicit Report(std::size_t keep = 50) : m_keep(keep) {}

    void add(std::string_view file, std::size_t line, std::string message);
    // Adds the problems of `later`, found after those of this report.
    void append(const Report &later);
    std::size_t keep() const { return m_keep; }

    const std::vector<Problem> &kept() const { return m_kept; }
    std::size_t count() const { return m_count; }
    bool passed() const { return m_count == 0; }

private:
    std::size_t m_keep;
    std::size_t m_count = 0;
    std::vector<Problem> m_kept;
};

struct PairNames {
    std::string list = "List.txt";
    std::string conc = "Conc.txt";
    std::string text = "Text.txt";
};

// Checks a word list and its concordance text against every rule of their
// formats: the encoding and line structure of both, the words, their order
// and the excluded words, and the entries with their header and body lines.
// With the verse texts `text`, checks their rules too (versetexts.h) and the
// entries against them: every reference has its verse, and the lines that
// record a verse stand for as many occurrences of the headword in it, each
// context agreeing with the verse text around its occurrence.
Report validatePair(std::string_view list, std::string_view conc, const PairNames &names = {}, std::size_t keep = 50,
                    std::optional<std::string_view> text = std::nullopt);

} // namespace tevorin
