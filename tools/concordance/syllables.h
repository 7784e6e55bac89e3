#pragma once

// Khmer-looking words made of syllables: a consonant, optionally COENG and a
// subscript consonant or a register sign, optionally a dependent vowel, then
// optionally a final consonant (with or without BANTOC) or NIKAHIT / REAHMUK.
// A word that begins with an independent vowel has that vowel and perhaps a
// final consonant as its first syllable.

#include "randomsource.h"

#include <string>

namespace tevorin {

inline constexpr char32_t kBantoc = U'់';
inline constexpr char32_t kNikahit = U'ំ';
inline constexpr char32_t kReahmuk = U'ះ';

class Syllables {
public:
    explicit Syllables(Random &r) : m_r(r) {}

    // A word of `syllables` syllables that begins with `initial`, a Khmer
    // consonant or independent vowel.
    std::string word(char32_t initial, int syllables);
    // A syllable that begins with the consonant `onset`.
    void appendSyllable(std::string &w, char32_t onset);
    // What follows a syllable's consonant cluster: a vowel (always when
    // `withVowel`, else most of the time) and the final.
    void appendRime(std::string &w, bool withVowel = false);

    // A consonant that opens a syllable, frequent ones more often.
    char32_t onset();
    // An independent vowel that opens a name's part.
    char32_t vowelInitial();
    // A final consonant.
    char32_t coda();

    // Syllables of a common word: 1 to 4, mostly 2.
    int wordLength();
    // Syllables of a part of a name: 1 to 3, mostly 2.
    int nameLength();

private:
    Random &m_r;
};

} // namespace tevorin
