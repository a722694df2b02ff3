/*
 * Keeps one title string for the whole process and derives a name from a program path; deriving
 * stores nothing, so current() stays empty until set() is called.
 */
#include "ApplicationTitle.h"

#include <algorithm>

namespace {

QString &storage()
{
    static QString title;
    return title;
}

} // namespace

QString ApplicationTitle::fromProgramPath(const QString &programPath)
{
    // Both separators count, so a path written for either platform works.
    const qsizetype folderEnd = std::max(programPath.lastIndexOf(QLatin1Char('/')),
                                         programPath.lastIndexOf(QLatin1Char('\\')));
    QString name = programPath.mid(folderEnd + 1);
    const qsizetype firstDot = name.indexOf(QLatin1Char('.'));
    if (firstDot >= 0)
        name.truncate(firstDot);
    // The first character keeps its case: "/opt/UCHEBNIK.bin.x" gives "Uchebnik".
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle::current()
{
    return storage();
}

void ApplicationTitle::set(const QString &title)
{
    storage() = title;
}
