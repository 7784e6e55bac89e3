#include "backgroundtasks.h"

#include <utility>

namespace tevorin {

BackgroundTasks::BackgroundTasks(std::vector<std::function<void()>> tasks) : m_tasks(std::move(tasks))
{
    try {
        m_thread = std::thread(&BackgroundTasks::runAll, this);
    } catch (...) {
        runAll();
    }
}

BackgroundTasks::~BackgroundTasks()
{
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundTasks::runAll() noexcept
{
    for (const std::function<void()> &task : m_tasks) {
        try {
            task();
        } catch (...) {
            // Dropped: the task had its own way to report it.
        }
    }
}

} // namespace tevorin
