#include "khmerorder.h"

#include "concordanceformat.h"
#include "khmertext.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tevorin {

namespace {

constexpr char32_t kLetterBa = 0x1794;    // ប
constexpr char32_t kSignAa = 0x17B6;      // ា, the first dependent vowel
constexpr char32_t kSignU = 0x17BB;       // ុ
constexpr char32_t kNikahit = 0x17C6;     // ំ
constexpr char32_t kReahmuk = 0x17C7;     // ះ
constexpr char32_t kMuusikatoan = 0x17C9; // ៉
constexpr char32_t kTriisap = 0x17CA;     // ៊

// The signs that do not count, in the order in which they decide.
constexpr std::array<char32_t, 9> kSigns = {0x17CB, 0x17C9, 0x17CA, 0x17CD, 0x17CC, 0x17CE, 0x17CF, 0x17D0, 0x17C8};

int signRank(char32_t c)
{
    const auto at = std::find(kSigns.begin(), kSigns.end(), c);
    return at == kSigns.end() ? -1 : static_cast<int>(at - kSigns.begin());
}

// Unit codes of the primary key; 0 is kept free to end it.
constexpr int kHyphenUnit = 1;
constexpr int kLetterUnits = 2;     // 62 letters
constexpr int kVowelUnits = 64;     // 16 dependent vowels
constexpr int kCompositeUnits = 80; // ុំ ំ ាំ ះ
constexpr int kSubscriptUnits = 84; // 62 letters
constexpr int kOtherUnit = 200;     // nothing a word holds

// The letters in order: the consonants with ប៉ and ប៊ right after ប, then
// the independent vowels that open a word, in their group order, then the
// other independent vowels. -1 for anything else.
int letterCode(char32_t c, char32_t shifter = 0)
{
    if (isKhmerConsonant(c)) {
        const int i = static_cast<int>(c - 0x1780);
        const int ba = static_cast<int>(kLetterBa - 0x1780);
        if (c == kLetterBa && shifter == kMuusikatoan)
            return ba + 1;
        if (c == kLetterBa && shifter == kTriisap)
            return ba + 2;
        return i > ba ? i + 2 : i;
    }
    if (isKhmerIndependentVowel(c)) {
        const int rank = groupRank(c);
        if (rank >= 0)
            return 37 + rank - groupRank(0x17A5);
        return 45 + static_cast<int>(c - 0x17A3);
    }
    return -1;
}

std::vector<char32_t> decode(std::string_view word)
{
    std::vector<char32_t> chars;
    for (std::size_t i = 0; i < word.size();) {
        const Decoded d = decodeAt(word, i);
        chars.push_back(d.cp);
        i += d.length;
    }
    return chars;
}

} // namespace

std::string dictionaryKey(std::string_view word)
{
    std::vector<char32_t> chars = decode(word);
    if (!chars.empty() && chars.front() == kVowelU) {
        // ឧ sorts as អុ.
        chars.front() = kLetterQa;
        chars.insert(chars.begin() + 1, kSignU);
    }

    std::string primary;
    // For each unit the ranks of the signs after it, each unit's run ended
    // by 1, which sorts before any sign.
    std::string secondary;
    const auto unit = [&](int code) {
        if (!primary.empty())
            secondary += '\x01';
        primary += static_cast<char>(code);
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        const char32_t next = i + 1 < chars.size() ? chars[i + 1] : 0;
        if (c == kLetterBa && (next == kMuusikatoan || next == kTriisap)) {
            unit(kLetterUnits + letterCode(c, next));
            ++i;
        } else if (letterCode(c) >= 0) {
            unit(kLetterUnits + letterCode(c));
        } else if (c == kCoeng && letterCode(next) >= 0) {
            unit(kSubscriptUnits + letterCode(next));
            ++i;
        } else if ((c == kSignU || c == kSignAa) && next == kNikahit) {
            unit(kCompositeUnits + (c == kSignU ? 0 : 2));
            ++i;
        } else if (isKhmerDependentVowel(c)) {
            unit(kVowelUnits + static_cast<int>(c - kSignAa));
        } else if (c == kNikahit || c == kReahmuk) {
            unit(kCompositeUnits + (c == kNikahit ? 1 : 3));
        } else if (c == '-') {
            unit(kHyphenUnit);
        } else if (const int rank = signRank(c); rank >= 0) {
            secondary += static_cast<char>(2 + rank);
        } else if (c == kCoeng) {
            // A COENG with no letter under it: a sign after all the others.
            secondary += static_cast<char>(2 + kSigns.size());
        } else {
            unit(kOtherUnit);
        }
    }
    secondary += '\x01';

    std::string key = std::move(primary);
    key += '\0';
    key += secondary;
    key += '\0';
    key += word;
    return key;
}

bool dictionaryLess(std::string_view a, std::string_view b)
{
    return dictionaryKey(a) < dictionaryKey(b);
}

void sortWordList(std::vector<std::string> &words)
{
    std::vector<std::pair<unsigned, std::string>> numerals;
    std::vector<std::pair<std::string, std::string>> khmer; // key, word
    for (std::string &w : words) {
        const auto n = parseKhmerNumber(w);
        if (n)
            numerals.emplace_back(n->value, std::move(w));
        else
            khmer.emplace_back(dictionaryKey(w), std::move(w));
    }
    std::sort(numerals.begin(), numerals.end());
    std::sort(khmer.begin(), khmer.end());

    const auto initial = [](const std::string &w) { return decodeAt(w, 0).cp; };
    words.clear();
    for (auto &n : numerals)
        words.push_back(std::move(n.second));
    std::vector<std::string> aheadOfQa; // ឧ words with no អ word before them
    bool qaSeen = false;
    for (auto &k : khmer) {
        const char32_t first = initial(k.second);
        qaSeen = qaSeen || first == kLetterQa;
        if (first == kVowelU && !qaSeen)
            aheadOfQa.push_back(std::move(k.second));
        else
            words.push_back(std::move(k.second));
    }
    // Their own group follows the ឥ words.
    const auto groupAfterI = std::find_if(words.begin() + static_cast<std::ptrdiff_t>(numerals.size()), words.end(),
                                          [&](const std::string &w) {
                                              const char32_t first = initial(w);
                                              return first != kVowelU && groupRank(first) > groupRank(kVowelU);
                                          });
    words.insert(groupAfterI, std::make_move_iterator(aheadOfQa.begin()), std::make_move_iterator(aheadOfQa.end()));
}

} // namespace tevorin
