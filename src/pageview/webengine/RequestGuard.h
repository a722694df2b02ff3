#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Refuses every request of a page that would leave the machine or let a
// page's script read a local file. A page gets its own local document, the
// pictures, style sheets, fonts, scripts and media it names, and in-memory
// data (data:, blob:, about:); nothing over the network (web addresses,
// WebSocket), no engine-internal address, and no local file read as data
// (XMLHttpRequest, fetch, frames, objects, workers).
class RequestGuard : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

    static bool allows(const QUrl &url, QWebEngineUrlRequestInfo::ResourceType type);
};
