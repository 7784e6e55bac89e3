/*
 * Reads a file whole into a string, throwing when it cannot be opened or a read fails.
 */
#include "filebytes.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace tevorin {

std::string readFile(const std::string &path)
{
    std::error_code error;
    std::ifstream in;
    // A directory may open as a stream on some systems, so it is left unopened and reported below.
    if (!std::filesystem::is_directory(path, error))
        in.open(path, std::ios::binary);
    if (!in.is_open())
        throw std::runtime_error("cannot read " + path);
    // Whole blocks at a time, not one stream operation a byte.
    std::string bytes;
    // The size only spares regrowth; without it the loop still reads to the end.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error)
        bytes.reserve(static_cast<std::size_t>(size));
    char block[1 << 16];
    // A short last block fails the read but leaves gcount() above zero, so it is still appended.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        throw std::runtime_error("cannot read " + path);
    return bytes;
}

} // namespace tevorin
