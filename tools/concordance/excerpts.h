#pragma once

// Excerpts of made-up verses, as the context field of a body line: Khmer
// running text with U+200B between words, U+0020 between phrases, U+00A0
// before ។, U+200D before ៗ and inside quotation marks and brackets, and the
// marker (the headword's first character and a full stop) in place of the
// occurrence, with the one space character beside it that the format asks
// for.

#include "concordanceformat.h"
#include "randomsource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tevorin {

// The words of running text: each word of `words` as often as its weight in
// `weights`, and each excluded word, which the concordance leaves out, as
// often as a seventieth of those weights together, among the most frequent
// words of the text.
class Vocabulary {
public:
    Vocabulary(const std::vector<std::string> &words, const std::vector<unsigned> &weights);

    const std::string &pick(Random &r) const;

private:
    std::vector<std::string> m_words;
    std::vector<std::uint32_t> m_cumulative;
};

class ExcerptWriter {
public:
    ExcerptWriter(Random &r, const Vocabulary &vocabulary) : m_r(r), m_vocabulary(vocabulary) {}

    // An excerpt around `marker` of 4 to kContextCharacters characters, at
    // least `minBytes` and at most `maxBytes` (and kContextBytes) bytes.
    std::string write(std::string_view marker, std::size_t minBytes, std::size_t maxBytes);
    // An excerpt of exactly `bytes` bytes (at most kContextBytes), the marker
    // inside. Throws std::runtime_error if none comes out.
    std::string writeExactly(std::string_view marker, std::size_t bytes);

    // The pieces of running text away from the marker: a token is a word of
    // the vocabulary (sometimes with ៗ or ៖, in quotation marks or brackets),
    // a number or a dash; two tokens stand apart by separator(join()).
    enum class Join { Word, Phrase, Sentence, Joiner };
    Join join();
    std::string token();
    static std::string separator(Join j);

private:
    struct Piece;

    static bool fits(const Piece &side, const std::string &piece, std::size_t characters, std::size_t bytes);
    Piece right(std::size_t characters, std::size_t bytes);
    Piece left(std::size_t characters, std::size_t bytes);
    std::string attempt(std::string_view marker, std::size_t target, unsigned placement, std::size_t maxBytes);

    Random &m_r;
    const Vocabulary &m_vocabulary;
};

} // namespace tevorin
