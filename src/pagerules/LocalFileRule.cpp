/*
 * Sorts a path by what the file system holds there, tests it against a folder once links are
 * resolved, and words each refusal for the user. The folder test runs only for a readable regular
 * file, so every other verdict takes precedence over Outside. An address that pathOf turns down
 * becomes an empty path, which examine reports as Missing.
 */
#include "LocalFileRule.h"

#include <QDir>
#include <QFileInfo>

LocalFileRule::Verdict LocalFileRule::examine(const QString &path)
{
    if (path.isEmpty())
        return Verdict::Missing;
    // QFileInfo follows symbolic links: a link to a pipe is a pipe.
    const QFileInfo info(path);
    // A link whose target is gone counts as missing too.
    if (!info.exists())
        return Verdict::Missing;
    if (info.isDir())
        return Verdict::Folder;
    if (!info.isFile())
        return Verdict::NotAFile;
    if (!info.isReadable())
        return Verdict::Unreadable;
    return Verdict::Readable;
}

LocalFileRule::Verdict LocalFileRule::examineWithin(const QString &folder, const QString &path)
{
    const Verdict verdict = examine(path);
    if (verdict != Verdict::Readable)
        return verdict;
    return liesWithin(folder, path) ? Verdict::Readable : Verdict::Outside;
}

bool LocalFileRule::liesWithin(const QString &folder, const QString &path)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist; without this check an empty root
    // would become the prefix "/".
    if (root.isEmpty() || file.isEmpty())
        return false;
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity names = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity names = Qt::CaseSensitive;
#endif
    // The closing slash ends the match at a folder boundary: with root /books/a, the file
    // /books/ab/1.htm is outside. A root of "/" already has it.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return file.startsWith(prefix, names);
}

QString LocalFileRule::pathOf(const QUrl &url)
{
    if (!url.isLocalFile())
        return {};
    const QString host = url.host();
    if (host.isEmpty())
        return url.toLocalFile();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return {};
    QUrl here = url;
    here.setHost(QString());
    return here.toLocalFile();
}

QString LocalFileRule::folderOf(const QString &document)
{
    return QFileInfo(document).absolutePath();
}

QString LocalFileRule::explanation(Verdict verdict, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (verdict) {
    case Verdict::Readable:
        return {};
    case Verdict::Missing:
        return QStringLiteral("Файл «%1» не найден").arg(shown);
    case Verdict::Folder:
        return QStringLiteral("«%1» — папка, а не файл страницы").arg(shown);
    case Verdict::NotAFile:
        return QStringLiteral("«%1» — не обычный файл (канал, устройство или сокет), "
                              "он не открывается").arg(shown);
    case Verdict::Unreadable:
        return QStringLiteral("Файл «%1» не читается: нет прав на чтение").arg(shown);
    case Verdict::Outside:
        return QStringLiteral("Файл «%1» лежит вне папки страницы").arg(shown);
    }
    return {};
}
