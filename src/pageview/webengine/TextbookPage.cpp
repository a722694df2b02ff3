#include "TextbookPage.h"

#include "NavigationRule.h"
#include "NewWindowPage.h"

bool TextbookPage::userJustActed() const
{
    return m_userActed && m_userActed();
}

bool TextbookPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return follow(url, NavigationRule::decide(url, type == NavigationTypeLinkClicked, isMainFrame, userJustActed()));
}

bool TextbookPage::follow(const QUrl &url, NavigationRule::Outcome outcome)
{
    switch (outcome) {
    case NavigationRule::Outcome::Follow:
        return true;
    case NavigationRule::Outcome::ToBrowser:
        emit webLinkClicked(url);
        return false;
    case NavigationRule::Outcome::Refuse:
        emit navigationRefused(url);
        return false;
    case NavigationRule::Outcome::NotAPage:
        emit notAPage(url);
        return false;
    case NavigationRule::Outcome::Drop:
        return false;
    }
    return false;
}

// A link that asks for a new window goes where the same link would go in
// this one; the view has no other windows for it.
QWebEnginePage *TextbookPage::createWindow(WebWindowType)
{
    if (!userJustActed())
        return nullptr;
    auto *request = new NewWindowPage(profile(), this);
    connect(request, &NewWindowPage::addressRequested, this, &TextbookPage::openFromNewWindow);
    return request;
}

void TextbookPage::openFromNewWindow(const QUrl &url)
{
    const NavigationRule::Outcome outcome = NavigationRule::decideNewWindow(url);
    if (outcome == NavigationRule::Outcome::Refuse) {
        emit newWindowRefused(url);
        return;
    }
    if (follow(url, outcome))
        load(url);
}

void TextbookPage::javaScriptAlert(const QUrl &, const QString &)
{
}

bool TextbookPage::javaScriptConfirm(const QUrl &, const QString &)
{
    return false;
}

bool TextbookPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}

void TextbookPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                            const QString &)
{
    // The program keeps no log; a page's console messages are dropped.
}
