/*
 * Turns an address, and the way it was reached, into an outcome for the caller to carry out.
 * Main-frame and new-window addresses are sorted by AddressPolicy, and local ones must also pass
 * LocalFileRule; other frames are judged by scheme alone.
 */
#include "NavigationRule.h"

#include "AddressPolicy.h"
#include "LocalFileRule.h"

// Accepts every about: address, such as about:srcdoc, not just the blank page.
static bool isInMemoryFrame(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("about") || scheme == QLatin1String("data") || scheme == QLatin1String("blob");
}

static NavigationRule::Outcome localPage(const QUrl &url)
{
    // An address on another machine has an empty path here, so it ends as NotAPage.
    return LocalFileRule::examine(LocalFileRule::pathOf(url)) == LocalFileRule::Verdict::Readable
        ? NavigationRule::Outcome::Follow
        : NavigationRule::Outcome::NotAPage;
}

NavigationRule::Outcome NavigationRule::decide(const QUrl &url, bool linkClicked, bool mainFrame)
{
    // Must come before classify, or a file: address in a frame could be followed as Local.
    if (!mainFrame)
        return isInMemoryFrame(url) ? Outcome::Follow : Outcome::Drop;
    switch (AddressPolicy::classify(url)) {
    case AddressPolicy::Kind::Local:
        return localPage(url);
    case AddressPolicy::Kind::Blank:
        return Outcome::Follow;
    case AddressPolicy::Kind::Web:
        // Forms, reloads and redirects never go to the browser.
        return linkClicked ? Outcome::ToBrowserIfClicked : Outcome::Refuse;
    case AddressPolicy::Kind::Refused:
        return Outcome::Refuse;
    }
    return Outcome::Refuse;
}

NavigationRule::Outcome NavigationRule::decideNewWindow(const QUrl &url)
{
    switch (AddressPolicy::classify(url)) {
    case AddressPolicy::Kind::Web:
        return Outcome::ToBrowserIfClicked;
    case AddressPolicy::Kind::Local:
        return localPage(url);
    case AddressPolicy::Kind::Blank:
    case AddressPolicy::Kind::Refused:
        return Outcome::Refuse;
    }
    return Outcome::Refuse;
}
