#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Lets through only the requests RequestRule allows for the page that makes
// them: its own document, what it shows from its own folder, and in-memory
// data. Everything else is blocked before the engine opens it. The engine
// names with each request the document of its page's main frame, workers'
// requests included; shared workers, whose requests would not come here,
// are switched off (ChromiumFlags).
class RequestGuard : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
