#pragma once

#include <QFile>
#include <QList>

// How busy the machine is, read from /proc: the load average of the last
// minute, and how many cores' worth of time went to running anything between
// two readings of /proc/stat.
class MachineLoad
{
public:
    static double loadAverage()
    {
        QFile file(QStringLiteral("/proc/loadavg"));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return file.readLine().split(' ').value(0).toDouble();
    }

    void mark() { m_last = readTimes(); }

    // Busy cores since the last mark (or construction), and marks again.
    double busyCoresSinceMark()
    {
        const Times now = readTimes();
        const double total = double(now.total - m_last.total);
        const double busy = double((now.total - now.idle) - (m_last.total - m_last.idle));
        m_last = now;
        return total > 0 ? busy / total * m_cores : 0;
    }

    explicit MachineLoad(int cores)
        : m_cores(cores)
        , m_last(readTimes())
    {
    }

private:
    struct Times
    {
        qint64 total = 0;
        qint64 idle = 0;
    };

    static Times readTimes()
    {
        QFile file(QStringLiteral("/proc/stat"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        Times times;
        // cpu user nice system idle iowait irq softirq steal ...
        for (qsizetype i = 1; i < fields.size() && i <= 8; ++i)
            times.total += fields[i].toLongLong();
        times.idle = fields.value(4).toLongLong() + fields.value(5).toLongLong();
        return times;
    }

    int m_cores;
    Times m_last;
};
