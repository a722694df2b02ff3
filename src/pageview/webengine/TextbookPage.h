#pragma once

#include "NavigationRule.h"

#include <QWebEnginePage>

#include <functional>

class ActivatedLink;

// The web page of the view. Nothing a page does may hold up the program, so
// pop-up windows and the modal alert, confirm and prompt boxes of page scripts
// are refused, and so is the file chooser of a page's file field. A page goes
// only where the view's address policy allows: the web address of a link the
// user clicked is handed on for the user's browser, every other way off the
// local files is refused.
class TextbookPage : public QWebEnginePage
{
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

    // Tells whether the user has just acted on the page; only then is a web
    // link handed on.
    void setUserActed(std::function<bool()> userActed) { m_userActed = std::move(userActed); }
    // Tells which web addresses are the user's clicked links.
    void setActivatedLink(ActivatedLink *link) { m_activatedLink = link; }

signals:
    void webLinkClicked(const QUrl &url);
    // The page's load of an address was stopped; the engine then starts and
    // ends a load of the page itself.
    void navigationStopped();
    void navigationRefused(const QUrl &url);
    void newWindowRefused(const QUrl &url);
    // A local address that is no readable regular file was not opened.
    void notAPage(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                          const QString &defaultValue, QString *result) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;

private:
    bool userJustActed() const;
    void openFromNewWindow(const QUrl &url);
    // Carries out the rule's outcome; true when the page goes there.
    bool follow(const QUrl &url, NavigationRule::Outcome outcome);
    void openIfClickedLink(const QUrl &url);

    std::function<bool()> m_userActed;
    ActivatedLink *m_activatedLink = nullptr;
};
