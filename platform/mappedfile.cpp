#include "mappedfile.h"

#include <QDir>

#include <stdexcept>

// Where a mapping lies in its file is read from /proc/self/maps, and the
// file read with pread; elsewhere mapped bytes are read where they lie.
#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#endif

namespace platform {

namespace {

std::string local(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

} // namespace

#if defined(__linux__)

namespace {

// Copies `bytes`, which lie in the file open as `descriptor` from `offset`
// on, from the file; takes the descriptor over.
tevorin::ByteReader descriptorReader(int descriptor, std::uint64_t offset, std::string_view bytes)
{
    const std::shared_ptr<const int> file(new int(descriptor), [](const int *f) {
        close(*f);
        delete f;
    });
    return [file, bytes, offset](std::size_t at, char *into, std::size_t size) {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = pread(*file, into + done, size - done, static_cast<off_t>(offset + at + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                std::memcpy(into + done, bytes.data() + at + done, size - done);
                return;
            }
            done += static_cast<std::size_t>(got);
        }
    };
}

} // namespace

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
        fields >> std::hex >> start >> separator >> stop >> permissions >> place.offset >> place.deviceMajor
            >> separator >> place.deviceMinor >> std::dec >> place.inode;
        std::string &path = place.path;
        std::getline(fields >> std::ws, path);
        if (begin < start || end > stop)
            continue;
        // A writable mapping may hold bytes that differ from the file's.
        if (permissions.size() < 4 || permissions[1] != '-' || path.empty() || path[0] != '/'
            || path.find(" (deleted)") != std::string::npos)
            return std::nullopt;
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
    if (fstat(fd, &file) != 0 || file.st_ino != place->inode || major(file.st_dev) != place->deviceMajor
        || minor(file.st_dev) != place->deviceMinor) {
        close(fd);
        return {};
    }
    return descriptorReader(fd, place->offset, bytes);
}

namespace {

// A reader of `bytes`, mapped whole from `file`, with a descriptor of its
// own for the file as this process opened it.
tevorin::ByteReader fileReader(const QFile &file, std::string_view bytes)
{
    const int fd = fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return {};
    return descriptorReader(fd, 0, bytes);
}

} // namespace

bool mapFileOver(std::string_view bytes, const QString &path)
{
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    if (bytes.empty() || reinterpret_cast<std::uintptr_t>(bytes.data()) % pageSize != 0)
        return false;
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::shared_ptr<const int> file(new int(fd), [](const int *f) {
        close(*f);
        delete f;
    });
    struct stat status {};
    if (fstat(fd, &status) != 0 || static_cast<std::uint64_t>(status.st_size) != bytes.size())
        return false;
    const std::size_t length = (bytes.size() + pageSize - 1) / pageSize * pageSize;
    void *const seen = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    if (seen == MAP_FAILED)
        return false;
    const std::unique_ptr<void, std::function<void(void *)>> unmapped(seen, [length](void *at) { munmap(at, length); });
    if (std::memcmp(seen, bytes.data(), bytes.size()) != 0)
        return false;
    // The kernel swaps the pages in one step: a view read meanwhile, on any
    // thread, finds the same bytes before and after.
    auto *at = const_cast<char *>(bytes.data());
    if (mmap(at, length, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) != MAP_FAILED)
        return true;
    // A failed mapping may have taken the memory away: it is made again, from
    // the file's bytes, which are the same.
    if (mmap(at, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
        std::abort();
    std::memcpy(at, seen, bytes.size());
    return false;
}

#else

std::optional<FilePlace> mappedFilePlace(std::string_view)
{
    return std::nullopt;
}

bool mapFileOver(std::string_view, const QString &)
{
    return false;
}

tevorin::ByteReader mappedFileReader(std::string_view)
{
    return {};
}

namespace {

tevorin::ByteReader fileReader(const QFile &, std::string_view)
{
    return {};
}

} // namespace

#endif

MappedFile::MappedFile(const QString &path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw std::runtime_error(local(path) + ": cannot read the file: " + m_file.errorString().toStdString());
    const qint64 size = m_file.size();
    if (size == 0)
        return;
    const uchar *mapped = m_file.map(0, size);
    if (!mapped)
        throw std::runtime_error(local(path) + ": cannot map the file: " + m_file.errorString().toStdString());
    m_bytes = std::string_view(reinterpret_cast<const char *>(mapped), static_cast<std::size_t>(size));
    m_reader = fileReader(m_file, m_bytes);
}

} // namespace platform
