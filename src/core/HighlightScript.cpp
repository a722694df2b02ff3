#include "HighlightScript.h"

#include "UserError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

static void initCoreResources()
{
    Q_INIT_RESOURCE(core);
}

// The script is a function expression in a resource; the page view runs a
// function body, which calls it with the query.
static QString scriptFunction()
{
    initCoreResources();
    QFile file(QStringLiteral(":/core/highlight.js"));
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Нет сценария выделения текста на странице"));
    return QString::fromUtf8(file.readAll());
}

QString HighlightScript::forQuery(const QString &query)
{
    static const QString function = scriptFunction();
    // A query as a JSON array's one string is a JavaScript literal.
    const QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{query}).toJson(QJsonDocument::Compact));
    return QStringLiteral("return (\n") + function + QStringLiteral(")(") + literal + QStringLiteral("[0]);");
}
