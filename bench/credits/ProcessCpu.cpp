/*
 * Reads the process's accumulated kernel and user time from the system; callers subtract two
 * samples, and a failed call leaves the defaults in place.
 */
#include "ProcessCpu.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#endif

ProcessCpu ProcessCpu::now()
{
    ProcessCpu sample;
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) {
        const auto ticks = [](const FILETIME &t) {
            // FILETIME counts units of 100 ns, 1e7 to the second.
            return (quint64(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
        };
        sample.seconds = ticks(kernel) + ticks(user);
    }
#else
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) {
        sample.seconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6
                         + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
        // Voluntary context switches, without those the scheduler forced.
        sample.sleeps = usage.ru_nvcsw;
    }
#endif
    return sample;
}
