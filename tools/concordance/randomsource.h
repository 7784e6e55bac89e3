#pragma once

// Randomness that gives the same sequence on every machine and standard
// library: splitmix64, our own mapping of its values onto a range (the
// standard distributions differ between libraries), selection sampling and a
// weighted pick from a table.

#include <cstddef>
#include <cstdint>

namespace tevorin {

class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    // The next value of splitmix64.
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n) for n below 2^32: the high 32 bits of the next value
    // scaled by n.
    std::uint32_t below(std::uint64_t n) { return static_cast<std::uint32_t>(((next() >> 32) * n) >> 32); }
    // Uniform in [lo, hi].
    int between(int lo, int hi) { return lo + static_cast<int>(below(static_cast<std::uint64_t>(hi - lo) + 1)); }
    // True `perMille` times in a thousand.
    bool chance(unsigned perMille) { return below(1000) < perMille; }

private:
    std::uint64_t m_state;
};

// Selection sampling: of `total` candidates met one by one, exactly `wanted`
// are taken, each candidate with the same chance.
class Selection {
public:
    Selection(std::size_t wanted, std::size_t total) : m_wanted(wanted), m_left(total) {}
    // Whether to take the next candidate.
    bool next(Random &r);

private:
    std::size_t m_wanted;
    std::size_t m_left;
};

struct Weighted {
    char32_t c;
    unsigned weight;
};

// One character of `table`, each as often as its weight says.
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

} // namespace tevorin
