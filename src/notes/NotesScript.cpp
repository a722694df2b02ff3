/*
 * Builds the text of a page script: the function expression read from the notes.js resource,
 * called with two arguments taken from a JSON array.
 */
#include "NotesScript.h"

#include "UserError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence a function at file level.
static void initNotesResources()
{
    Q_INIT_RESOURCE(notes);
}

static QString scriptFunction()
{
    initNotesResources();
    QFile file(QStringLiteral(":/notes/notes.js"));
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Нет сценария заметок на странице"));
    return QString::fromUtf8(file.readAll());
}

QString NotesScript::call(const QString &command, const QJsonValue &argument)
{
    // Read once; if reading throws, the next call tries again.
    static const QString function = scriptFunction();
    // The arguments as a JSON array are a JavaScript literal: page text in
    // them stays data.
    const QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{command, argument}).toJson(QJsonDocument::Compact));
    return QStringLiteral("var a = ") + literal + QStringLiteral(";\nreturn (\n") + function
        + QStringLiteral(")(a[0], a[1]);");
}
