/*
 * Loads a table of texts from a JSON resource once, in the constructor, and answers Qt's
 * translation lookups from it.
 */
#include "QtTextsSupplement.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

static QString keyOf(const QString &context, const QString &source)
{
    // The line break keeps the two parts apart: without it "ab" with "c" and "a" with "bc" would
    // share a key.
    return context + QLatin1Char('\n') + source;
}

QtTextsSupplement::QtTextsSupplement(QObject *parent)
    : QTranslator(parent)
{
    QFile file(QStringLiteral(":/core/qt-texts-ru.json"));
    // Without the resource the table stays empty, and so every lookup finds nothing.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue &entry : entries) {
        const QJsonObject text = entry.toObject();
        m_texts.insert(keyOf(text.value(QLatin1String("context")).toString(),
                             text.value(QLatin1String("source")).toString()),
                       text.value(QLatin1String("text")).toString());
    }
}

QString QtTextsSupplement::translate(const char *context, const char *sourceText, const char *, int) const
{
    // An unknown key gives a null string, on which Qt goes on to the next installed translator.
    return m_texts.value(keyOf(QString::fromUtf8(context), QString::fromUtf8(sourceText)));
}
