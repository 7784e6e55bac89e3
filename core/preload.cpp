/*
 * Splits texts on a worker thread and hands each result to a caller that asks for the same bytes.
 * The constructor pairs every opened stream with a promise and a future before it starts the
 * worker, which fulfils the promises in order; the static take() reaches a live object through the
 * global list, moves the future out and waits on it. The mutex guards the list and the futures,
 * while the worker walks m_texts without a lock because the vector keeps its size once the thread
 * runs.
 */
#include "preload.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

namespace tevorin {

namespace {
std::mutex g_mutex;
std::vector<TextPreload *> g_preloads;
} // namespace

TextPreload::TextPreload(const ResourceStore &store, std::initializer_list<Resource> resources,
                         std::function<void()> first)
    : m_first(std::move(first))
{
    for (const Resource &resource : resources) {
        try {
            Text text{store.open(resource.name, resource.type), {}, {}};
            text.loaded = text.promise.get_future();
            m_texts.push_back(std::move(text));
        } catch (...) {
            // A missing resource: its load meets it.
        }
    }
    try {
        m_worker = std::thread(&TextPreload::load, this);
    } catch (...) {
        // Nobody would fulfil these promises. The early return also leaves this object
        // unregistered, so take() cannot find it and wait.
        m_texts.clear();
        return;
    }
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_preloads.push_back(this);
}

TextPreload::~TextPreload()
{
    {
        // Leaving the list before the join keeps new callers of take() out. A caller already
        // waiting owns its future, which the worker still fulfils before the join returns.
        const std::lock_guard<std::mutex> lock(g_mutex);
        g_preloads.erase(std::remove(g_preloads.begin(), g_preloads.end(), this), g_preloads.end());
    }
    if (m_worker.joinable())
        m_worker.join();
}

void TextPreload::load()
{
    if (m_first) {
        try {
            m_first();
        } catch (...) {
            // Work that the main thread does anyway when it needs it.
        }
    }
    for (Text &text : m_texts) {
        try {
            Loaded loaded;
            loaded.entries.load(loaded.text, text.stream);
            text.promise.set_value(std::move(loaded));
        } catch (...) {
            // The exception belongs to this text alone: the loop goes on, and get() in take()
            // rethrows it to the one caller that waits for it.
            text.promise.set_exception(std::current_exception());
        }
    }
}

bool TextPreload::take(const ResourceStream &stream, LineList &text)
{
    EntryLookup unused;
    return take(stream, text, unused);
}

bool TextPreload::take(const ResourceStream &stream, LineList &text, EntryLookup &entries)
{
    const std::string_view bytes = stream.bytes();
    std::future<Loaded> loading;
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        for (TextPreload *preload : g_preloads) {
            for (Text &preloaded : preload->m_texts) {
                // The same bytes where they lie, not merely equal ones: the
                // lines are views into them. A text is taken once.
                const std::string_view own = preloaded.stream.bytes();
                if (preloaded.loaded.valid() && own.data() == bytes.data() && own.size() == bytes.size())
                    loading = std::move(preloaded.loaded);
            }
        }
    }
    // From here on the lock is released, so a long wait for one text does not hold up callers
    // asking for another.
    if (!loading.valid())
        return false;
    std::optional<Loaded> loaded;
    try {
        loaded = loading.get();
    } catch (...) {
        // Left for the caller's own load to meet.
        return false;
    }
    text = std::move(loaded->text);
    // The lines move first, so that adopt() is given the caller's list already filled.
    entries.adopt(std::move(loaded->entries), text);
    return true;
}

} // namespace tevorin
