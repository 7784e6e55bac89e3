#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tevorin {

// A 64-bit checksum of a byte stream that may come in pieces of any size:
// the same bytes give the same value however they are cut. It detects
// damage to a file (truncation, stray writes), not tampering. Eight bytes a
// step, so that checking a large text costs a fraction of reading it.
class Checksum {
public:
    void add(std::string_view bytes) noexcept;
    std::uint64_t value() const noexcept;

private:
    void mix(std::uint64_t word) noexcept;

    std::uint64_t m_state = 0x9E3779B97F4A7C15u;
    std::uint64_t m_length = 0;
    unsigned char m_tail[8] = {};
    std::size_t m_held = 0;
};

// The checksum of `bytes` in one piece.
std::uint64_t checksumOf(std::string_view bytes) noexcept;

} // namespace tevorin
