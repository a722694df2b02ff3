/*
 * Sorts each request by its resource type and blocks it when RequestRule does not allow that kind
 * of request to that address from the address the view shows.
 */
#include "RequestGuard.h"

#include "RequestRule.h"

#include <QUrl>

static RequestRule::Kind kindOf(QWebEngineUrlRequestInfo::ResourceType type)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
        return RequestRule::Kind::Page;
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
    case QWebEngineUrlRequestInfo::ResourceTypeScript:
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
    case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
        return RequestRule::Kind::Shown;
    // Sub-frames, script fetches and workers land here, as does a type the engine adds later.
    default:
        return RequestRule::Kind::Read;
    }
}

void RequestGuard::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!RequestRule::allows(info.requestUrl(), kindOf(info.resourceType()), info.firstPartyUrl()))
        info.block(true);
}
