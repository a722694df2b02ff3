#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Lets through only the requests RequestRule allows for the page that makes
// them: its own document, what it shows from its own folder, and in-memory
// data. Everything else is blocked before the engine opens it. The engine
// names with each request, workers' requests included, the address the view
// shows: the new one from the start of a navigation the view asked for,
// from the moment the new page is there for one a page started. Shared
// workers, whose requests would not come here, are switched off
// (ChromiumFlags).
class RequestGuard : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
