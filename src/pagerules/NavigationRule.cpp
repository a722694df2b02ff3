#include "NavigationRule.h"

#include "AddressPolicy.h"
#include "LocalFileRule.h"

static bool isInMemoryFrame(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("about") || scheme == QLatin1String("data") || scheme == QLatin1String("blob");
}

static NavigationRule::Outcome localPage(const QUrl &url)
{
    return LocalFileRule::examine(LocalFileRule::pathOf(url)) == LocalFileRule::Verdict::Readable
        ? NavigationRule::Outcome::Follow
        : NavigationRule::Outcome::NotAPage;
}

NavigationRule::Outcome NavigationRule::decide(const QUrl &url, bool linkClicked, bool mainFrame, bool userActed)
{
    const AddressPolicy::Kind kind = AddressPolicy::classify(url);
    if (kind == AddressPolicy::Kind::Web && linkClicked && userActed)
        return Outcome::ToBrowser;
    if (!mainFrame)
        return isInMemoryFrame(url) ? Outcome::Follow : Outcome::Drop;
    switch (kind) {
    case AddressPolicy::Kind::Local:
        return localPage(url);
    case AddressPolicy::Kind::Blank:
        return Outcome::Follow;
    case AddressPolicy::Kind::Web:
    case AddressPolicy::Kind::Refused:
        return Outcome::Refuse;
    }
    return Outcome::Refuse;
}

NavigationRule::Outcome NavigationRule::decideNewWindow(const QUrl &url)
{
    switch (AddressPolicy::classify(url)) {
    case AddressPolicy::Kind::Web:
        return Outcome::ToBrowser;
    case AddressPolicy::Kind::Local:
        return localPage(url);
    case AddressPolicy::Kind::Blank:
    case AddressPolicy::Kind::Refused:
        return Outcome::Refuse;
    }
    return Outcome::Refuse;
}
