#pragma once

// Zip archives for the tests, written with libarchive.

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// An archive's entry: a folder when its path ends in "/", else a file with
// its bytes.
struct Zipped {
    std::string path;
    std::string bytes;
};

// A zip archive of `entries` in their order, the files deflated, the names
// in UTF-8.
inline std::string zipArchive(const std::vector<Zipped> &entries)
{
    std::string out;
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_options(a, "zip:hdrcharset=UTF-8");
    archive_write_set_bytes_in_last_block(a, 1);
    const auto append = [](archive *, void *into, const void *bytes, size_t size) -> la_ssize_t {
        static_cast<std::string *>(into)->append(static_cast<const char *>(bytes), size);
        return static_cast<la_ssize_t>(size);
    };
    bool written = archive_write_open(a, &out, nullptr, append, nullptr) == ARCHIVE_OK;
    for (const Zipped &zipped : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, zipped.path.c_str());
        const bool folder = !zipped.path.empty() && zipped.path.back() == '/';
        archive_entry_set_filetype(entry, folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry, folder ? 0755 : 0644);
        archive_entry_set_size(entry, folder ? 0 : static_cast<la_int64_t>(zipped.bytes.size()));
        written = written && archive_write_header(a, entry) == ARCHIVE_OK;
        if (!folder && !zipped.bytes.empty())
            written = written
                      && archive_write_data(a, zipped.bytes.data(), zipped.bytes.size())
                             == static_cast<la_ssize_t>(zipped.bytes.size());
        archive_entry_free(entry);
    }
    written = written && archive_write_close(a) == ARCHIVE_OK;
    archive_write_free(a);
    if (!written)
        throw std::runtime_error("cannot write a zip archive");
    return out;
}

} // namespace testsupport
