#pragma once

#include <QDir>
#include <QDirIterator>
#include <QStringList>

// Lists what a run left in a home folder, a font library's cache aside (it is
// the system's, not the program's).
inline QStringList filesLeftIn(const QString &home)
{
    QStringList left;
    QDirIterator it(home, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir(home).relativeFilePath(it.next());
        if (!file.startsWith(QStringLiteral(".cache/fontconfig/")))
            left << file;
    }
    return left;
}
