/*
 * Finds a process's descendants from the parent ids in /proc and sums their memory.
 * ProcessTreeMemory::of first files every numbered entry under its parent, then walks down from
 * the given pid, adding each process's figures to one sample. Processes may come and go meanwhile,
 * so a file that cannot be opened is passed over.
 */
#include "ProcessTreeMemory.h"

#include <QDir>
#include <QFile>
#include <QMultiHash>

static qint64 parentOf(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The command name in parentheses may hold blanks; the fields after it do not.
    const QByteArray line = stat.readAll();
    // Skipping ") " makes the state field 0 and the parent field 1: "7 (a b) S 3" gives "S" and
    // "3".
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() : -1;
}

// Adds a process's "Pss:" and "Anonymous:" figures (KiB) to the sample.
static void addRollupOf(qint64 pid, ProcessTreeMemory::Sample &sample)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return;
    const auto kib = [](const QByteArray &line) {
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').constFirst().toLongLong();
    };
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss:"))
            sample.pssKiB += kib(line);
        else if (line.startsWith("Anonymous:"))
            sample.anonymousKiB += kib(line);
    }
}

ProcessTreeMemory::Sample ProcessTreeMemory::of(qint64 pid)
{
    QMultiHash<qint64, qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 child = entry.toLongLong(&number);
        // A process already gone is filed under -1, which a walk from a real pid does not reach.
        if (number)
            children.insert(parentOf(entry), child);
    }
    Sample sample;
    QList<qint64> pending{pid};
    while (!pending.isEmpty()) {
        const qint64 current = pending.takeLast();
        addRollupOf(current, sample);
        ++sample.processes;
        pending += children.values(current);
    }
    return sample;
}
