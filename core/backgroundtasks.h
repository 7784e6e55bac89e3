#pragma once

#include <functional>
#include <thread>
#include <vector>

namespace tevorin {

// Runs tasks one after the other on a thread of its own from its
// construction on; destroying it waits for them. A task reports its own
// failures: one that escapes it is dropped and the next task runs. Without a
// thread to be had, the tasks run at once on the caller's thread.
class BackgroundTasks {
public:
    explicit BackgroundTasks(std::vector<std::function<void()>> tasks);
    ~BackgroundTasks();
    BackgroundTasks(const BackgroundTasks &) = delete;
    BackgroundTasks &operator=(const BackgroundTasks &) = delete;

private:
    void runAll() noexcept;

    std::vector<std::function<void()>> m_tasks;
    std::thread m_thread;
};

} // namespace tevorin
