/*
 * Turns a contents position into a page's file path and tests whether a file is there; building a
 * path does not check that the page exists.
 */
#include "PagePath.h"

#include <QDir>
#include <QFileInfo>

QString PagePath::forPosition(int position, const QString &currentDirectory)
{
    // Position 12 gives Data/uch/12.htm, with no padding of the number.
    const QString relative = QStringLiteral("Data/uch/%1.htm").arg(position);
    return QDir::toNativeSeparators(QDir(currentDirectory).filePath(relative));
}

QString PagePath::forPosition(int position)
{
    return forPosition(position, QDir::currentPath());
}

bool PagePath::isPage(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}
