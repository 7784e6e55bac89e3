/*
 * Runs work on a second thread and, when none can be started, on the calling thread instead. One
 * form drops what a task throws; the other carries it back to the caller.
 */
#include "backgroundtasks.h"

#include <exception>
#include <system_error>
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

void runTogether(const std::function<void()> &here, const std::function<void()> &beside)
{
    std::exception_ptr besideFailure;
    std::thread thread;
    try {
        thread = std::thread([&beside, &besideFailure] {
            try {
                beside();
            } catch (...) {
                // Needs no lock: the caller reads this only after join(), which orders the write
                // before the read.
                besideFailure = std::current_exception();
            }
        });
    } catch (const std::system_error &) {
        here();
        beside();
        return;
    }
    try {
        here();
    } catch (...) {
        // Destroying a joinable std::thread ends the program, so the join comes before the
        // rethrow. A failure of `beside` is then dropped.
        thread.join();
        throw;
    }
    thread.join();
    if (besideFailure)
        std::rethrow_exception(besideFailure);
}

} // namespace tevorin
