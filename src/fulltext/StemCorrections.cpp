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
        // A stem is the beginning of its form, as the stemmer's are: the
        // snippets rely on it to skip words quickly.
        if (fields.size() == 2 && fields[0].startsWith(fields[1]))
            corrections.insert(fields[0], fields[1]);
    }
    return corrections;
}
