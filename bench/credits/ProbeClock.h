#pragma once

#include "ProcessCpu.h"

#include <QElapsedTimer>
#include <QObject>

// Measures the running program: after a settling time it takes the CPU time
// and the sleeps, once more at the end of the measured stretch, prints one
// line "cpu_percent=... wakeups_per_s=..." and quits the application.
class ProbeClock : public QObject
{
public:
    ProbeClock(int settleMs, int measureMs);

private:
    void begin();
    void end();

    int m_measureMs;
    QElapsedTimer m_wall;
    ProcessCpu m_start;
};

// Reads "<hidden|shown|idle> [seconds]" from the command line; false on bad use.
bool readProbeArguments(int argc, char **argv, QString *mode, int *seconds);
