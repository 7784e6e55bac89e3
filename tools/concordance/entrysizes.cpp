/*
 * Deals out a fixed total of body lines over the word list in two steps. A curve through fixed
 * points first gives each rank a size and is adjusted until the sizes sum to kBodyLines; then each
 * word gets a rank and with it a size. Four words have set places, and the others are ordered by a
 * random draw weighted by length and kind. The draws are made in list order, so the result depends
 * on the order of the words as well as on the random source.
 */
#include "entrysizes.h"

#include "concordanceformat.h"
#include "khmertext.h"
#include "shape.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace tevorin {

namespace {

// Points of the curve; between two of them the sizes fall in a straight line.
struct Knot {
    std::size_t rank;
    unsigned size;
};
// Ranks must rise strictly, since the distance between two points is a divisor, and must not pass
// kWords. Ranks after the last point keep the size 1.
constexpr Knot kSizeCurve[] = {
    {1, kLargestEntry}, {2, kSecondEntry}, {3, 5150},  {5, 4400},  {kTopNumeralRank, kTopNumeralEntry},
    {12, 2900},         {20, 2150},        {35, 1480}, {56, 1001}, {57, 1000},
    {80, 760},          {120, 520},        {200, 330}, {350, 196}, {600, 118},
    {1000, 68},         {1600, 38},        {2400, 19}, {3300, 9},  {4200, 4},
    {4941, 2},
};

} // namespace

std::vector<unsigned> entrySizesByRank()
{
    std::vector<unsigned> sizes(kWords + 1, 1); // index 0 unused
    for (std::size_t k = 0; k + 1 < std::size(kSizeCurve); ++k) {
        const Knot a = kSizeCurve[k], b = kSizeCurve[k + 1];
        for (std::size_t r = a.rank; r <= b.rank; ++r) {
            const std::size_t span = b.rank - a.rank;
            // Adding span / 2 rounds to the nearest line: between {20, 2150} and {35, 1480}, rank
            // 22 gives (2150 * 13 + 1480 * 2 + 7) / 15 = 2061.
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
            // An entry grows only when the one before it is larger, and shrinks only when the one
            // after it is smaller, so no step makes the curve rise. Of 5, 5, 4, the first 5 cannot
            // shrink but the second can. The limits 1000 and 2 keep the middle apart from the
            // ranks on both sides.
            if (up && s < 1000 && (r == firstMiddle || sizes[r - 1] > s)) {
                ++sizes[r], ++sum, moved = true;
            } else if (!up && s > 2 && (r == lastMiddle || sizes[r + 1] < s)) {
                --sizes[r], --sum, moved = true;
            }
        }
        // A sweep that changes nothing would repeat forever.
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
            // Dividing by the length makes long words likely to rank low: a draw of 12,000,000
            // gives a word of 4 characters the key 2,000,000, and 500,000 if it has a hyphen.
            std::uint32_t key = r.below(1u << 24) / static_cast<std::uint32_t>(2 + countCharacters(w));
            if (w.find('-') != std::string::npos)
                key /= 4;
            if (const auto n = parseKhmerNumber(w))
                key = n->value <= 12 ? key / 2 : key / static_cast<std::uint32_t>(4 * n->digits);
            keyed.emplace_back(key, i);
        }
    }
    // Equal keys fall back to the list index, so the order does not depend on how std::sort treats
    // ties.
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // Numerals wait until well below the rank of "១".
    constexpr std::size_t kWordsBeforeNumerals = 20;
    std::vector<std::size_t> order, deferred;
    for (const auto &keyAndWord : keyed) {
        const std::size_t i = keyAndWord.second;
        // Numerals met early are held back in key order until 20 other words are placed. Those
        // take ranks 3 to 7 and 9 to 23, so no numeral here ranks above 24.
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
    // A list of kWords words that holds each of the four set words once uses up the ranks exactly.
    // The second test makes sure that the curve ends in a single line.
    if (rank != kWords + 1 || sizes[longest] != 1)
        throw std::runtime_error("entry sizes: ranks do not come out");
    return sizes;
}

} // namespace tevorin
