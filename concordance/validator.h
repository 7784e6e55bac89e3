#pragma once

#include "concordanceformat.h"
#include "occurrences.h"

#include <cstddef>
#include <memory>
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
    // Adds the problems of `later`, found after those of this report, their
    // lines counted `lineOffset` further on.
    void append(const Report &later, std::size_t lineOffset = 0);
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

// A body line as its builder writes it, with what the builder knows of it.
struct WrittenBodyLine {
    std::string_view text; // the whole line
    std::string_view context;
    // Where in the context the marker's full stop stands, and the context's
    // characters on either side of the marker.
    std::size_t markerStop;
    std::size_t charactersBefore;
    std::size_t charactersAfter;
    VerseReference here;
    std::optional<VerseReference> before; // of the entry's line before
    std::string_view verse;               // the text of the verse it records
    std::size_t verseLine;                // the verse's line in the verse texts
    ByteRange occurrence;                 // where in the verse its occurrence stands
};

// Checks a pair as its builder writes it, from what the builder knows of
// each line: the rules are those of validatePair, but nothing is read back,
// neither the lines split nor their fields parsed nor the occurrences sought
// in the verses, nor the characters counted and told apart. The builder
// writes the reference fields with the format's own functions, takes verse
// text that it has read as valid UTF-8 and puts into an excerpt no
// character that a pair may not hold, the full stop among them. A pair from
// anywhere else is checked with validatePair.
class WrittenPairCheck {
public:
    // Problems go to `report`; `names` must outlive the check.
    WrittenPairCheck(const PairNames &names, Report &report);
    ~WrittenPairCheck();
    WrittenPairCheck(const WrittenPairCheck &) = delete;
    WrittenPairCheck &operator=(const WrittenPairCheck &) = delete;

    // The word list, whole.
    void wordList(std::string_view list);
    // Body line `line` of the entry of `headword`, which the line's
    // occurrence is, byte for byte.
    void bodyLine(std::size_t line, std::string_view headword, const WrittenBodyLine &written);
    // Line `line` of the verse texts, of the verse at `at`; `before` is the
    // verse of the line before.
    void verseLine(std::size_t line, const VerseReference &at, const std::optional<VerseReference> &before);

private:
    struct Checkers;
    std::unique_ptr<Checkers> m_checkers;
};

} // namespace tevorin
