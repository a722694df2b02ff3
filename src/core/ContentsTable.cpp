/*
 * Reads a table of contents from JSON into a flat, depth-first list. The bundled table takes the
 * same path as a file on disk: fromFile() reads the bytes and fromJson() checks them entry by
 * entry. The first bad entry throws, so a partly filled table is never returned.
 */
#include "ContentsTable.h"

#include "UserError.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Stays outside any namespace, as Q_INIT_RESOURCE requires; the explicit call keeps the resource
// registered even when linked from a static library.
static void initCoreResources()
{
    Q_INIT_RESOURCE(core);
}

ContentsTable ContentsTable::bundled()
{
    return fromFile(bundledFile());
}

QString ContentsTable::bundledFile()
{
    return QStringLiteral(":/core/contents.json");
}

ContentsTable ContentsTable::fromFile(const QString &path)
{
    initCoreResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Не удалось прочитать содержание учебника из файла %1")
                            .arg(QDir::toNativeSeparators(path)));
    return fromJson(file.readAll());
}

ContentsTable ContentsTable::fromJson(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw UserError(QStringLiteral("Содержание учебника повреждено: это не список разделов"));

    ContentsTable table;
    // Starting at -1 forces the first entry to depth 0; after an entry at depth 1, depths 0 to 2
    // pass and 3 throws.
    int previousDepth = -1;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject object = value.toObject();
        ContentsEntry entry;
        entry.position = int(table.m_entries.size());
        // A missing or non-integer depth becomes -1 and is rejected below, as is an array element
        // that is no object.
        entry.depth = object.value(QStringLiteral("depth")).toInt(-1);
        entry.title = object.value(QStringLiteral("title")).toString();
        // A depth may grow by one step at a time only, or the entry has no parent.
        if (entry.depth < 0 || entry.depth > previousDepth + 1)
            throw UserError(QStringLiteral("Содержание учебника повреждено: у раздела %1 нет родительского раздела")
                                .arg(entry.position));
        if (entry.title.size() > MaxTitleLength)
            throw UserError(QStringLiteral("Содержание учебника повреждено: название раздела %1 длиннее %2 знаков")
                                .arg(entry.position)
                                .arg(MaxTitleLength));
        previousDepth = entry.depth;
        table.m_entries.append(entry);
    }
    return table;
}
