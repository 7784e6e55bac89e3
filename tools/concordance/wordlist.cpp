/*
 * Builds a Khmer word list: numerals in ascending order, then Khmer words grouped by first letter
 * and sorted in a dictionary order. A prefix word is one that begins another word of the list.
 * makeWordList draws the numerals first, subtracts their bytes and prefix words from the list's
 * totals and hands the rest to WordListBuilder as targets. The builder places the known words,
 * fills every letter group to its size, then swaps single words until the prefix count is exact
 * and the byte length near its target, and sorts last. Swaps keep a word's kind, so the group
 * sizes set early on still hold at the end.
 */
#include "wordlist.h"

#include "bytestring.h"
#include "concordanceformat.h"
#include "excludedwords.h"
#include "figures.h"
#include "khmertext.h"
#include "shape.h"
#include "syllables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace tevorin {

namespace {

// Words the data is known to hold. The prefix families "កូន", "យេហូវ៉ា" and
// "អែល-" are closed: no other word begins with them.
constexpr std::array<std::string_view, 14> kKnownWords = {
    "ក",        "ក្រ",        "កក់",         "កូន",          "កូនេលាស",    "ដុះ",         "យេហូវ៉ា",
    "យេហូវ៉ា-នីស៊ី", "យេហូវ៉ា-យីរេ", "យេហូវ៉ា-សាឡិម", "អែល-បេត-អែល", "អែល-ប៉ារ៉ាន", kLongestWord, kLastWord,
};
constexpr std::array<std::string_view, 3> kClosedFamilies = {"កូន", "យេហូវ៉ា", "អែល-"};

// `count` distinct values of from..to, in the order drawn.
void takeSome(Random &r, unsigned from, unsigned to, std::size_t count, std::vector<unsigned> &out)
{
    // A partial shuffle: step i swaps a random value of the untouched tail into position i, so no
    // value can come twice. `count` may not exceed to - from + 1, or the tail runs empty; 70
    // values out of 20..99 leave ten of the eighty unused.
    std::vector<unsigned> pool;
    for (unsigned v = from; v <= to; ++v)
        pool.push_back(v);
    for (std::size_t i = 0; i < count; ++i) {
        std::swap(pool[i], pool[i + r.below(pool.size() - i)]);
        out.push_back(pool[i]);
    }
}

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
    // Each share is the difference of two rounded-down running totals, so rounding losses carry
    // over to later shares instead of adding up. Weights 1, 1, 1 with a total of 10 give the
    // running totals 3, 6, 10 and so the shares 3, 3, 4. The weights must not sum to zero, and the
    // product is formed in 64 bits before the division.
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

// Holds the words twice: m_slots has them with their kind, m_all has the same words sorted for the
// prefix tests. The steps of build() depend on their order: settleBytes keeps the prefix count,
// while settlePrefixes changes the byte length, so the prefixes must be settled first.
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
    // One place in the list. The word may be swapped for another, but initial, hyphen and kra stay
    // as set, since every replacement is made for the same kind. A fixed slot keeps its word for
    // good.
    struct Slot {
        std::string word;
        char32_t initial;
        bool hyphen;
        bool kra;
        bool fixed;
        // Packs the three traits into one number without collisions, as the flags take the two low
        // bits. For ក, 0x1780 or 6016, a plain word gives 24064, a ក្រ word 24065 and a hyphenated
        // one 24066.
        int kind() const { return static_cast<int>(initial) * 4 + hyphen * 2 + kra; }
    };

    void add(std::string word, bool fixed)
    {
        const char32_t initial = decodeAt(word, 0).cp;
        const bool hyphen = word.find('-') != std::string::npos;
        const bool kra = beginsWith(word, kKra);
        m_all.insert(word);
        // The index is the size before the push below, so it names the slot about to be added.
        // Slots are never removed or reordered, which keeps these indexes valid through all later
        // swaps.
        m_byKind[Slot{{}, initial, hyphen, kra, false}.kind()].push_back(m_slots.size());
        m_slots.push_back({std::move(word), initial, hyphen, kra, fixed});
    }

    void placeKnownWords()
    {
        for (std::string_view w : kKnownWords)
            add(std::string(w), true);
        std::u32string letters(kSingleLetterCandidates);
        // Runs one short of kSingleLetters because ក is already in place as a known word. Drawn
        // words have at least two characters, so no further single letters join later.
        for (std::size_t i = 0; i + 1 < kSingleLetters; ++i) {
            std::swap(letters[i], letters[i + m_r.below(letters.size() - i)]);
            std::string letter;
            appendUtf8(letter, letters[i]);
            add(std::move(letter), true);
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
        // ក is not in kGroupWeights, so its weight goes in front. This shifts the result by one:
        // hyphens[0] belongs to ក and hyphens[g + 1] to group g.
        hyphenWeights.insert(hyphenWeights.begin(), 300);
        const std::vector<std::size_t> hyphens = shares(hyphenWeights, kHyphenWords - knownHyphens);

        // ក: the ក្រ family first, then the rest.
        const std::size_t knownKra = static_cast<std::size_t>(
            std::count_if(m_slots.begin(), m_slots.end(), [](const Slot &s) { return s.kra; }));
        for (std::size_t i = knownKra; i < kKraWords; ++i)
            add(draw({{}, U'ក', false, true, false}), false);
        // The ក្រ words drawn above already count as present in this group, so only the remainder
        // up to kKaWords is drawn. Filling the group first would leave them no room within its
        // size.
        fillGroup(U'ក', kKaWords, hyphens[0]);
        for (std::size_t g = 0; g < sizes.size(); ++g)
            fillGroup(kGroupWeights[g].c, sizes[g], hyphens[g + 1]);
    }

    void fillGroup(char32_t initial, std::size_t size, std::size_t hyphenQuota)
    {
        // Known words and single letters of this letter count towards the size. Hyphenated words
        // come first, but the group size takes precedence over their quota.
        std::size_t present = countIn(initial, false);
        for (std::size_t h = 0; h < hyphenQuota && present < size; ++h, ++present)
            add(draw({{}, initial, true, false, false}), false);
        for (; present < size; ++present)
            add(draw({{}, initial, false, false, false}), false);
    }

    bool acceptable(const std::string &w, const Slot &kind) const
    {
        const std::size_t characters = countCharacters(w);
        // Khmer letters take three bytes each in UTF-8, so 52 bytes hold seventeen of them and one
        // hyphen (17 * 3 + 1).
        if (characters < 2 || characters > 18 || w.size() > 52)
            return false;
        if (m_all.count(w) || m_excluded.count(w))
            return false;
        for (std::string_view family : kClosedFamilies) {
            if (beginsWith(w, family))
                return false;
        }
        // A plain ក word can come out beginning with ក្រ by chance. Refusing it keeps the number
        // of ក្រ words at the count set in fillGroups.
        return beginsWith(w, kKra) == kind.kra;
    }

    // A fresh word of the same kind as `kind`.
    std::string draw(const Slot &kind)
    {
        // Draws again until a word passes, judging freshness against m_all as it stands. A caller
        // that has taken a word out of m_all must therefore rule out getting the same word back.
        for (;;) {
            std::string w;
            if (kind.kra) {
                w = std::string(kKra);
                m_syllables.appendRime(w);
                const int syllables = m_syllables.wordLength();
                for (int i = 1; i < syllables; ++i)
                    m_syllables.appendSyllable(w, m_syllables.onset());
            } else {
                w = m_syllables.word(kind.initial, kind.hyphen ? m_syllables.nameLength() : m_syllables.wordLength());
            }
            if (kind.hyphen) {
                const int parts = m_r.chance(150) ? 3 : 2;
                for (int p = 1; p < parts; ++p) {
                    std::string part;
                    while (countCharacters(part) < 2) {
                        const char32_t initial = m_r.chance(80) ? m_syllables.vowelInitial() : m_syllables.onset();
                        part = m_syllables.word(initial, m_syllables.nameLength());
                    }
                    w += '-' + part;
                }
            }
            // The later parts are redrawn until they have two characters, but the first part comes
            // straight from the generator, so it is checked here. Without a hyphen, find returns
            // npos and the whole word is counted.
            const std::size_t firstPart = countCharacters(w.substr(0, w.find('-')));
            if (acceptable(w, kind) && (!kind.hyphen || firstPart >= 2))
                return w;
        }
    }

    bool isPrefixWord(const std::string &w) const
    {
        // In byte order all words that begin with w stand directly after it, so looking at the
        // next one is enough. w itself need not be in the set.
        const auto next = m_all.upper_bound(w);
        return next != m_all.end() && beginsWith(*next, w);
    }

    bool hasPrefixWord(const std::string &w) const
    {
        // Looks up every shorter beginning of w, cutting only between characters: a word of three
        // characters is tested with its first one and its first two. A single letter in the list
        // therefore counts as a prefix of every longer word starting with it.
        for (std::size_t i = decodeAt(w, 0).length; i < w.size(); i += decodeAt(w, i).length) {
            if (m_all.count(w.substr(0, i)))
                return true;
        }
        return false;
    }

    // Touching no other word in either direction means that the word can be added or removed
    // without changing the prefix count.
    bool isolated(const std::string &w) const { return !isPrefixWord(w) && !hasPrefixWord(w); }

    std::size_t prefixCount() const
    {
        std::size_t n = 0;
        for (auto it = m_all.begin(); it != m_all.end(); ++it) {
            const auto next = std::next(it);
            // Compares neighbours only, which the sorted set allows, and counts a word once
            // however many others it begins: ក, កក់ and ក្រ together give one prefix word.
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
        // Tries slots at random until one fits, so at least one slot that is not fixed must
        // satisfy `fits`.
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
        // The old word is out of the set while candidates are tested, so they are judged against
        // the list as it will be. The count falls by exactly one: a word that begins the old one
        // also begins the longer words the old one began, and so remains a prefix word.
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
            m_syllables.appendSyllable(longer, m_syllables.onset());
            // The longer form has to be new and of the same kind, since it will fill a slot of
            // that kind.
            if (!acceptable(longer, m_slots[i]) || isPrefixWord(longer))
                continue;
            const std::vector<std::size_t> &kin = m_byKind[m_slots[i].kind()];
            for (int tries = 0; tries < 20; ++tries) {
                const std::size_t j = kin[m_r.below(kin.size())];
                // Removing an isolated word leaves the count alone, and adding the longer form
                // raises it by one, for slot i. Any shorter word that begins the longer form
                // already began slot i's word, so it was counted before. Taking slot j from the
                // same kind preserves the letter, hyphen and ក្រ counts.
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
            // Each round moves the count by one towards the target, so this limit is only reached
            // when the target is very far off.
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
        // Written as sums because the sizes are unsigned and a difference could wrap. Replaceable
        // words have at most 52 bytes, so a swap moves the total by at most 51, while the accepted
        // range spans 81 values; a swap cannot jump across it.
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
            // Puts the old word back before the outcome is known, so that m_all still matches the
            // slots when no candidate was found and another slot is tried.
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
        // Each class of character has its own band of numbers, and the first letter is left to the
        // group rank. កក់ gives {100}, កូន gives {306, 138} and ក្រ gives {526}, so they sort in
        // this order, after ក with its empty key.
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
                // Consonant weights go up in steps of two, which leaves an odd number free for the
                // signed letter: ប is 140, ប with its sign 141 and ផ 142.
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
                // Steps over the consonant after the coeng, which would otherwise be added a
                // second time as a full letter.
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
        // The set ignores a repeated draw, so this goes on until two different slots are chosen;
        // `u` must hold at least two.
        while (amongQa.size() < 2)
            amongQa.insert(u[m_r.below(u.size())]);

        struct Entry {
            int group;
            std::vector<int> key;
            // Points into m_slots, which must stay unchanged until the words are copied out below.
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
            // Words that differ only in signs the key ignores have equal keys, so the bytes decide
            // and the order does not depend on the slots.
            return *a.word < *b.word;
        });
        std::vector<std::string> words;
        for (const Entry &e : entries) {
            // The last word is left out of the sorted run and appended afterwards, so it closes
            // the list whatever its key.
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

} // namespace

std::vector<unsigned> makeNumerals(Random &r)
{
    // These values lie outside the ranges drawn below, which do not overlap each other, so all 223
    // numerals are distinct and 7337 is the largest.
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

std::vector<std::string> makeKhmerWords(Random &r, std::size_t prefixWords, std::size_t bytes)
{
    return WordListBuilder(r, prefixWords, bytes).build();
}

std::vector<std::string> makeWordList(Random &r)
{
    std::vector<std::string> words;
    std::size_t numeralBytes = 0;
    for (unsigned n : makeNumerals(r)) {
        words.push_back(khmerNumber(n));
        numeralBytes += words.back().size();
    }
    // Numerals that begin other numerals count among the prefix words, and
    // the line breaks towards the list's length.
    const std::size_t numeralPrefixes = countPrefixWords({words.begin(), words.end()});
    // Two bytes are set aside for each break between words and none after the last word. What the
    // numerals do not use is the target for the Khmer words, which settleBytes meets to within 40
    // bytes.
    const std::size_t khmerBytes = kListBytes - 2 * (kWords - 1) - numeralBytes;
    for (std::string &w : makeKhmerWords(r, kPrefixWords - numeralPrefixes, khmerBytes))
        words.push_back(std::move(w));
    return words;
}

} // namespace tevorin
