/*
 * Looks up a resource by type and name in Qt's resource system and wraps its bytes in a stream,
 * with a reader that mappedFileReader makes for them. A malformed or unknown key gives nullopt; a
 * compressed resource throws.
 */
#include "embeddedresources.h"

#include "mappedfile.h"

#include <QFileInfo>
#include <QResource>
#include <QString>

#include <stdexcept>

namespace platform {

namespace {

// Names and types are identifiers; anything else could walk the resource tree.
bool isIdentifier(const std::string &key)
{
    // Lower case, '/' and '.' are refused too, so a key such as "../X" never becomes part of a
    // path.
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
        // A directory at this path is turned away as well.
        if (!QFileInfo(path).isFile())
            return std::nullopt;
        const QResource resource(path);
        // Only an uncompressed resource can be read in place.
        if (resource.compressionAlgorithm() != QResource::NoCompression)
            throw std::logic_error("Resource \"" + name + "\" is stored compressed");
        // The view outlives the local QResource, because uncompressed data() points into the
        // registered resource data itself.
        const std::string_view bytes(reinterpret_cast<const char *>(resource.data()),
                                     static_cast<std::size_t>(resource.size()));
        return tevorin::ResourceStream(bytes, mappedFileReader(bytes));
    }
};

} // namespace

const tevorin::ResourceStore &embeddedResources()
{
    static const EmbeddedResourceStore store;
    return store;
}

} // namespace platform
