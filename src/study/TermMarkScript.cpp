#include "TermMarkScript.h"

#include "Glossary.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

static void initStudyResources()
{
    Q_INIT_RESOURCE(study);
}

static QString scriptBody()
{
    initStudyResources();
    QFile file(QStringLiteral(":/study/mark-terms.js"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString TermMarkScript::forPage(const Glossary &glossary, WordAnalyzer &analyzer, const QString &definedTerm)
{
    return forData(glossary.scriptData(analyzer), definedTerm);
}

// Long enough for a page to be drawn and for a student who only passes
// through it (a double-click on the next entry) to have left it.
static constexpr int JustLoadedDelayMs = 500;

QString TermMarkScript::forData(const QString &scriptData, const QString &definedTerm)
{
    return withStartDelay(scriptData, definedTerm, 0);
}

QString TermMarkScript::forPageJustLoaded(const QString &scriptData)
{
    return withStartDelay(scriptData, QString(), JustLoadedDelayMs);
}

QString TermMarkScript::withStartDelay(const QString &scriptData, const QString &definedTerm, int delayMs)
{
    static const QString body = scriptBody();
    // The term's name goes in as a JSON string, never as code.
    const QString defined = QString::fromUtf8(QJsonDocument(QJsonArray{definedTerm}).toJson(QJsonDocument::Compact));
    return QStringLiteral("var terms = ") + scriptData + QStringLiteral(";\nvar defined = ") + defined
        + QStringLiteral("[0];\nvar startAfterMs = ") + QString::number(delayMs) + QStringLiteral(";\n") + body;
}
