/*
 * Loads the module's embedded text files and cuts tables into rows of fields for their readers.
 */
#include "SpeechResources.h"

#include "UserError.h"

#include <QFile>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initSpeechResources()
{
    Q_INIT_RESOURCE(speech);
}

QString SpeechResources::text(const QString &path)
{
    initSpeechResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Нет данных для чтения вслух: %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

QList<QStringList> SpeechResources::tableRows(const QString &table)
{
    QList<QStringList> rows;
    for (const QString &line : table.split(u'\n')) {
        const QString trimmed = line.trimmed();
        // Neighbouring tabs act as one separator, so no field is empty.
        if (!trimmed.isEmpty() && !trimmed.startsWith(u'#'))
            rows.append(trimmed.split(u'\t', Qt::SkipEmptyParts));
    }
    return rows;
}
