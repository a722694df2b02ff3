#include "StemCorrections.h"

#include <QFile>

static void initFullTextResources()
{
    Q_INIT_RESOURCE(fulltext);
}

const QHash<QByteArray, QByteArray> &StemCorrections::bundled()
{
    static const QHash<QByteArray, QByteArray> table = [] {
        initFullTextResources();
        QFile file(QStringLiteral(":/fulltext/stem-corrections.txt"));
        return file.open(QIODevice::ReadOnly) ? parse(file.readAll()) : QHash<QByteArray, QByteArray>();
    }();
    return table;
}

QHash<QByteArray, QByteArray> StemCorrections::parse(const QByteArray &table)
{
    QHash<QByteArray, QByteArray> corrections;
    for (const QByteArray &line : table.split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.isEmpty() || text.startsWith('#'))
            continue;
        const QList<QByteArray> fields = text.simplified().split(' ');
        if (fields.size() == 2)
            corrections.insert(fields[0], fields[1]);
    }
    return corrections;
}
