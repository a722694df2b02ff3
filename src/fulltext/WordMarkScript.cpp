/*
 * Builds the marking script by putting a JSON array of the word forms, which also serves as a
 * JavaScript literal, before a body read once from the resources.
 */
#include "WordMarkScript.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

static void initFullTextResources()
{
    // The macro must be used outside any namespace.
    Q_INIT_RESOURCE(fulltext);
}

static QString scriptBody()
{
    initFullTextResources();
    QFile file(QStringLiteral(":/fulltext/mark-words.js"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString WordMarkScript::forForms(const QStringList &forms)
{
    static const QString body = scriptBody();
    const QString list = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(forms)).toJson(QJsonDocument::Compact));
    return QStringLiteral("var forms = ") + list + QStringLiteral(";\n") + body;
}
