#include "ContentsTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

static void initCoreResources()
{
    Q_INIT_RESOURCE(core);
}

ContentsTable ContentsTable::bundled()
{
    initCoreResources();
    QFile file(QStringLiteral(":/core/contents.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the bundled table of contents is missing");
    return fromJson(file.readAll());
}

ContentsTable ContentsTable::fromJson(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw std::runtime_error("the table of contents is not a JSON array");

    ContentsTable table;
    int previousDepth = -1;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject object = value.toObject();
        ContentsEntry entry;
        entry.position = int(table.m_entries.size());
        entry.depth = object.value(QStringLiteral("depth")).toInt(-1);
        entry.title = object.value(QStringLiteral("title")).toString();
        // A depth may grow by one step at a time only, or the entry has no parent.
        if (entry.depth < 0 || entry.depth > previousDepth + 1)
            throw std::runtime_error("the table of contents has an entry without a parent");
        if (entry.title.size() > MaxTitleLength)
            throw std::runtime_error("a title in the table of contents is too long");
        previousDepth = entry.depth;
        table.m_entries.append(entry);
    }
    return table;
}
