#pragma once

#include "resourcestore.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where `bytes`, which the process has mapped read-only from a file, lie in
// that file; nothing when they lie elsewhere, and on systems other than Linux.
struct FilePlace {
    std::string path;
    std::uint64_t offset = 0;
    // The file the mapping was made from, whatever has become of the path.
    unsigned deviceMajor = 0, deviceMinor = 0;
    std::uint64_t inode = 0;
};
std::optional<FilePlace> mappedFilePlace(std::string_view bytes);

// A reader of `bytes`, which the process has mapped read-only from a file,
// that copies them from the file itself: the kernel copies them out of its
// page cache, where touching each page of the mapping for the first time
// would cost the process a page fault. No reader when the bytes lie in no
// file or the file is no longer the one mapped, and on systems other than
// Linux; a read that fails copies the mapped bytes instead.
tevorin::ByteReader mappedFileReader(std::string_view bytes);

// Maps the file at `path` over `bytes`, memory of the process's own that
// begins a page, once the file is found to hold exactly those bytes: what
// views them reads the file's pages from then on, and the memory they took
// goes back to the system. The memory must not be written again; freeing it
// unmaps the file. Does nothing and returns false on systems other than
// Linux, for bytes that begin no page, and when the file differs or cannot
// be mapped.
bool mapFileOver(std::string_view bytes, const QString &path);

// The file at `path`, mapped read-only for as long as this lives, with a
// reader of its bytes as mappedFileReader gives one, from the file opened
// here.
class MappedFile {
public:
    // Throws std::runtime_error naming the file when it cannot be read or
    // mapped.
    explicit MappedFile(const QString &path);
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    std::string_view bytes() const { return m_bytes; }
    // None for an empty file, and on systems other than Linux.
    const tevorin::ByteReader &reader() const { return m_reader; }

private:
    QFile m_file;
    std::string_view m_bytes;
    tevorin::ByteReader m_reader;
};

} // namespace platform
