#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// Encodings of the words of the full-scale list that look the same: the
// folds of foldKhmer run backwards, each at random, the draws the same on
// every run.
class KhmerVariants {
public:
    // What a variant may be made of, and how often each was made.
    enum Kind { Reordered, SplitVowel, UnderShifter, SubscriptDa, Qoo, OldQa, LatinDigit, Invisible, Kinds };
    std::array<int, Kinds> made{};

    QByteArray of(const QByteArray &word)
    {
        std::vector<std::vector<Unit>> syllables = split(QString::fromUtf8(word).toUcs4());
        QList<uint> chars;
        for (std::vector<Unit> &s : syllables) {
            respell(s);
            reorder(s);
            for (const Unit &u : s)
                chars.append(u.chars);
        }
        replaceQa(chars);
        addInvisible(chars);
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()), chars.size()).toUtf8();
    }

private:
    static constexpr uint kCoeng = U'្';

    // A letter, a mark, or COENG and the letter under it, with the place of
    // its kind in a syllable: robat; subscripts, subscript រ last; shifters;
    // vowels before the letter, below, above; ា; signs above; ះ ៈ.
    struct Unit {
        QList<uint> chars;
        int place;
    };

    static bool isMark(uint c) { return c >= 0x17B6 && c <= 0x17DD && (c < 0x17D4 || c > 0x17DC); }

    static int placeOf(uint c)
    {
        if (c == U'៌')
            return 1;
        if (c == U'៉' || c == U'៊')
            return 4;
        if (c >= 0x17BE && c <= 0x17C5)
            return 5;
        if (c >= 0x17BB && c <= 0x17BD)
            return 6;
        if (c >= 0x17B7 && c <= 0x17BA)
            return 7;
        if (c == U'ា')
            return 8;
        if (c == U'ះ' || c == U'ៈ')
            return 10;
        return 9;
    }

    static bool hasAboveVowel(const std::vector<Unit> &s)
    {
        for (const Unit &u : s) {
            const uint c = u.chars[0];
            if (u.place == 7 || c == U'ើ' || c == U'ឿ' || c == U'័' || c == U'៝')
                return true;
        }
        return false;
    }

    // The words of the list: a letter and its marks, or a character alone.
    static std::vector<std::vector<Unit>> split(const QList<uint> &chars)
    {
        std::vector<std::vector<Unit>> syllables;
        for (qsizetype i = 0; i < chars.size(); ++i) {
            const uint c = chars[i];
            if (c == kCoeng && i + 1 < chars.size() && !syllables.empty()) {
                const uint letter = chars[++i];
                syllables.back().push_back({{c, letter}, letter == U'រ' ? 3 : 2});
            } else if (isMark(c) && !syllables.empty()) {
                syllables.back().push_back({{c}, placeOf(c)});
            } else {
                syllables.push_back({Unit{{c}, 0}});
            }
        }
        return syllables;
    }

    bool coin(int outOf = 2) { return m_random() % unsigned(outOf) == 0; }

    // The shifter that a ុ under a vowel above stands for: ៊ on a letter
    // group with one of these letters and no ប, ៉ on any other.
    static uint shifterOf(const std::vector<Unit> &s)
    {
        const std::u32string_view triisapLetters = U"កខគឃចឆជឈដឋឌឍតថទធផពភឞសហអ";
        bool ba = false, triisap = false;
        for (const Unit &u : s) {
            const uint letter = u.chars.back();
            if (u.place == 0 || u.place == 2 || u.place == 3) {
                ba = ba || letter == U'ប';
                triisap = triisap || triisapLetters.find(char32_t(letter)) != std::u32string_view::npos;
            }
        }
        return triisap && !ba ? U'៊' : U'៉';
    }

    void respell(std::vector<Unit> &s)
    {
        int above = 0, aa = 0, below = 0;
        for (const Unit &u : s) {
            above += u.place == 7;
            aa += u.place == 8;
            below += u.place == 6;
        }
        const uint shifter = shifterOf(s);
        const bool underShifter = hasAboveVowel(s) && below == 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            Unit &u = s[i];
            uint &c = u.chars.back();
            if (u.place == 2 && c == U'ត' && coin()) {
                c = U'ដ';
                ++made[SubscriptDa];
            } else if (c == U'ឱ' && coin()) {
                c = U'ឲ';
                ++made[Qoo];
            } else if (c >= U'០' && c <= U'៩' && coin()) {
                c = '0' + (c - U'០');
                ++made[LatinDigit];
            } else if (u.place == 4 && c == shifter && underShifter && coin()) {
                u = {{U'ុ'}, 6};
                ++made[UnderShifter];
            } else if (((c == U'ោ' && aa == 0) || c == U'ើ') && above == 0 && coin()) {
                // The second part must meet the first past the vowels below.
                const bool o = c == U'ោ';
                u = {{U'េ'}, 5};
                s.insert(s.begin() + std::ptrdiff_t(i) + 1, Unit{{o ? U'ា' : U'ី'}, o ? 8 : 7});
                ++made[SplitVowel];
                ++i;
            }
        }
    }

    // Any order of the marks in which marks of one place keep theirs.
    void reorder(std::vector<Unit> &s)
    {
        if (s.size() < 3 || isMark(s[0].chars[0]))
            return;
        const std::vector<Unit> before = s;
        for (std::size_t n = 0; n < 2 * s.size() * s.size(); ++n) {
            const std::size_t i = 1 + m_random() % (s.size() - 2);
            if (s[i].place != s[i + 1].place)
                std::swap(s[i], s[i + 1]);
        }
        bool moved = false;
        for (std::size_t i = 0; i < s.size(); ++i)
            moved = moved || s[i].chars != before[i].chars;
        made[Reordered] += moved;
    }

    void replaceQa(QList<uint> &chars)
    {
        for (qsizetype i = 0; i < chars.size(); ++i) {
            if (chars[i] != U'អ' || !coin(3))
                continue;
            ++made[OldQa];
            if (i + 1 < chars.size() && chars[i + 1] == U'ា') {
                chars[i] = 0x17A4;
                chars.remove(i + 1);
            } else {
                chars[i] = 0x17A3;
            }
        }
    }

    void addInvisible(QList<uint> &chars)
    {
        constexpr std::array<uint, 8> invisible = {0x200B, 0x200C, 0x200D, 0x2060, 0xFEFF, 0x00AD, 0x17B4, 0x17B5};
        const unsigned count = m_random() % 3;
        for (unsigned n = 0; n < count; ++n) {
            chars.insert(qsizetype(m_random() % unsigned(chars.size() + 1)), invisible[m_random() % invisible.size()]);
            ++made[Invisible];
        }
    }

    std::mt19937 m_random{20240611};
};

} // namespace testsupport
