/*
 * Saves bytes to a path through a temporary file, returning an empty string on success or a
 * Russian message with the reason.
 */
#include "PrintoutFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

static QString failure(const QString &path, const QString &reason)
{
    return QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(QDir::toNativeSeparators(path), reason);
}

static QString openFailure(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return failure(path, QStringLiteral("папка не найдена"));
    if (file.isDir())
        return failure(path, QStringLiteral("это папка"));
    // The fallback: any other cause of a failed open is reported this way too.
    return failure(path, QStringLiteral("папка или файл только для чтения"));
}

QString PrintoutFile::save(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly))
        return openFailure(path);
    // Only commit replaces the target, so after a short write the existing file keeps its old
    // contents.
    if (file.write(data) != data.size() || !file.commit()) {
        file.cancelWriting();
        return failure(path, QStringLiteral("на диске не хватает места или запись не удалась"));
    }
    return {};
}
