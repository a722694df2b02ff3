#include "SpeechResources.h"

#include "UserError.h"

#include <QFile>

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
