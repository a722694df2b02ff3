#include "TextbookPage.h"

#include "ActivatedLink.h"
#include "AddressPolicy.h"
#include "NewWindowPage.h"

#include <QCoreApplication>

// Frames inside a page hold only what the page itself makes; a frame that
// loads a local file would let the page's script read it.
static bool isInMemoryFrame(const QUrl &url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("about") || scheme == QLatin1String("data")
        || scheme == QLatin1String("blob");
}

bool TextbookPage::userJustActed() const
{
    return m_userActed && m_userActed();
}

bool TextbookPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    const AddressPolicy::Kind kind = AddressPolicy::classify(url);
    if (!isMainFrame)
        return isInMemoryFrame(url);
    if (kind == AddressPolicy::Kind::Local || kind == AddressPolicy::Kind::Blank)
        return true;
    emit navigationStopped();
    // Forms, reloads and redirects never go to the browser; a "clicked link"
    // may be a script's move, so it goes only when the user clicked it.
    if (kind == AddressPolicy::Kind::Web && type == NavigationTypeLinkClicked)
        openIfClickedLink(url);
    else
        emit navigationRefused(url);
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
    switch (AddressPolicy::classify(url)) {
    case AddressPolicy::Kind::Web:
        openIfClickedLink(url);
        return;
    case AddressPolicy::Kind::Local:
        load(url);
        return;
    case AddressPolicy::Kind::Blank:
    case AddressPolicy::Kind::Refused:
        emit newWindowRefused(url);
        return;
    }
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
