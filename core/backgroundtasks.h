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

// Runs `beside` on a thread of its own while `here` runs on the calling
// thread, and returns once both have ended; what either threw is thrown
// then, `here`'s first. Without a thread to be had, `beside` runs after
// `here` on the calling thread.
void runTogether(const std::function<void()> &here, const std::function<void()> &beside);

} // namespace tevorin
