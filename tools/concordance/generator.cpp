#include "generator.h"

#include "bytestring.h"
#include "excludedwords.h"
#include "figures.h"
#include "format.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tevorin {

namespace {

// ---------------------------------------------------------------------------
// The shape of the shipped data. These figures come out exactly.

constexpr std::size_t kNumerals = 223;
constexpr std::size_t kKhmerWords = 6566;
constexpr std::size_t kWords = kNumerals + kKhmerWords;
constexpr std::size_t kPrefixWords = 723;
constexpr std::size_t kHyphenWords = 262;
constexpr std::size_t kSingleLetters = 12;
constexpr std::size_t kKaWords = 527; // words beginning with ក
constexpr std::size_t kKraWords = 80; // words beginning with ក្រ
constexpr std::size_t kOneWords = 53; // numerals beginning with ១
constexpr std::size_t kBodyLines = 396460;
constexpr std::size_t kSingleLineEntries = 1848;
constexpr std::size_t kEntriesOver1000 = 56;
constexpr std::size_t kRepeatedReferences = 38745;
constexpr std::size_t kIdenticalRepeats = 22;
constexpr std::size_t kHeadingLines = 782;
constexpr std::size_t kLongestBodyLine = 195;
constexpr unsigned kLargestEntry = 6741;
constexpr unsigned kSecondEntry = 5858;
constexpr unsigned kTopNumeralEntry = 3710;

// These are matched within a small margin.
constexpr std::size_t kListBytes = 125402;

constexpr std::string_view kLongestWord = "អែល-អែល៉ូហេ-អ៊ីស្រាអែល";
constexpr std::string_view kLastWord = "ឫស្សី";
constexpr std::string_view kKra = "ក្រ";

// Words the data is known to hold. The prefix families "កូន", "យេហូវ៉ា" and
// "អែល-" are closed: no other word begins with them.
constexpr std::array<std::string_view, 14> kKnownWords = {
    "ក",        "ក្រ",        "កក់",         "កូន",          "កូនេលាស",    "ដុះ",         "យេហូវ៉ា",
    "យេហូវ៉ា-នីស៊ី", "យេហូវ៉ា-យីរេ", "យេហូវ៉ា-សាឡិម", "អែល-បេត-អែល", "អែល-ប៉ារ៉ាន", kLongestWord, kLastWord,
};
constexpr std::array<std::string_view, 3> kClosedFamilies = {"កូន", "យេហូវ៉ា", "អែល-"};

// ---------------------------------------------------------------------------
// Randomness that gives the same sequence everywhere: splitmix64, and our
// own mapping onto a range (the standard distributions differ between
// standard libraries).

class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n) for n below 2^32.
    std::uint32_t below(std::uint64_t n) { return static_cast<std::uint32_t>(((next() >> 32) * n) >> 32); }
    int between(int lo, int hi) { return lo + static_cast<int>(below(static_cast<std::uint64_t>(hi - lo + 1))); }
    bool chance(unsigned perMille) { return below(1000) < perMille; }

private:
    std::uint64_t m_state;
};

// Selection sampling: exactly `wanted` of `total` candidates, met one by one.
class Selection {
public:
    Selection(std::size_t wanted, std::size_t total) : m_wanted(wanted), m_left(total) {}
    bool next(Random &r)
    {
        const bool take = r.below(m_left) < m_wanted;
        --m_left;
        m_wanted -= take;
        return take;
    }
    bool done() const { return m_wanted == 0; }

private:
    std::size_t m_wanted;
    std::size_t m_left;
};

struct Weighted {
    char32_t c;
    unsigned weight;
};

template <std::size_t N>
char32_t pick(Random &r, const Weighted (&table)[N])
{
    unsigned total = 0;
    for (const Weighted &w : table)
        total += w.weight;
    unsigned x = r.below(total);
    for (const Weighted &w : table) {
        if (x < w.weight)
            return w.c;
        x -= w.weight;
    }
    return table[0].c;
}

std::string utf8(char32_t c)
{
    std::string s;
    appendUtf8(s, c);
    return s;
}

// ---------------------------------------------------------------------------
// Khmer syllables: a consonant, optionally COENG and a consonant or a
// register sign, optionally a dependent vowel, then optionally a final
// consonant (with or without BANTOC) or NIKAHIT / REAHMUK.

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
constexpr char32_t kBantoc = U'់';
constexpr char32_t kNikahit = U'ំ';
constexpr char32_t kReahmuk = U'ះ';

bool takesMuusikatoan(char32_t c)
{
    return std::u32string_view(U"ងញមយរវនលប").find(c) != std::u32string_view::npos;
}
bool takesTriisap(char32_t c)
{
    return std::u32string_view(U"សហអប").find(c) != std::u32string_view::npos;
}

class Syllables {
public:
    explicit Syllables(Random &r) : m_r(r) {}

    void appendRime(std::string &w, bool withVowel = false)
    {
        char32_t vowel = 0;
        if (withVowel || m_r.chance(650)) {
            vowel = pick(m_r, kVowels);
            appendUtf8(w, vowel);
        }
        if (m_r.chance(450)) {
            appendUtf8(w, pick(m_r, kCodas));
            if (m_r.chance(250))
                appendUtf8(w, kBantoc);
        } else if (m_r.chance(120)) {
            const bool nikahit = (vowel == 0 || vowel == U'ា' || vowel == U'ុ') && m_r.chance(500);
            appendUtf8(w, nikahit ? kNikahit : kReahmuk);
        }
    }

    void appendSyllable(std::string &w, char32_t onset)
    {
        appendUtf8(w, onset);
        // A register sign always comes with a vowel.
        bool registerSign = false;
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

    // A word of `syllables` syllables that begins with `initial`.
    std::string word(char32_t initial, int syllables)
    {
        std::string w;
        if (isKhmerConsonant(initial)) {
            appendSyllable(w, initial);
        } else {
            appendUtf8(w, initial);
            if (m_r.chance(400))
                appendUtf8(w, pick(m_r, kCodas));
        }
        for (int i = 1; i < syllables; ++i)
            appendSyllable(w, pick(m_r, kOnsets));
        return w;
    }

    int wordLength()
    {
        const unsigned x = m_r.below(100);
        return x < 22 ? 1 : x < 72 ? 2 : x < 94 ? 3 : 4;
    }
    int nameLength()
    {
        const unsigned x = m_r.below(100);
        return x < 30 ? 1 : x < 82 ? 2 : 3;
    }

private:
    Random &m_r;
};

// ---------------------------------------------------------------------------
// The numerals: 1 to 9, then a selection up to 7,337 in which "១" begins 53
// numerals and "១០" exactly 10, 100, 105, 1017 and 1052.

void takeSome(Random &r, unsigned from, unsigned to, std::size_t count, std::vector<unsigned> &out)
{
    std::vector<unsigned> pool;
    for (unsigned v = from; v <= to; ++v)
        pool.push_back(v);
    for (std::size_t i = 0; i < count; ++i) {
        std::swap(pool[i], pool[i + r.below(pool.size() - i)]);
        out.push_back(pool[i]);
    }
}

std::vector<unsigned> makeNumerals(Random &r)
{
    std::vector<unsigned> values = {100, 105, 1017, 1052, 7337};
    for (unsigned v = 1; v <= 19; ++v)
        values.push_back(v);
    takeSome(r, 20, 99, 70, values);
    takeSome(r, 110, 199, 25, values);
    takeSome(r, 200, 999, 60, values);
    takeSome(r, 1100, 1999, 13, values);
    takeSome(r, 2000, 7336, 31, values);
    std::sort(values.begin(), values.end());
    return values;
}

// ---------------------------------------------------------------------------
// The Khmer words.

// How many words begin with each letter, apart from ក with its fixed 527.
// Two of the ឧ words go among the អ words.
constexpr Weighted kGroupWeights[] = {
    {U'ខ', 160}, {U'គ', 230}, {U'ឃ', 35},  {U'ង', 15},  {U'ច', 260}, {U'ឆ', 70},  {U'ជ', 260}, {U'ឈ', 60},
    {U'ញ', 25},  {U'ដ', 230}, {U'ឌ', 10},  {U'ណ', 15},  {U'ត', 270}, {U'ថ', 110}, {U'ទ', 320}, {U'ធ', 70},
    {U'ន', 220}, {U'ប', 480}, {U'ផ', 120}, {U'ព', 360}, {U'ភ', 75},  {U'ម', 360}, {U'យ', 210}, {U'រ', 260},
    {U'ល', 220}, {U'វ', 110}, {U'ស', 470}, {U'ហ', 160}, {U'ឡ', 25},  {U'អ', 420}, {U'ឥ', 25},  {U'ឧ', 40},
    {U'ឩ', 3},   {U'ឪ', 6},   {U'ឰ', 2},   {U'ឱ', 12},  {U'ឮ', 4},   {U'ឫ', 8},
};
// Letters that stand as words of their own, besides ក.
constexpr std::u32string_view kSingleLetterCandidates = U"ខគងចឆជញដតថទនបផពមយរលវសហអ";

// Words draw lots in how many words of each kind there are: shares of
// `total` in proportion to the weights, summing exactly to it.
std::vector<std::size_t> shares(const std::vector<unsigned> &weights, std::size_t total)
{
    std::uint64_t sum = 0;
    for (unsigned w : weights)
        sum += w;
    std::vector<std::size_t> out;
    std::uint64_t running = 0;
    std::size_t given = 0;
    for (unsigned w : weights) {
        running += w;
        const std::size_t upTo = static_cast<std::size_t>(running * total / sum);
        out.push_back(upTo - given);
        given = upTo;
    }
    return out;
}

class WordListBuilder {
public:
    WordListBuilder(Random &r, std::size_t prefixTarget, std::size_t byteTarget)
        : m_r(r), m_syllables(r), m_prefixTarget(prefixTarget), m_byteTarget(byteTarget)
    {
        for (std::string_view word : excludedWordList())
            m_excluded.insert(std::string(word));
    }

    // The Khmer words, grouped and ordered as in the word list.
    std::vector<std::string> build()
    {
        placeKnownWords();
        fillGroups();
        settlePrefixes();
        settleBytes();
        return ordered();
    }

private:
    struct Slot {
        std::string word;
        char32_t initial;
        bool hyphen;
        bool kra;
        bool fixed;
        int kind() const { return static_cast<int>(initial) * 4 + hyphen * 2 + kra; }
    };

    void add(std::string word, bool fixed)
    {
        const char32_t initial = decodeAt(word, 0).cp;
        const bool hyphen = word.find('-') != std::string::npos;
        const bool kra = beginsWith(word, kKra);
        m_all.insert(word);
        m_byKind[Slot{{}, initial, hyphen, kra, false}.kind()].push_back(m_slots.size());
        m_slots.push_back({std::move(word), initial, hyphen, kra, fixed});
    }

    void placeKnownWords()
    {
        for (std::string_view w : kKnownWords)
            add(std::string(w), true);
        std::u32string letters(kSingleLetterCandidates);
        for (std::size_t i = 0; i + 1 < kSingleLetters; ++i) {
            std::swap(letters[i], letters[i + m_r.below(letters.size() - i)]);
            add(utf8(letters[i]), true);
        }
    }

    std::size_t countIn(char32_t initial, bool hyphenOnly) const
    {
        return static_cast<std::size_t>(std::count_if(m_slots.begin(), m_slots.end(), [&](const Slot &s) {
            return s.initial == initial && (!hyphenOnly || s.hyphen);
        }));
    }

    void fillGroups()
    {
        std::vector<unsigned> weights;
        for (const Weighted &g : kGroupWeights)
            weights.push_back(g.weight);
        const std::vector<std::size_t> sizes = shares(weights, kKhmerWords - kKaWords);
        const std::size_t knownHyphens = static_cast<std::size_t>(
            std::count_if(m_slots.begin(), m_slots.end(), [](const Slot &s) { return s.hyphen; }));
        std::vector<unsigned> hyphenWeights(weights);
        hyphenWeights.insert(hyphenWeights.begin(), 300);
        const std::vector<std::size_t> hyphens = shares(hyphenWeights, kHyphenWords - knownHyphens);

        // ក: the ក្រ family first, then the rest.
        const std::size_t knownKra = static_cast<std::size_t>(
            std::count_if(m_slots.begin(), m_slots.end(), [](const Slot &s) { return s.kra; }));
        for (std::size_t i = knownKra; i < kKraWords; ++i)
            add(draw({{}, U'ក', false, true, false}), false);
        fillGroup(U'ក', kKaWords, hyphens[0]);
        for (std::size_t g = 0; g < sizes.size(); ++g)
            fillGroup(kGroupWeights[g].c, sizes[g], hyphens[g + 1]);
    }

    void fillGroup(char32_t initial, std::size_t size, std::size_t hyphenQuota)
    {
        std::size_t present = countIn(initial, false);
        for (std::size_t h = 0; h < hyphenQuota && present < size; ++h, ++present)
            add(draw({{}, initial, true, false, false}), false);
        for (; present < size; ++present)
            add(draw({{}, initial, false, false, false}), false);
    }

    bool acceptable(const std::string &w, const Slot &kind) const
    {
        const std::size_t characters = countCharacters(w);
        if (characters < 2 || characters > 18 || w.size() > 52)
            return false;
        if (m_all.count(w) || m_excluded.count(w))
            return false;
        for (std::string_view family : kClosedFamilies) {
            if (beginsWith(w, family))
                return false;
        }
        return beginsWith(w, kKra) == kind.kra;
    }

    // A fresh word of the same kind as `kind`.
    std::string draw(const Slot &kind)
    {
        for (;;) {
            std::string w;
            if (kind.kra) {
                w = std::string(kKra);
                m_syllables.appendRime(w);
                const int syllables = m_syllables.wordLength();
                for (int i = 1; i < syllables; ++i)
                    m_syllables.appendSyllable(w, pick(m_r, kOnsets));
            } else {
                w = m_syllables.word(kind.initial, kind.hyphen ? m_syllables.nameLength() : m_syllables.wordLength());
            }
            if (kind.hyphen) {
                const int parts = m_r.chance(150) ? 3 : 2;
                for (int p = 1; p < parts; ++p) {
                    std::string part;
                    while (countCharacters(part) < 2) {
                        const char32_t initial = m_r.chance(80) ? pick(m_r, kVowelInitials) : pick(m_r, kOnsets);
                        part = m_syllables.word(initial, m_syllables.nameLength());
                    }
                    w += '-' + part;
                }
            }
            const std::size_t firstPart = countCharacters(w.substr(0, w.find('-')));
            if (acceptable(w, kind) && (!kind.hyphen || firstPart >= 2))
                return w;
        }
    }

    bool isPrefixWord(const std::string &w) const
    {
        const auto next = m_all.upper_bound(w);
        return next != m_all.end() && beginsWith(*next, w);
    }

    bool hasPrefixWord(const std::string &w) const
    {
        for (std::size_t i = decodeAt(w, 0).length; i < w.size(); i += decodeAt(w, i).length) {
            if (m_all.count(w.substr(0, i)))
                return true;
        }
        return false;
    }

    bool isolated(const std::string &w) const { return !isPrefixWord(w) && !hasPrefixWord(w); }

    std::size_t prefixCount() const
    {
        std::size_t n = 0;
        for (auto it = m_all.begin(); it != m_all.end(); ++it) {
            const auto next = std::next(it);
            n += next != m_all.end() && beginsWith(*next, *it);
        }
        return n;
    }

    void replace(std::size_t slot, std::string word)
    {
        m_all.erase(m_slots[slot].word);
        m_all.insert(word);
        m_slots[slot].word = std::move(word);
    }

    std::size_t randomSlot(bool (WordListBuilder::*fits)(const Slot &) const)
    {
        for (;;) {
            const std::size_t i = m_r.below(m_slots.size());
            if (!m_slots[i].fixed && (this->*fits)(m_slots[i]))
                return i;
        }
    }
    bool slotIsPrefix(const Slot &s) const { return isPrefixWord(s.word); }
    bool slotIsNotPrefix(const Slot &s) const { return !isPrefixWord(s.word); }
    bool slotIsolated(const Slot &s) const { return isolated(s.word); }

    // Fewer prefix words: a word that begins others gives way to one that
    // neither begins nor continues any.
    void dropPrefix()
    {
        const std::size_t i = randomSlot(&WordListBuilder::slotIsPrefix);
        m_all.erase(m_slots[i].word);
        std::string w;
        do
            w = draw(m_slots[i]);
        while (!isolated(w));
        m_all.insert(m_slots[i].word);
        replace(i, std::move(w));
    }

    // More prefix words: a word that begins none gets a longer form, which
    // takes the place of a word of the same kind that touches no other.
    void addPrefix()
    {
        for (;;) {
            const std::size_t i = randomSlot(&WordListBuilder::slotIsNotPrefix);
            std::string longer = m_slots[i].word;
            m_syllables.appendSyllable(longer, pick(m_r, kOnsets));
            if (!acceptable(longer, m_slots[i]) || isPrefixWord(longer))
                continue;
            const std::vector<std::size_t> &kin = m_byKind[m_slots[i].kind()];
            for (int tries = 0; tries < 20; ++tries) {
                const std::size_t j = kin[m_r.below(kin.size())];
                if (j != i && !m_slots[j].fixed && isolated(m_slots[j].word)) {
                    replace(j, std::move(longer));
                    return;
                }
            }
        }
    }

    void settlePrefixes()
    {
        for (int round = 0;; ++round) {
            const std::size_t n = prefixCount();
            if (n == m_prefixTarget)
                return;
            if (round > 100000)
                throw std::runtime_error("word list: the prefix count does not settle");
            if (n > m_prefixTarget)
                dropPrefix();
            else
                addPrefix();
        }
    }

    std::size_t bytes() const
    {
        std::size_t n = 0;
        for (const Slot &s : m_slots)
            n += s.word.size();
        return n;
    }

    // Brings the length of the list near its target with words that touch
    // no other, so the prefix count stays.
    void settleBytes()
    {
        std::size_t total = bytes();
        while (total + 40 < m_byteTarget || total > m_byteTarget + 40) {
            const bool longer = total < m_byteTarget;
            const std::size_t i = randomSlot(&WordListBuilder::slotIsolated);
            m_all.erase(m_slots[i].word);
            std::string w;
            for (int tries = 0; tries < 200 && w.empty(); ++tries) {
                std::string candidate = draw(m_slots[i]);
                const std::size_t old = m_slots[i].word.size();
                if (isolated(candidate) && (longer ? candidate.size() > old : candidate.size() < old))
                    w = std::move(candidate);
            }
            m_all.insert(m_slots[i].word);
            if (w.empty())
                continue;
            total = total - m_slots[i].word.size() + w.size();
            replace(i, std::move(w));
        }
    }

    // A Khmer dictionary order: after the first letter consonants come
    // first, then dependent vowels, then NIKAHIT and REAHMUK, then subscript
    // consonants; the other signs do not count, but ប with ៉ or ៊ is a letter
    // of its own after ប. The words of ឧ that stand among អ sort as អុ.
    static std::vector<int> sortKey(std::string_view w, bool asU)
    {
        static constexpr std::u32string_view vowelOrder = U"ាិីឹឺុូួើឿៀេែៃោៅ";
        std::vector<int> key;
        std::size_t i = decodeAt(w, 0).length;
        if (asU)
            key.push_back(300 + static_cast<int>(vowelOrder.find(U'ុ')));
        while (i < w.size()) {
            const Decoded d = decodeAt(w, i);
            i += d.length;
            const char32_t next = i < w.size() ? decodeAt(w, i).cp : 0;
            if (d.cp == '-') {
                key.push_back(1);
            } else if (isKhmerConsonant(d.cp)) {
                int weight = 100 + 2 * static_cast<int>(d.cp - 0x1780);
                if (d.cp == U'ប' && (next == U'៉' || next == U'៊'))
                    weight += 1;
                key.push_back(weight);
            } else if (isKhmerIndependentVowel(d.cp)) {
                key.push_back(200 + static_cast<int>(d.cp - 0x17A3));
            } else if (isKhmerDependentVowel(d.cp)) {
                key.push_back(300 + static_cast<int>(vowelOrder.find(d.cp)));
            } else if (d.cp == kNikahit || d.cp == kReahmuk) {
                key.push_back(d.cp == kNikahit ? 400 : 401);
            } else if (d.cp == kCoeng && isKhmerConsonant(next)) {
                key.push_back(500 + static_cast<int>(next - 0x1780));
                i += decodeAt(w, i).length;
            }
        }
        return key;
    }

    std::vector<std::string> ordered()
    {
        // Two ឧ words, not known ones, go among the អ words.
        std::vector<std::size_t> u;
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i].initial == kVowelU && !m_slots[i].fixed)
                u.push_back(i);
        }
        std::set<std::size_t> amongQa;
        while (amongQa.size() < 2)
            amongQa.insert(u[m_r.below(u.size())]);

        struct Entry {
            int group;
            std::vector<int> key;
            const std::string *word;
        };
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            const bool asU = amongQa.count(i) > 0;
            const int group = groupRank(asU ? kLetterQa : m_slots[i].initial);
            entries.push_back({group, sortKey(m_slots[i].word, asU), &m_slots[i].word});
        }
        std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
            if (a.group != b.group)
                return a.group < b.group;
            if (a.key != b.key)
                return a.key < b.key;
            return *a.word < *b.word;
        });
        std::vector<std::string> words;
        for (const Entry &e : entries) {
            if (*e.word != kLastWord)
                words.push_back(*e.word);
        }
        words.emplace_back(kLastWord);
        return words;
    }

    Random &m_r;
    Syllables m_syllables;
    std::size_t m_prefixTarget;
    std::size_t m_byteTarget;
    std::unordered_set<std::string> m_excluded;
    std::vector<Slot> m_slots;
    std::set<std::string> m_all;
    std::map<int, std::vector<std::size_t>> m_byKind;
};

// ---------------------------------------------------------------------------
// How many body lines each entry has: a falling curve through fixed points,
// 56 entries above 1,000 and 1,848 of one line, summing to 396,460.

struct Knot {
    std::size_t rank;
    unsigned size;
};
constexpr Knot kSizeCurve[] = {
    {1, kLargestEntry}, {2, kSecondEntry}, {3, 5150},  {5, 4400},  {8, kTopNumeralEntry},
    {12, 2900},         {20, 2150},        {35, 1480}, {56, 1001}, {57, 1000},
    {80, 760},          {120, 520},        {200, 330}, {350, 196}, {600, 118},
    {1000, 68},         {1600, 38},        {2400, 19}, {3300, 9},  {4200, 4},
    {4941, 2},
};
constexpr std::size_t kTopNumeralRank = 8;

std::vector<unsigned> entrySizesByRank()
{
    std::vector<unsigned> sizes(kWords + 1, 1); // index 0 unused
    for (std::size_t k = 0; k + 1 < std::size(kSizeCurve); ++k) {
        const Knot a = kSizeCurve[k], b = kSizeCurve[k + 1];
        for (std::size_t r = a.rank; r <= b.rank; ++r) {
            const std::size_t span = b.rank - a.rank;
            sizes[r] = static_cast<unsigned>((a.size * (b.rank - r) + b.size * (r - a.rank) + span / 2) / span);
        }
    }
    // Settle the sum on the entries between 1,000 and 2 lines, keeping the
    // curve falling.
    const std::size_t firstMiddle = 57, lastMiddle = kWords - kSingleLineEntries;
    std::size_t sum = 0;
    for (std::size_t r = 1; r <= kWords; ++r)
        sum += sizes[r];
    while (sum != kBodyLines) {
        const bool up = sum < kBodyLines;
        bool moved = false;
        for (std::size_t r = firstMiddle; r <= lastMiddle && sum != kBodyLines; ++r) {
            const unsigned s = sizes[r];
            if (up && s < 1000 && (r == firstMiddle || sizes[r - 1] > s)) {
                ++sizes[r], ++sum, moved = true;
            } else if (!up && s > 2 && (r == lastMiddle || sizes[r + 1] < s)) {
                --sizes[r], --sum, moved = true;
            }
        }
        if (!moved)
            throw std::runtime_error("entry sizes: the sum does not settle");
    }
    return sizes;
}

// Gives every word its number of body lines. Short, plain words are the
// frequent ones; numerals stay below "១", the longest word occurs once.
std::vector<unsigned> assignEntrySizes(Random &r, const std::vector<std::string> &words)
{
    const std::vector<unsigned> byRank = entrySizesByRank();
    std::vector<unsigned> sizes(words.size(), 0);
    std::vector<std::pair<std::uint32_t, std::size_t>> keyed;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string &w = words[i];
        if (w == "យេហូវ៉ា") {
            sizes[i] = byRank[1];
        } else if (w == "កូន") {
            sizes[i] = byRank[2];
        } else if (w == "១") {
            sizes[i] = byRank[kTopNumeralRank];
        } else if (w == kLongestWord) {
            longest = i;
        } else {
            std::uint32_t key = r.below(1u << 24) / static_cast<std::uint32_t>(2 + countCharacters(w));
            if (w.find('-') != std::string::npos)
                key /= 4;
            if (const auto n = parseKhmerNumber(w))
                key = n->value <= 12 ? key / 2 : key / static_cast<std::uint32_t>(4 * n->digits);
            keyed.emplace_back(key, i);
        }
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // Numerals wait until well below the rank of "១".
    constexpr std::size_t kWordsBeforeNumerals = 20;
    std::vector<std::size_t> order, deferred;
    for (const auto &keyAndWord : keyed) {
        const std::size_t i = keyAndWord.second;
        if (parseKhmerNumber(words[i]) && order.size() < kWordsBeforeNumerals) {
            deferred.push_back(i);
            continue;
        }
        order.push_back(i);
        if (order.size() >= kWordsBeforeNumerals) {
            order.insert(order.end(), deferred.begin(), deferred.end());
            deferred.clear();
        }
    }
    order.insert(order.end(), deferred.begin(), deferred.end());
    std::size_t rank = 3;
    for (std::size_t i : order) {
        if (rank == kTopNumeralRank)
            ++rank;
        sizes[i] = byRank[rank++];
    }
    sizes[longest] = byRank[rank++];
    if (rank != kWords + 1 || sizes[longest] != 1)
        throw std::runtime_error("entry sizes: ranks do not come out");
    return sizes;
}

// ---------------------------------------------------------------------------
// The Bible as the references see it: 66 books, their chapters, a verse
// count for each chapter, and the psalms that have a heading.

struct Chapter {
    int book;
    int number;
    int verses;
    int firstVerse; // index of its verse 1 among all verses
    bool heading;
};

class Bible {
public:
    explicit Bible(Random &r)
    {
        std::vector<int> psalms;
        for (int b = 1; b <= kBookCount; ++b) {
            m_bookFirstVerse.push_back(m_verses);
            m_bookFirstChapter.push_back(static_cast<int>(m_chapters.size()));
            for (int c = 1; c <= book(b).chapters; ++c) {
                int verses = b == kPsalms ? r.between(5, 24) : r.between(10, 40);
                if (b == kPsalms && c == 119)
                    verses = kMaxVerse;
                if (b == kPsalms && c == 117)
                    verses = 2;
                if (b == kPsalms)
                    psalms.push_back(static_cast<int>(m_chapters.size()));
                m_chapters.push_back({b, c, verses, m_verses, false});
                m_verses += verses;
            }
        }
        m_bookFirstVerse.push_back(m_verses);
        m_bookFirstChapter.push_back(static_cast<int>(m_chapters.size()));
        for (std::size_t i = 0; i < 116; ++i) {
            std::swap(psalms[i], psalms[i + r.below(psalms.size() - i)]);
            m_chapters[static_cast<std::size_t>(psalms[i])].heading = true;
        }
    }

    int verses() const { return m_verses; }
    int bookVerses(int b) const { return m_bookFirstVerse[b] - m_bookFirstVerse[b - 1]; }
    int bookFirstVerse(int b) const { return m_bookFirstVerse[b - 1]; }
    const Chapter &chapter(int book, int number) const
    {
        return m_chapters[static_cast<std::size_t>(m_bookFirstChapter[book - 1] + number - 1)];
    }
    // The chapter that holds verse `index` of the whole Bible.
    const Chapter &chapterOf(int index) const
    {
        const auto it = std::upper_bound(m_chapters.begin(), m_chapters.end(), index,
                                         [](int i, const Chapter &c) { return i < c.firstVerse; });
        return *std::prev(it);
    }

private:
    std::vector<Chapter> m_chapters;
    std::vector<int> m_bookFirstVerse;
    std::vector<int> m_bookFirstChapter;
    int m_verses = 0;
};

// One distinct reference of an entry and how many body lines give it.
struct Reference {
    std::uint8_t book;
    std::uint8_t chapter;
    std::uint8_t verse; // 0 on a heading line
    std::uint16_t lines;

    std::uint32_t packed() const { return static_cast<std::uint32_t>(book) << 16 | chapter << 8 | verse; }
    bool operator<(const Reference &o) const { return packed() < o.packed(); }
};

// Tuned so that the book and chapter fields come out as often as in the
// shipped data: a word keeps to a few books and returns to its chapters.
constexpr unsigned kHomeBookPerMille = 650;
constexpr unsigned kSameChapterPerMille = 40;

class ReferenceSampler {
public:
    ReferenceSampler(Random &r, const Bible &bible) : m_r(r), m_bible(bible) {}

    std::vector<Reference> sample(std::size_t count)
    {
        std::vector<int> homes;
        const int homeBooks = 1 + static_cast<int>(m_r.below(3)) + static_cast<int>(count / 150);
        for (int h = 0; h < homeBooks; ++h)
            homes.push_back(
                m_bible.chapterOf(static_cast<int>(m_r.below(static_cast<std::uint64_t>(m_bible.verses())))).book);

        std::vector<Reference> refs;
        std::unordered_set<std::uint32_t> seen;
        int misses = 0;
        while (refs.size() < count) {
            Reference ref{};
            if (misses > 30) {
                ref = at(static_cast<int>(m_r.below(static_cast<std::uint64_t>(m_bible.verses()))));
            } else if (!refs.empty() && m_r.chance(kSameChapterPerMille)) {
                const Reference &near = refs[m_r.below(refs.size())];
                ref = near;
                ref.verse = static_cast<std::uint8_t>(m_r.between(1, m_bible.chapter(near.book, near.chapter).verses));
            } else if (m_r.chance(kHomeBookPerMille)) {
                const int b = homes[m_r.below(homes.size())];
                ref = at(m_bible.bookFirstVerse(b)
                         + static_cast<int>(m_r.below(static_cast<std::uint64_t>(m_bible.bookVerses(b)))));
            } else {
                ref = at(static_cast<int>(m_r.below(static_cast<std::uint64_t>(m_bible.verses()))));
            }
            if (seen.insert(ref.packed()).second) {
                refs.push_back(ref);
                misses = 0;
            } else {
                ++misses;
            }
        }
        std::sort(refs.begin(), refs.end());
        return refs;
    }

private:
    Reference at(int verseIndex) const
    {
        const Chapter &c = m_bible.chapterOf(verseIndex);
        return {static_cast<std::uint8_t>(c.book), static_cast<std::uint8_t>(c.number),
                static_cast<std::uint8_t>(verseIndex - c.firstVerse + 1), 1};
    }

    Random &m_r;
    const Bible &m_bible;
};

// The references of every entry: repeated references first chosen among all
// body lines, then distinct verses drawn, then some psalm verses moved into
// the psalm's heading.
std::vector<std::vector<Reference>> makeReferences(Random &r, const Bible &bible, const std::vector<unsigned> &sizes)
{
    std::size_t candidates = 0;
    for (unsigned n : sizes)
        candidates += n - 1;
    Selection repeats(kRepeatedReferences, candidates);
    ReferenceSampler sampler(r, bible);

    std::vector<std::vector<Reference>> entries;
    entries.reserve(sizes.size());
    for (unsigned n : sizes) {
        std::vector<std::uint16_t> lines{1};
        for (unsigned i = 1; i < n; ++i) {
            if (repeats.next(r))
                ++lines.back();
            else
                lines.push_back(1);
        }
        std::vector<Reference> refs = sampler.sample(lines.size());
        for (std::size_t i = 0; i < refs.size(); ++i)
            refs[i].lines = lines[i];
        entries.push_back(std::move(refs));
    }

    // Heading lines: at most one per entry and psalm, from an early verse
    // given on one line only, so no other count moves.
    const auto eligible = [&](const std::vector<Reference> &refs, std::size_t i) {
        const Reference &ref = refs[i];
        if (ref.book != kPsalms || ref.verse > 3 || ref.lines != 1 || !bible.chapter(ref.book, ref.chapter).heading)
            return false;
        for (std::size_t j = i; j-- > 0 && refs[j].chapter == ref.chapter && refs[j].book == ref.book;) {
            if (refs[j].lines == 1 && refs[j].verse <= 3)
                return false; // an earlier candidate of the same psalm
        }
        return true;
    };
    std::size_t headingCandidates = 0;
    for (const auto &refs : entries) {
        for (std::size_t i = 0; i < refs.size(); ++i)
            headingCandidates += eligible(refs, i);
    }
    if (headingCandidates < kHeadingLines)
        throw std::runtime_error("references: too few psalm verses for the heading lines");
    Selection headings(kHeadingLines, headingCandidates);
    for (auto &refs : entries) {
        std::vector<std::size_t> chosen;
        for (std::size_t i = 0; i < refs.size(); ++i) {
            if (eligible(refs, i) && headings.next(r))
                chosen.push_back(i);
        }
        for (std::size_t i : chosen)
            refs[i].verse = 0;
        if (!chosen.empty())
            std::sort(refs.begin(), refs.end());
    }
    return entries;
}

// ---------------------------------------------------------------------------
// Excerpts: Khmer running text with U+200B between words, U+0020 between
// phrases, U+00A0 before ។, U+200D before ៗ and inside quotation marks and
// brackets, and the marker in place of the occurrence.

class Vocabulary {
public:
    Vocabulary(const std::vector<std::string> &words, const std::vector<unsigned> &sizes)
    {
        std::uint32_t total = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            total += sizes[i];
            m_words.push_back(words[i]);
            m_cumulative.push_back(total);
        }
        // The excluded words are the most frequent of all.
        const std::uint32_t each = total / 70;
        for (std::string_view word : excludedWordList()) {
            total += each;
            m_words.emplace_back(word);
            m_cumulative.push_back(total);
        }
    }

    const std::string &pick(Random &r) const
    {
        const std::uint32_t x = r.below(m_cumulative.back());
        const auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), x);
        return m_words[static_cast<std::size_t>(it - m_cumulative.begin())];
    }

private:
    std::vector<std::string> m_words;
    std::vector<std::uint32_t> m_cumulative;
};

struct Piece {
    std::string text;
    std::size_t characters = 0;

    void add(std::string_view s)
    {
        text += s;
        characters += countCharacters(s);
    }
};

constexpr std::size_t kSideCharacters = 49;
constexpr std::size_t kContextCharacters = 61;
constexpr std::size_t kContextBytes = 175;

class ExcerptWriter {
public:
    ExcerptWriter(Random &r, const Vocabulary &vocabulary) : m_r(r), m_vocabulary(vocabulary) {}

    // An excerpt around `marker` of at least `minBytes` and at most `maxBytes`.
    std::string write(std::string_view marker, std::size_t minBytes, std::size_t maxBytes)
    {
        for (;;) {
            const std::size_t target = static_cast<std::size_t>(m_r.between(kShortestTarget, kContextCharacters));
            std::string text = attempt(marker, target, m_r.below(100), maxBytes);
            if (text.size() >= minBytes && countCharacters(text) >= 4)
                return text;
        }
    }

    // An excerpt of exactly `bytes` bytes, the marker inside.
    std::string writeExactly(std::string_view marker, std::size_t bytes)
    {
        for (int tries = 0; tries < 100000; ++tries) {
            std::string text = attempt(marker, kContextCharacters, 50, bytes);
            if (text.size() == bytes)
                return text;
        }
        throw std::runtime_error("excerpts: no excerpt of " + std::to_string(bytes) + " bytes");
    }

private:
    // Tuned so that the concordance text comes to its size.
    static constexpr int kShortestTarget = 27;

    enum class Join { Word, Phrase, Sentence, Joiner };

    Join join()
    {
        const unsigned x = m_r.below(1000);
        return x < 700 ? Join::Word : x < 930 ? Join::Phrase : x < 985 ? Join::Sentence : Join::Joiner;
    }

    std::string token()
    {
        const unsigned x = m_r.below(1000);
        const std::string &w = m_vocabulary.pick(m_r);
        if (x < 20)
            return w + std::string(kZeroWidthJoiner) + "ៗ";
        if (x < 35)
            return "«" + std::string(kZeroWidthJoiner) + w + std::string(kZeroWidthJoiner) + "»";
        if (x < 45)
            return "(" + std::string(kZeroWidthJoiner) + w + std::string(kZeroWidthJoiner) + ")";
        if (x < 60)
            return khmerNumber(1 + m_r.below(300));
        if (x < 65)
            return "—";
        if (x < 72)
            return w + "៖";
        return w;
    }

    // Between two tokens away from the marker.
    static std::string separator(Join j)
    {
        switch (j) {
        case Join::Word:
            return std::string(kZeroWidthSpace);
        case Join::Phrase:
            return " ";
        case Join::Sentence:
            return std::string(kNoBreakSpace) + "។ ";
        case Join::Joiner:
            return std::string(kZeroWidthSpace);
        }
        return std::string(kZeroWidthSpace);
    }

    static bool fits(const Piece &side, const std::string &piece, std::size_t characters, std::size_t bytes)
    {
        return side.text.size() + piece.size() <= bytes && side.characters + countCharacters(piece) <= characters;
    }

    // Text after the marker: the one space that the rule puts beside it,
    // then tokens outward.
    Piece right(std::size_t characters, std::size_t bytes)
    {
        Piece side;
        std::string piece;
        switch (join()) {
        case Join::Word:
            piece = " " + std::string(kZeroWidthSpace) + token();
            break;
        case Join::Phrase:
            piece = std::string(kNoBreakSpace) + token();
            break;
        case Join::Sentence:
            piece = std::string(kNoBreakSpace) + "។ " + token();
            break;
        case Join::Joiner:
            piece = " " + std::string(kZeroWidthJoiner) + (m_r.chance(500) ? "ៗ" : "»");
            break;
        }
        while (fits(side, piece, characters, bytes)) {
            side.add(piece);
            piece = separator(join()) + token();
        }
        const std::string khan = std::string(kNoBreakSpace) + "។";
        if (!side.text.empty() && m_r.chance(250) && fits(side, khan, characters, bytes))
            side.add(khan);
        return side;
    }

    // Text before the marker, built outward from it and then put in reading
    // order.
    Piece left(std::size_t characters, std::size_t bytes)
    {
        Piece outward;
        std::vector<std::string> parts;
        std::string part;
        switch (join()) {
        case Join::Word:
            part = token() + std::string(kZeroWidthSpace) + " ";
            break;
        case Join::Phrase:
            part = token() + std::string(kNoBreakSpace);
            break;
        case Join::Sentence:
            part = token() + std::string(kNoBreakSpace) + "។" + std::string(kNoBreakSpace);
            break;
        case Join::Joiner:
            part = "«" + std::string(kZeroWidthJoiner) + " ";
            break;
        }
        while (fits(outward, part, characters, bytes)) {
            outward.add(part);
            parts.push_back(std::move(part));
            part = token() + separator(join());
        }
        Piece side;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            side.add(*it);
        return side;
    }

    std::string attempt(std::string_view marker, std::size_t target, unsigned placement, std::size_t maxBytes)
    {
        const std::size_t room = target - 2;
        std::size_t leftCharacters;
        if (placement < 8)
            leftCharacters = 0;
        else if (placement < 16)
            leftCharacters = room;
        else
            leftCharacters = m_r.below(room + 1);
        leftCharacters = std::min(leftCharacters, kSideCharacters);
        const std::size_t rightCharacters = std::min(room - std::min(room, leftCharacters), kSideCharacters);
        const std::size_t bytes = std::min(maxBytes, kContextBytes) - marker.size();

        const Piece before = left(leftCharacters, bytes * leftCharacters / std::max<std::size_t>(room, 1));
        const Piece after = right(rightCharacters, bytes - before.text.size());
        return before.text + std::string(marker) + after.text;
    }

    Random &m_r;
    const Vocabulary &m_vocabulary;
};

// ---------------------------------------------------------------------------
// Writing the two texts.

void appendLine(std::string &text, std::string_view line)
{
    if (!text.empty())
        text += kCrLf;
    text += line;
}

std::string writeList(const std::vector<std::string> &words)
{
    std::string list;
    for (const std::string &w : words)
        appendLine(list, w);
    return list;
}

class ConcWriter {
public:
    ConcWriter(Random &r, const Vocabulary &vocabulary, std::size_t bodyLines)
        : m_excerpts(r, vocabulary), m_exactLine(bodyLines / 3 + r.below(bodyLines / 3))
    {
        m_text.reserve(52u << 20);
    }

    void writeEntry(const std::string &headword, const std::vector<Reference> &refs,
                    std::vector<bool>::const_iterator identical)
    {
        std::size_t lines = 0;
        for (const Reference &ref : refs)
            lines += ref.lines;
        appendLine(m_text, "#" + headword + std::string(kHeaderSeparator) + khmerNumber(static_cast<unsigned>(lines)));

        const std::string marker = headword.substr(0, decodeAt(headword, 0).length) + ".";
        const Reference *before = nullptr;
        std::string previous;
        for (const Reference &ref : refs) {
            for (unsigned k = 0; k < ref.lines; ++k) {
                std::string prefix;
                const bool bookGiven = !before || before->book != ref.book;
                const bool chapterGiven = bookGiven || before->chapter != ref.chapter;
                if (k == 0 && bookGiven)
                    prefix += book(ref.book).abbreviation;
                prefix += '\t';
                if (k == 0 && chapterGiven)
                    prefix += khmerNumber(ref.chapter);
                prefix += '\t';
                if (k == 0 && chapterGiven)
                    prefix += ':';
                prefix += '\t';
                prefix += ref.verse == 0 ? std::string(kHeadingVerse) : khmerNumber(ref.verse);
                prefix += '\t';

                std::string line;
                if (k > 0 && *identical++) {
                    line = previous;
                } else {
                    do
                        line = prefix + excerpt(marker, prefix.size());
                    while (line == previous);
                }
                appendLine(m_text, line);
                previous = std::move(line);
                ++m_line;
            }
            before = &ref;
        }
    }

    std::string take() { return std::move(m_text); }

private:
    std::string excerpt(const std::string &marker, std::size_t prefixBytes)
    {
        const std::size_t maxBytes = std::min(kContextBytes, kLongestBodyLine - prefixBytes);
        if (m_line >= m_exactLine && !m_exactDone && prefixBytes + kContextBytes >= kLongestBodyLine) {
            m_exactDone = true;
            return m_excerpts.writeExactly(marker, maxBytes);
        }
        const std::size_t minBytes = prefixBytes < 24 ? 24 - prefixBytes : 0;
        return m_excerpts.write(marker, minBytes, maxBytes);
    }

    ExcerptWriter m_excerpts;
    std::size_t m_exactLine;
    bool m_exactDone = false;
    std::size_t m_line = 0;
    std::string m_text;
};

// Which repeated lines copy the line before byte for byte: only a line whose
// line before gives neither book nor chapter can.
std::vector<bool> chooseIdenticalLines(Random &r, const std::vector<std::vector<Reference>> &entries)
{
    std::vector<bool> eligible;
    for (const auto &refs : entries) {
        for (std::size_t i = 0; i < refs.size(); ++i) {
            const bool firstGivesNothing =
                i > 0 && refs[i - 1].book == refs[i].book && refs[i - 1].chapter == refs[i].chapter;
            for (unsigned k = 1; k < refs[i].lines; ++k)
                eligible.push_back(k > 1 || firstGivesNothing);
        }
    }
    const std::size_t count = static_cast<std::size_t>(std::count(eligible.begin(), eligible.end(), true));
    Selection identical(kIdenticalRepeats, count);
    std::vector<bool> chosen;
    for (bool e : eligible)
        chosen.push_back(e && identical.next(r));
    return chosen;
}

// ---------------------------------------------------------------------------
// The fixed figures, checked on the texts themselves.

void checkShape(const std::string &list, const std::string &conc)
{
    const Figures f = measurePair(list, conc);
    const auto require = [&f](bool ok, const std::string &what) {
        if (!ok)
            throw std::runtime_error("generated pair: wrong " + what + "; its figures:\n" + describe(f));
    };
    require(f.words == kWords && f.numerals == kNumerals && f.khmerWords == kKhmerWords, "word counts");
    require(f.smallestNumeral == 1 && f.largestNumeral == 7337, "numeral values");
    require(f.prefixWords == kPrefixWords, "prefix words: " + std::to_string(f.prefixWords));
    require(f.hyphenWords == kHyphenWords, "hyphenated words");
    require(f.singleDigitWords == 9 && f.singleLetterWords == kSingleLetters, "one-character words");
    require(f.headerLines == kWords && f.bodyLines == kBodyLines, "line counts");
    require(f.largestWord == "យេហូវ៉ា" && f.largestEntry == kLargestEntry, "largest entry");
    require(f.secondWord == "កូន" && f.secondEntry == kSecondEntry, "second entry");
    require(f.topNumeral == "១" && f.topNumeralEntry == kTopNumeralEntry, "numeral entry");
    require(f.singleLineEntries == kSingleLineEntries && f.entriesOver1000 == kEntriesOver1000, "entry sizes");
    require(f.repeatedReferences == kRepeatedReferences && f.identicalToBefore == kIdenticalRepeats, "repeats");
    require(f.headingLines == kHeadingLines, "heading lines");
    require(f.longestHeader == 77 && f.longestHeaderWord == kLongestWord, "longest header line");
    require(f.longestBody == kLongestBodyLine, "longest body line");

    const std::vector<std::string_view> words = splitCrLf(list);
    require(words.front() == "១" && words.back() == kLastWord, "first and last word");
    const auto family = [&](std::string_view prefix) { return wordsBeginningWith(words, prefix); };
    using List = std::vector<std::string_view>;
    require(family("ក").size() == kKaWords && family("ក").front() == "ក", "words of ក");
    require(family(kKra).size() == kKraWords && family(kKra).front() == kKra, "words of ក្រ");
    require(family("កូន") == List{"កូន", "កូនេលាស"}, "words of កូន");
    require(family("យេហូវ៉ា") == List{"យេហូវ៉ា", "យេហូវ៉ា-នីស៊ី", "យេហូវ៉ា-យីរេ", "យេហូវ៉ា-សាឡិម"}, "words of យេហូវ៉ា");
    require(family("អែល-") == List{"អែល-បេត-អែល", "អែល-ប៉ារ៉ាន", kLongestWord}, "words of អែល-");
    require(family("១").size() == kOneWords && family("១០") == List{"១០", "១០០", "១០៥", "១០១៧", "១០៥២"},
            "numerals of ១");
    const auto lastQa =
        std::find_if(words.rbegin(), words.rend(), [](std::string_view w) { return beginsWith(w, "អ"); });
    require(std::count_if(words.begin(), lastQa.base(), [](std::string_view w) { return beginsWith(w, "ឧ"); }) == 2,
            "two ឧ words among the អ words");
}

} // namespace

GeneratedPair generatePair()
{
    Random wordRandom(0x7E5012);
    const std::vector<unsigned> numerals = makeNumerals(wordRandom);
    std::vector<std::string> words;
    std::size_t numeralBytes = 0;
    for (unsigned n : numerals) {
        words.push_back(khmerNumber(n));
        numeralBytes += words.back().size();
    }
    const std::size_t numeralPrefixes = countPrefixWords({words.begin(), words.end()});
    WordListBuilder builder(wordRandom, kPrefixWords - numeralPrefixes, kListBytes - 2 * (kWords - 1) - numeralBytes);
    for (std::string &w : builder.build())
        words.push_back(std::move(w));

    Random sizeRandom(0x51E5);
    const std::vector<unsigned> sizes = assignEntrySizes(sizeRandom, words);

    Random referenceRandom(0xB1B1E);
    const Bible bible(referenceRandom);
    const std::vector<std::vector<Reference>> entries = makeReferences(referenceRandom, bible, sizes);
    const std::vector<bool> identical = chooseIdenticalLines(referenceRandom, entries);

    Random textRandom(0x7E47);
    const Vocabulary vocabulary(words, sizes);
    ConcWriter conc(textRandom, vocabulary, kBodyLines);
    auto nextIdentical = identical.begin();
    for (std::size_t i = 0; i < words.size(); ++i) {
        conc.writeEntry(words[i], entries[i], nextIdentical);
        for (const Reference &ref : entries[i])
            nextIdentical += ref.lines - 1;
    }

    GeneratedPair pair{writeList(words), conc.take()};
    checkShape(pair.list, pair.conc);
    return pair;
}

} // namespace tevorin
