#pragma once

#include "HtmlDocument.h"

#include <QPointer>
#include <functional>

class QWebEnginePage;

// The document of a WebEngineHtmlView. Scripts run in the application's own
// isolated world; their result is awaited for a bounded time.
class WebEngineDocument : public HtmlDocument
{
    Q_OBJECT
public:
    WebEngineDocument(QWebEnginePage *page, std::function<void()> openFindDialog, QObject *parent);

    PageViewResult runScript(const QString &script) override;
    void runScriptUnwaited(const QString &script) override;
    PageViewResult execFindCommand() override;

private:
    QPointer<QWebEnginePage> m_page;
    std::function<void()> m_openFindDialog;
};
