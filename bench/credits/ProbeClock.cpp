/*
 * Samples the process twice from timers, begin() scheduling end(), and turns the differences into
 * rates. Both timers need a running event loop, so nothing is measured before exec().
 */
#include "ProbeClock.h"

#include <QCoreApplication>
#include <QString>
#include <QTimer>

#include <cstdio>

ProbeClock::ProbeClock(int settleMs, int measureMs)
    : m_measureMs(measureMs)
{
    QTimer::singleShot(settleMs, this, &ProbeClock::begin);
}

void ProbeClock::begin()
{
    m_start = ProcessCpu::now();
    m_wall.start();
    QTimer::singleShot(m_measureMs, this, &ProbeClock::end);
}

void ProbeClock::end()
{
    const ProcessCpu stop = ProcessCpu::now();
    // The time that really passed, since a timer may fire late.
    const double wall = m_wall.nsecsElapsed() / 1e9;
    // For example, 1.5 CPU seconds over 20 s give 7.5.
    const double cpu = 100.0 * (stop.seconds - m_start.seconds) / wall;
    // A negative count means unknown and is passed on as -1.
    const double wakeups = stop.sleeps < 0 ? -1 : (stop.sleeps - m_start.sleeps) / wall;
    std::printf("cpu_percent=%.3f wakeups_per_s=%.1f\n", cpu, wakeups);
    std::fflush(stdout);
    QCoreApplication::quit();
}

bool readProbeArguments(int argc, char **argv, QString *mode, int *seconds)
{
    if (argc < 2)
        return false;
    *mode = QString::fromLocal8Bit(argv[1]);
    *seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20;
    // Text that is no number became 0 above and fails here.
    return (*mode == QLatin1String("hidden") || *mode == QLatin1String("shown")
            || *mode == QLatin1String("idle"))
           && *seconds > 0;
}
