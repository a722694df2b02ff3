#include "ReadingStyleScript.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

static const QString ScriptName = QStringLiteral("reading-style");

static QString callWith(const QString &css)
{
    static const QString function = [] {
        QFile file(QStringLiteral(":/pageview/reading-style.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    if (function.isEmpty())
        return QStringLiteral("0");
    // The sheet as a JSON array's one string is a JavaScript literal.
    const QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{css}).toJson(QJsonDocument::Compact));
    return QStringLiteral("(") + function + QStringLiteral(").apply(null, ") + literal + QStringLiteral(");");
}

void ReadingStyleScript::apply(QWebEnginePage *page, const QString &css)
{
    QWebEngineScriptCollection &scripts = page->scripts();
    const QList<QWebEngineScript> installed = scripts.find(ScriptName);
    // The book's own look, as before: nothing to take off.
    if (css.isEmpty() && installed.isEmpty())
        return;
    for (const QWebEngineScript &old : installed)
        scripts.remove(old);
    const QString call = callWith(css);
    if (!css.isEmpty()) {
        QWebEngineScript script;
        script.setName(ScriptName);
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(true);
        script.setSourceCode(call);
        scripts.insert(script);
    }
    // A page that has shown nothing yet gets the sheet with its first
    // document; a script run on it now would make the engine load a blank
    // document before the view's own first navigation.
    if (!page->url().isEmpty())
        page->runJavaScript(call, QWebEngineScript::ApplicationWorld);
}
