#include "TextbookPage.h"

#include "ActivatedLink.h"
#include "NavigationRule.h"
#include "NewWindowPage.h"

#include <QCoreApplication>

bool TextbookPage::userJustActed() const
{
    return m_userActed && m_userActed();
}

bool TextbookPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    const NavigationRule::Outcome outcome = NavigationRule::decide(url, type == NavigationTypeLinkClicked, isMainFrame);
    // The page's load still starts and ends; the view then tells what became
    // of the address instead of "ready".
    if (outcome == NavigationRule::Outcome::ToBrowserIfClicked || outcome == NavigationRule::Outcome::Refuse)
        emit navigationStopped();
    return follow(url, outcome);
}

bool TextbookPage::follow(const QUrl &url, NavigationRule::Outcome outcome)
{
    switch (outcome) {
    case NavigationRule::Outcome::Follow:
        return true;
    case NavigationRule::Outcome::ToBrowserIfClicked:
        openIfClickedLink(url);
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

// Asks the page which link the user clicked, and hands the address on only
// when it is that link's own.
void TextbookPage::openIfClickedLink(const QUrl &url)
{
    if (!m_activatedLink) {
        emit navigationRefused(url);
        return;
    }
    m_activatedLink->askWhetherClicked(url, [this, url](bool clicked) {
        if (clicked)
            emit webLinkClicked(url);
        else
            emit navigationRefused(url);
    });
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

// The engine asks here too whether to leave a page that wants the user to
// stay (beforeunload), in words of its own: the answer to that is yes, so no
// page holds the user. A page's own questions get no.
bool TextbookPage::javaScriptConfirm(const QUrl &, const QString &message)
{
    static const QString leaveQuestion = QCoreApplication::translate(
        "QWebEnginePage", "Are you sure you want to leave this page? Changes that you made may not be saved.");
    return message == leaveQuestion;
}

bool TextbookPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}

// A page gets no file of the user's: its file fields open no chooser (whose
// dialog would also remember its folder in a settings file in the home folder).
QStringList TextbookPage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    return {};
}

void TextbookPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                            const QString &)
{
    // The program keeps no log; a page's console messages are dropped.
}
