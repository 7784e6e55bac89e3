/*
 * Public lookups fold type and name to upper case, then pass them to the virtual find() of the
 * concrete store. open() builds on openIfPresent() and turns an empty result into an exception.
 */
#include "resourcestore.h"

namespace tevorin {

namespace {
std::string quoted(std::string_view name)
{
    std::string message = "Resource \"";
    message.append(name);
    message += "\" not found";
    return message;
}
} // namespace

ResourceNotFound::ResourceNotFound(std::string_view name) : std::runtime_error(quoted(name)) {}

std::string ResourceStore::normalisedKey(std::string_view key)
{
    std::string upper;
    upper.reserve(key.size());
    for (char c : key) {
        // Only ASCII letters change, whatever the locale; other bytes pass through as they are.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        upper += c;
    }
    return upper;
}

ResourceStream ResourceStore::open(std::string_view name, std::string_view type) const
{
    std::optional<ResourceStream> stream = openIfPresent(name, type);
    if (!stream)
        throw ResourceNotFound(name);
    return std::move(*stream);
}

std::optional<ResourceStream> ResourceStore::openIfPresent(std::string_view name, std::string_view type) const
{
    // The order turns round here: callers give the name first, find() takes the type first.
    return find(normalisedKey(type), normalisedKey(name));
}

void MemoryResourceStore::add(std::string_view type, std::string_view name, std::string_view bytes)
{
    m_entries[{normalisedKey(type), normalisedKey(name)}] = std::string(bytes);
}

void MemoryResourceStore::remove(std::string_view type, std::string_view name)
{
    m_entries.erase({normalisedKey(type), normalisedKey(name)});
}

std::optional<ResourceStream> MemoryResourceStore::find(const std::string &type, const std::string &name) const
{
    auto it = m_entries.find({type, name});
    if (it == m_entries.end())
        return std::nullopt;
    // The stream views the string inside the map, so it holds until this entry is removed or added
    // again.
    return ResourceStream(it->second);
}

} // namespace tevorin
