/*
 * Builds Khmer-looking words as UTF-8 by weighted random choice. A word starts from a given
 * initial, and each later syllable draws its own onset, then a subscript or register sign or
 * neither, then its rime. All draws come from the one generator in m_r, so adding, dropping or
 * reordering a draw changes what follows.
 */
#include "syllables.h"

#include "khmertext.h"

#include <string_view>

namespace tevorin {

namespace {

constexpr Weighted kOnsets[] = {
    {U'ក', 10}, {U'ខ', 4}, {U'គ', 6}, {U'ឃ', 1}, {U'ង', 2}, {U'ច', 6}, {U'ឆ', 2}, {U'ជ', 6},
    {U'ឈ', 2},  {U'ញ', 2}, {U'ដ', 5}, {U'ឌ', 1}, {U'ណ', 2}, {U'ត', 6}, {U'ថ', 3}, {U'ទ', 7},
    {U'ធ', 2},  {U'ន', 6}, {U'ប', 9}, {U'ផ', 3}, {U'ព', 8}, {U'ភ', 2}, {U'ម', 8}, {U'យ', 5},
    {U'រ', 7},  {U'ល', 6}, {U'វ', 4}, {U'ស', 9}, {U'ហ', 4}, {U'ឡ', 2}, {U'អ', 7},
};
constexpr Weighted kSubscripts[] = {
    {U'ក', 3}, {U'ខ', 1}, {U'ង', 1}, {U'ច', 1}, {U'ញ', 1}, {U'ដ', 2}, {U'ត', 3}, {U'ថ', 1},
    {U'ន', 3}, {U'ប', 1}, {U'ម', 3}, {U'យ', 3}, {U'រ', 6}, {U'ល', 3}, {U'វ', 3}, {U'ស', 2},
};
constexpr Weighted kVowels[] = {
    {U'ា', 20}, {U'ិ', 8},  {U'ី', 10}, {U'ឹ', 3},   {U'ឺ', 2},  {U'ុ', 8},  {U'ូ', 7},  {U'ួ', 5},
    {U'ើ', 5},  {U'ឿ', 2}, {U'ៀ', 4}, {U'េ', 10}, {U'ែ', 6}, {U'ៃ', 4}, {U'ោ', 8}, {U'ៅ', 4},
};
constexpr Weighted kCodas[] = {
    {U'ក', 4}, {U'ង', 5}, {U'ច', 2}, {U'ញ', 2}, {U'ត', 5}, {U'ន', 6}, {U'ប', 3},
    {U'ម', 5}, {U'យ', 3}, {U'រ', 5}, {U'ល', 4}, {U'វ', 2}, {U'ស', 3},
};
constexpr Weighted kVowelInitials[] = {
    {U'ឥ', 4},
    {U'ឧ', 6},
    {U'ឪ', 1},
    {U'ឱ', 1},
};

bool takesMuusikatoan(char32_t c)
{
    return std::u32string_view(U"ងញមយរវនលប").find(c) != std::u32string_view::npos;
}
bool takesTriisap(char32_t c)
{
    return std::u32string_view(U"សហអប").find(c) != std::u32string_view::npos;
}

} // namespace

char32_t Syllables::onset()
{
    return pick(m_r, kOnsets);
}

char32_t Syllables::vowelInitial()
{
    return pick(m_r, kVowelInitials);
}

char32_t Syllables::coda()
{
    return pick(m_r, kCodas);
}

void Syllables::appendRime(std::string &w, bool withVowel)
{
    // Stays 0 when no vowel is written, which the nikahit test below relies on.
    char32_t vowel = 0;
    // With withVowel set, the chance is not drawn at all.
    if (withVowel || m_r.chance(650)) {
        vowel = pick(m_r, kVowels);
        appendUtf8(w, vowel);
    }
    if (m_r.chance(450)) {
        appendUtf8(w, coda());
        if (m_r.chance(250))
            appendUtf8(w, kBantoc);
    } else if (m_r.chance(120)) {
        // After any other vowel, such as U'េ', the sign is reahmuk and no second chance is drawn.
        const bool nikahit = (vowel == 0 || vowel == U'ា' || vowel == U'ុ') && m_r.chance(500);
        appendUtf8(w, nikahit ? kNikahit : kReahmuk);
    }
}

void Syllables::appendSyllable(std::string &w, char32_t onset)
{
    appendUtf8(w, onset);
    // A register sign always comes with a vowel.
    bool registerSign = false;
    // At most one branch writes, so a subscript and a register sign never meet. U'ប' is in both
    // register sets and can get either sign.
    if (m_r.chance(180)) {
        appendUtf8(w, kCoeng);
        appendUtf8(w, pick(m_r, kSubscripts));
    } else if (m_r.chance(60) && takesMuusikatoan(onset)) {
        appendUtf8(w, U'៉');
        registerSign = true;
    } else if (m_r.chance(60) && takesTriisap(onset)) {
        appendUtf8(w, U'៊');
        registerSign = true;
    }
    appendRime(w, registerSign);
}

std::string Syllables::word(char32_t initial, int syllables)
{
    std::string w;
    // Anything that is not a consonant is written as it is, without a rime.
    if (isKhmerConsonant(initial)) {
        appendSyllable(w, initial);
    } else {
        appendUtf8(w, initial);
        if (m_r.chance(400))
            appendUtf8(w, coda());
    }
    // The first syllable is already written, so a count of 0 or less still gives one.
    for (int i = 1; i < syllables; ++i)
        appendSyllable(w, onset());
    return w;
}

int Syllables::wordLength()
{
    // For example, 21 gives 1 syllable, 22 and 71 give 2, 72 gives 3 and 94 gives 4.
    const unsigned x = m_r.below(100);
    return x < 22 ? 1 : x < 72 ? 2 : x < 94 ? 3 : 4;
}

int Syllables::nameLength()
{
    const unsigned x = m_r.below(100);
    return x < 30 ? 1 : x < 82 ? 2 : 3;
}

} // namespace tevorin
