#pragma once

// What the benchmarks of the real windows share: their clock, the handling
// of the events a step left behind, and their main().

#include "offscreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>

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

// Runs the benchmarks that the command line names under the program's own
// application object, the windows drawn off screen unless a platform is asked
// for; `releaseWindows` runs before the application object goes.
inline int runWindowBenchmarks(int argc, char **argv, const std::function<void()> &releaseWindows)
{
    return runOffscreen(argv, [&] {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        releaseWindows();
        return 0;
    });
}

} // namespace benchsupport
