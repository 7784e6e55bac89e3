#include "embeddedresources.h"

#include <QFileInfo>
#include <QResource>
#include <QString>

#include <fstream>
#include <sstream>
#include <stdexcept>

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
    std::optional<std::string_view> find(const std::string &type, const std::string &name) const override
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
        return std::string_view(reinterpret_cast<const char *>(resource.data()),
                                static_cast<std::size_t>(resource.size()));
    }
};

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
        std::uint64_t offset = 0;
        char dash = 0;
        std::string permissions, device, inode, path;
        fields >> std::hex >> start >> dash >> stop >> permissions >> offset >> device >> inode;
        std::getline(fields >> std::ws, path);
        if (begin < start || end > stop)
            continue;
        // A writable mapping may hold bytes that differ from the file's.
        if (permissions.size() < 4 || permissions[1] != '-' || path.empty() || path[0] != '/'
            || path.find(" (deleted)") != std::string::npos)
            return std::nullopt;
        return FilePlace{path, offset + (begin - start)};
    }
    return std::nullopt;
}

const tevorin::ResourceStore &embeddedResources()
{
    static const EmbeddedResourceStore store;
    return store;
}

} // namespace platform
