#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <sys/resource.h>

// How often the process's threads, all of them, were woken while the program
// sat idle: the context switches the kernel counted for the whole process over
// a span of quiet time, per second.
namespace IdleWakeups {

inline long switches()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

// Waits settleMs, counts over spanMs, hands the rate to report, then quits.
template<typename Report>
void measureThenQuit(QObject *context, int settleMs, int spanMs, Report report)
{
    QTimer::singleShot(settleMs, context, [context, spanMs, report] {
        const long before = switches();
        QTimer::singleShot(spanMs, context, [before, spanMs, report] {
            report(double(switches() - before) * 1000.0 / spanMs);
            QCoreApplication::quit();
        });
    });
}

} // namespace IdleWakeups
