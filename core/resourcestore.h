#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tevorin {

// Copies `size` bytes of a resource, from `offset` on, into `into`.
using ByteReader = std::function<void(std::size_t offset, char *into, std::size_t size)>;

// A named resource opened as a read-only byte stream. It only points at the
// bytes where the store keeps them: opening copies nothing and closing frees
// nothing.
class ResourceStream {
public:
    // A store that can hand out copies of the bytes more cheaply than a
    // process reads them where they lie gives a reader that does so.
    explicit ResourceStream(std::string_view bytes, ByteReader reader = {})
        : m_bytes(bytes), m_reader(std::move(reader))
    {}
    std::string_view bytes() const noexcept { return m_bytes; }
    std::size_t size() const noexcept { return m_bytes.size(); }

    // Whether read() copies the bytes from a source of the store's own.
    bool hasReader() const noexcept { return static_cast<bool>(m_reader); }
    // Copies bytes().substr(offset, size), which must lie within bytes(),
    // into `into`.
    void read(std::size_t offset, char *into, std::size_t size) const
    {
        if (m_reader)
            m_reader(offset, into, size);
        else
            std::memcpy(into, m_bytes.data() + offset, size);
    }

private:
    std::string_view m_bytes;
    ByteReader m_reader;
};

class ResourceNotFound : public std::runtime_error {
public:
    explicit ResourceNotFound(std::string_view name);
};

// Named resources of a type, looked up without regard to letter case. The
// program loads its texts from the executable's own; tests hand start-up
// another store to run the real windows on other bytes.
class ResourceStore {
public:
    virtual ~ResourceStore() = default;

    // Throws ResourceNotFound, whose message is `Resource "<name>" not found`
    // with the name as asked for.
    ResourceStream open(std::string_view name, std::string_view type) const;
    // The same for a resource that a store may lack: none when it does.
    std::optional<ResourceStream> openIfPresent(std::string_view name, std::string_view type) const;

    // Resource names and types are plain identifiers, compared in upper case.
    static std::string normalisedKey(std::string_view key);

protected:
    // `type` and `name` come in normalised form.
    virtual std::optional<ResourceStream> find(const std::string &type, const std::string &name) const = 0;
};

// Resources held in memory, for tests and tools.
class MemoryResourceStore : public ResourceStore {
public:
    void add(std::string_view type, std::string_view name, std::string_view bytes);
    void remove(std::string_view type, std::string_view name);

protected:
    std::optional<ResourceStream> find(const std::string &type, const std::string &name) const override;

private:
    std::map<std::pair<std::string, std::string>, std::string> m_entries;
};

} // namespace tevorin
