#pragma once

#include <QFile>
#include <QString>

// The file of the first library a process has mapped whose path contains the
// part, read from the kernel's list of the process's mappings
// ("/proc/self/maps" or "/proc/<pid>/maps"); empty when there is none.
inline QString mappedFile(const QString &maps, const QString &part)
{
    QFile list(maps);
    if (!list.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : list.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash >= 0 && line.contains(part.toUtf8()))
            return QString::fromUtf8(line.mid(slash));
    }
    return {};
}
