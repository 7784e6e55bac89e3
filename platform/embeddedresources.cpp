/*
 * Looks up resources compiled into the program and hands each out as a view of its bytes in memory
 * plus a reader that can fetch the same bytes from the program's file. To build the reader,
 * mappedFilePlace() finds the mapping that holds the bytes, and mappedFileReader() opens that file
 * and checks its identity. When either step fails the reader is empty, and the stream still has
 * the view.
 */
#include "embeddedresources.h"

#include <QFileInfo>
#include <QResource>
#include <QString>

#include <stdexcept>

// Where the program image lies in its file is read from /proc/self/maps;
// elsewhere the resources are read from the bytes in memory.
#if defined(__linux__)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#endif

namespace platform {

namespace {

// Names and types are identifiers; anything else could walk the resource tree.
bool isIdentifier(const std::string &key)
{
    if (key.empty())
        return false;
    for (char c : key) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

class EmbeddedResourceStore : public tevorin::ResourceStore {
protected:
    std::optional<tevorin::ResourceStream> find(const std::string &type, const std::string &name) const override
    {
        if (!isIdentifier(type) || !isIdentifier(name))
            return std::nullopt;
        const QString path =
            QStringLiteral(":/%1/%2").arg(QString::fromLatin1(type.c_str()), QString::fromLatin1(name.c_str()));
        if (!QFileInfo(path).isFile())
            return std::nullopt;
        const QResource resource(path);
        // Only an uncompressed resource can be read in place.
        if (resource.compressionAlgorithm() != QResource::NoCompression)
            throw std::logic_error("Resource \"" + name + "\" is stored compressed");
        // The view may outlive `resource`: for uncompressed data, data() points into the
        // registered resource itself, not into a buffer of this object.
        const std::string_view bytes(reinterpret_cast<const char *>(resource.data()),
                                     static_cast<std::size_t>(resource.size()));
        return tevorin::ResourceStream(bytes, mappedFileReader(bytes));
    }
};

} // namespace

#if defined(__linux__)

std::optional<FilePlace> mappedFilePlace(std::string_view bytes)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::uintptr_t end = begin + bytes.size();
    // Each line: start-end permissions offset device inode path.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::uintptr_t start = 0, stop = 0;
        FilePlace place;
        char separator = 0;
        std::string permissions;
        // In "1000-5000 r--p 3000 08:02 77 /bin/x", `separator` takes first the dash and then the
        // colon. All numbers are hexadecimal except the inode, hence the switch to decimal before
        // it.
        fields >> std::hex >> start >> separator >> stop >> permissions >> place.offset >> place.deviceMajor
            >> separator >> place.deviceMinor >> std::dec >> place.inode;
        std::string &path = place.path;
        // Reads to the end of the line because a path may contain spaces; an anonymous mapping
        // leaves it empty.
        std::getline(fields >> std::ws, path);
        // The whole range must lie within one mapping; bytes that straddle two are not found.
        if (begin < start || end > stop)
            continue;
        // A writable mapping may hold bytes that differ from the file's.
        if (permissions.size() < 4 || permissions[1] != '-' || path.empty() || path[0] != '/'
            || path.find(" (deleted)") != std::string::npos)
            return std::nullopt;
        // With a mapping that starts at 0x1000 and shows the file from 0x3000, bytes at 0x1200 lie
        // at 0x3200 in the file.
        place.offset += begin - start;
        return place;
    }
    return std::nullopt;
}

tevorin::ByteReader mappedFileReader(std::string_view bytes)
{
    const std::optional<FilePlace> place = mappedFilePlace(bytes);
    if (!place)
        return {};
    const int fd = open(place->path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat file {};
    // The path may name a different file by now, so device and inode must match those of the
    // mapping.
    if (fstat(fd, &file) != 0 || file.st_ino != place->inode || major(file.st_dev) != place->deviceMajor
        || minor(file.st_dev) != place->deviceMinor) {
        close(fd);
        return {};
    }
    // Copies of the reader share this descriptor, which is closed when the last of them goes.
    const std::shared_ptr<const int> descriptor(new int(fd), [](const int *f) {
        close(*f);
        delete f;
    });
    return [descriptor, bytes, offset = place->offset](std::size_t at, char *into, std::size_t size) {
        std::size_t done = 0;
        while (done < size) {
            // pread() takes its position as an argument, so readers sharing the descriptor do not
            // disturb each other. A short read continues where it stopped: 60 of 100 bytes leave
            // 40 to read at `at` + 60.
            const ssize_t got = pread(*descriptor, into + done, size - done, static_cast<off_t>(offset + at + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                // Reached on an error or an early end of file; bytes already read are kept and
                // only the remainder comes from memory.
                std::memcpy(into + done, bytes.data() + at + done, size - done);
                return;
            }
            done += static_cast<std::size_t>(got);
        }
    };
}

#else

std::optional<FilePlace> mappedFilePlace(std::string_view)
{
    return std::nullopt;
}

tevorin::ByteReader mappedFileReader(std::string_view)
{
    return {};
}

#endif

const tevorin::ResourceStore &embeddedResources()
{
    static const EmbeddedResourceStore store;
    return store;
}

} // namespace platform
