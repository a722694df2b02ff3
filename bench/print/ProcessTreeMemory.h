#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

// The proportional set size (PSS) of this process and all its descendants
// (the engine's processes among them), in KiB; Linux only, 0 elsewhere.
inline qint64 processTreePssKiB()
{
#ifdef Q_OS_LINUX
    // Parent of every process, from /proc/<pid>/stat (the field after the name).
    QHash<qint64, qint64> parents;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        parents.insert(pid, fields.value(1).toLongLong());
    }
    QList<qint64> tree{qint64(QCoreApplication::applicationPid())};
    for (qsizetype i = 0; i < tree.size(); ++i) {
        for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
            if (it.value() == tree.at(i))
                tree.append(it.key());
        }
    }
    qint64 total = 0;
    for (const qint64 pid : tree) {
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (!rollup.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : rollup.readAll().split('\n')) {
            if (line.startsWith("Pss:"))
                total += line.mid(4).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return total;
#else
    return 0;
#endif
}

// Samples the process tree's PSS on a thread of its own every 20 ms while
// it lives, so that a peak in the middle of a long call is seen too.
class PeakTreeMemory
{
public:
    PeakTreeMemory()
        : m_before(processTreePssKiB())
        , m_peak(m_before)
        , m_sampler([this] {
            while (!m_stop) {
                const qint64 now = processTreePssKiB();
                qint64 peak = m_peak;
                while (now > peak && !m_peak.compare_exchange_weak(peak, now)) {
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        })
    {
    }
    ~PeakTreeMemory() { stop(); }

    // The peak above the tree's memory before, in MiB.
    double growthMiB()
    {
        stop();
        return double(m_peak - m_before) / 1024.0;
    }

private:
    void stop()
    {
        m_stop = true;
        if (m_sampler.joinable())
            m_sampler.join();
    }

    qint64 m_before;
    std::atomic<qint64> m_peak;
    std::atomic<bool> m_stop{false};
    std::thread m_sampler;
};
