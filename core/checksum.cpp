/*
 * Folds a byte stream into 64 bits, eight bytes at a time. Bytes short of a word wait in m_tail
 * for the next add(), so the cuts between pieces leave no trace.
 */
#include "checksum.h"

#include <cstring>

namespace tevorin {

namespace {

constexpr std::uint64_t kMultiplier = 0xFF51AFD7ED558CCDu;

// Eight bytes in the machine's order: a kept file is checked where it was
// written.
std::uint64_t load(const unsigned char *bytes) noexcept
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

} // namespace

void Checksum::mix(std::uint64_t word) noexcept
{
    m_state ^= word;
    m_state = (m_state << 29 | m_state >> 35) * kMultiplier;
}

void Checksum::add(std::string_view bytes) noexcept
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    std::size_t left = bytes.size();
    m_length += left;
    // With pieces of 5 and 6 bytes, the second gives 3 to complete the word, and its last 3 are
    // held again.
    if (m_held > 0) {
        const std::size_t take = left < 8 - m_held ? left : 8 - m_held;
        std::memcpy(m_tail + m_held, p, take);
        m_held += take;
        p += take;
        left -= take;
        if (m_held < 8)
            return;
        mix(load(m_tail));
        m_held = 0;
    }
    for (; left >= 8; p += 8, left -= 8)
        mix(load(p));
    std::memcpy(m_tail, p, left);
    m_held = left;
}

std::uint64_t Checksum::value() const noexcept
{
    // Finishing works on a copy, so more bytes can be added afterwards.
    Checksum last = *this;
    unsigned char tail[8] = {};
    std::memcpy(tail, m_tail, m_held);
    last.mix(load(tail));
    // Zero padding gives "a" and "a\0" the same last word; the length tells them apart.
    last.mix(m_length);
    std::uint64_t h = last.m_state;
    h ^= h >> 33;
    h *= kMultiplier;
    h ^= h >> 33;
    return h;
}

std::uint64_t checksumOf(std::string_view bytes) noexcept
{
    Checksum sum;
    sum.add(bytes);
    return sum.value();
}

} // namespace tevorin
