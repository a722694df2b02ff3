#pragma once

#include "HtmlDocument.h"

#include <QPointer>
#include <functional>

class QWebEnginePage;

// The document of a WebEngineHtmlView. Scripts run in the application's own
// isolated world; their result is awaited, or handed back, within a bounded
// time.
class WebEngineDocument : public HtmlDocument
{
    Q_OBJECT
public:
    WebEngineDocument(QWebEnginePage *page, std::function<void()> openFindDialog, QObject *parent);

    PageViewResult runScript(const QString &script) override;
    void runScriptUnwaited(const QString &script) override;
    void runScriptThen(const QString &script, QObject *context, ScriptDone done) override;
    PageViewResult execFindCommand() override;

private:
    QPointer<QWebEnginePage> m_page;
    // Counts the pages loaded: an answer about an earlier one is stale.
    quint64 m_pageGeneration = 0;
    std::function<void()> m_openFindDialog;
};
