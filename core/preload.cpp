#include "preload.h"

#include <atomic>
#include <system_error>
#include <utility>

namespace tevorin {

namespace {
std::atomic<ConcordancePreload *> g_current{nullptr};
} // namespace

ConcordancePreload::ConcordancePreload(const ResourceStore &store, std::string name, std::string type)
{
    try {
        m_loading = std::async(std::launch::async, [&store, name = std::move(name), type = std::move(type)] {
            Loaded loaded;
            const ResourceStream stream = store.open(name, type);
            loaded.entries.load(loaded.text, stream);
            loaded.bytes = stream.bytes();
            return loaded;
        });
    } catch (const std::system_error &) {
        return;
    }
    g_current.store(this);
}

ConcordancePreload::~ConcordancePreload()
{
    ConcordancePreload *self = this;
    g_current.compare_exchange_strong(self, nullptr);
    if (m_loading.valid())
        m_loading.wait();
}

bool ConcordancePreload::take(const ResourceStream &stream, LineList &text, EntryLookup &entries)
{
    ConcordancePreload *current = g_current.load();
    return current && current->takeInto(stream, text, entries);
}

bool ConcordancePreload::takeInto(const ResourceStream &stream, LineList &text, EntryLookup &entries)
{
    if (m_loading.valid()) {
        try {
            m_loaded = m_loading.get();
        } catch (...) {
            // Left for the caller's own load to meet.
            return false;
        }
    }
    const std::string_view bytes = stream.bytes();
    // The same bytes where they lie, not merely equal ones: the lines are
    // views into them.
    if (!m_loaded || m_loaded->bytes.data() != bytes.data() || m_loaded->bytes.size() != bytes.size())
        return false;
    text = std::move(m_loaded->text);
    entries.adopt(std::move(m_loaded->entries), text);
    m_loaded.reset();
    return true;
}

} // namespace tevorin
