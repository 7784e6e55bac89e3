#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tevorin {

// A named resource opened as a read-only byte stream. It only points at the
// bytes where the store keeps them: opening copies nothing and closing frees
// nothing.
class ResourceStream {
public:
    explicit ResourceStream(std::string_view bytes) : m_bytes(bytes) {}
    std::string_view bytes() const noexcept { return m_bytes; }
    std::size_t size() const noexcept { return m_bytes.size(); }

private:
    std::string_view m_bytes;
};

class ResourceNotFound : public std::runtime_error {
public:
    explicit ResourceNotFound(std::string_view name);
};

// Named resources of a type, looked up without regard to letter case. The
// program opens its text resources through current(); tests install another
// store to run the real windows on other bytes.
class ResourceStore {
public:
    virtual ~ResourceStore() = default;

    // Throws ResourceNotFound, whose message is `Resource "<name>" not found`
    // with the name as asked for.
    ResourceStream open(std::string_view name, std::string_view type) const;

    // The store the program reads from; start-up installs the executable's
    // own resources. Until then, and after setCurrent(nullptr), it is empty.
    static const ResourceStore &current();
    // The store must outlive its use.
    static void setCurrent(const ResourceStore *store);

    // Resource names and types are plain identifiers, compared in upper case.
    static std::string normalisedKey(std::string_view key);

protected:
    // `type` and `name` come in normalised form.
    virtual std::optional<std::string_view> find(const std::string &type, const std::string &name) const = 0;
};

// Resources held in memory, for tests and tools.
class MemoryResourceStore : public ResourceStore {
public:
    void add(std::string_view type, std::string_view name, std::string bytes);
    void remove(std::string_view type, std::string_view name);

protected:
    std::optional<std::string_view> find(const std::string &type, const std::string &name) const override;

private:
    std::map<std::pair<std::string, std::string>, std::string> m_entries;
};

} // namespace tevorin
