/*
 * Judges each request by its address scheme and resource type: interceptRequest() blocks whatever
 * allows() refuses. Local files pass only for the types in isShownResource(), in-memory schemes
 * for any type.
 */
#include "RequestGuard.h"

#include <QUrl>

// What a local page may load from local files: what it shows, never what a
// script reads back as data.
static bool isShownResource(QWebEngineUrlRequestInfo::ResourceType type)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
    case QWebEngineUrlRequestInfo::ResourceTypeScript:
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
    case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
        return true;
    // Unlisted types are refused, so a local picture loads as an image but not through
    // XMLHttpRequest.
    default:
        return false;
    }
}

bool RequestGuard::allows(const QUrl &url, QWebEngineUrlRequestInfo::ResourceType type)
{
    const QString scheme = url.scheme();
    // QUrl keeps the scheme in lower case, so an exact comparison is enough.
    if (scheme == QLatin1String("file"))
        return isShownResource(type);
    return scheme == QLatin1String("data") || scheme == QLatin1String("blob")
        || scheme == QLatin1String("about");
}

void RequestGuard::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!allows(info.requestUrl(), info.resourceType()))
        info.block(true);
}
