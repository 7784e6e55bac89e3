#pragma once

#include "linelist.h"
#include "lookup.h"
#include "resourcestore.h"

#include <future>
#include <optional>
#include <string>

namespace tevorin {

// Loads a concordance text resource on a worker thread from the moment the
// program starts, so that the largest part of start-up runs while the window
// system is being set up. Whoever loads a line list from the same bytes
// (EntryLookup::load) takes the finished lines over instead of splitting the
// text again: the lines are the same, since the split depends only on the
// bytes. A failure of the worker is not reported by the worker: the load
// then splits the text itself and meets it there, in its usual order.
class ConcordancePreload {
public:
    // Starts loading resource `name` of `type` from `store`, which must
    // outlive this. It becomes the current preload.
    ConcordancePreload(const ResourceStore &store, std::string name, std::string type);
    // Waits for the worker and frees what was not taken over. Without a
    // worker thread to be had, every load splits its text itself.
    ~ConcordancePreload();
    ConcordancePreload(const ConcordancePreload &) = delete;
    ConcordancePreload &operator=(const ConcordancePreload &) = delete;

    // If the current preload loaded exactly the bytes of `stream` and has not
    // been taken yet, waits for it, moves its lines into `text` and its header
    // notes into `entries`, and returns true. Otherwise returns false and
    // leaves `text` and `entries` as they are.
    static bool take(const ResourceStream &stream, LineList &text, EntryLookup &entries);

private:
    struct Loaded {
        std::string_view bytes;
        LineList text;
        EntryLookup entries;
    };
    bool takeInto(const ResourceStream &stream, LineList &text, EntryLookup &entries);

    std::future<Loaded> m_loading;
    std::optional<Loaded> m_loaded;
};

} // namespace tevorin
