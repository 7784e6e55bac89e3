#pragma once

#include "linelist.h"
#include "lookup.h"
#include "resourcestore.h"

#include <functional>
#include <future>
#include <initializer_list>
#include <string_view>
#include <thread>
#include <vector>

namespace tevorin {

// Loads text resources into line lists on a worker thread from the moment
// the program starts, one after the other, so that the loads run while the
// window system is being set up. Whoever then loads a line list from the same
// bytes takes the finished lines over instead of splitting the text again:
// the lines are the same, since the split depends only on the bytes. A
// failure of the worker is not reported by the worker: the load then splits
// the text itself and meets it there, in its usual order.
class TextPreload {
public:
    struct Resource {
        std::string_view name;
        std::string_view type;
    };

    // Opens `resources` in `store`, which must outlive this, and starts
    // loading them in that order, after `first` (start-up work of the
    // caller's that can run off the main thread), when given. A resource that
    // is missing is left for the load to report; without a worker thread to be
    // had, every load splits its text itself and `first` does not run.
    TextPreload(const ResourceStore &store, std::initializer_list<Resource> resources,
                std::function<void()> first = {});
    // Waits for the worker and frees what was not taken over.
    ~TextPreload();
    TextPreload(const TextPreload &) = delete;
    TextPreload &operator=(const TextPreload &) = delete;

    // If a preload loaded exactly the bytes of `stream` and has not been
    // taken yet, waits for that text, moves its lines into `text` (and the
    // header notes of its entries into `entries`) and returns true.
    // Otherwise returns false and leaves `text` and `entries` as they are.
    static bool take(const ResourceStream &stream, LineList &text);
    static bool take(const ResourceStream &stream, LineList &text, EntryLookup &entries);

private:
    struct Loaded {
        LineList text;
        EntryLookup entries;
    };
    struct Text {
        ResourceStream stream;
        std::promise<Loaded> promise;
        std::future<Loaded> loaded;
    };

    void load();

    std::function<void()> m_first;
    std::vector<Text> m_texts;
    std::thread m_worker;
};

} // namespace tevorin
