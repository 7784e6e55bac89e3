#pragma once

// What the benchmarks of the real windows share: their clock and the
// handling of the events a step left behind.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <ctime>

namespace benchsupport {

// Wall time and this thread's processor time. The target is wall time; the
// processor time shows what the window itself spent when other work shares
// the machine.
class Stopwatch {
public:
    Stopwatch() { restart(); }
    void restart()
    {
        m_cpuStart = threadCpuMs();
        m_wall.start();
    }
    double wallSeconds() const { return static_cast<double>(m_wall.nsecsElapsed()) * 1e-9; }
    double cpuMs() const { return threadCpuMs() - m_cpuStart; }

private:
    static double threadCpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    }
    QElapsedTimer m_wall;
    double m_cpuStart = 0;
};

// Handles what a measured step left behind, outside the measurement.
inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace benchsupport
