#pragma once

#include "HtmlView.h"
#include "SheetHeading.h"

#include <QPointer>
#include <QWebEngineHistoryItem>

#include <memory>

class FindDialog;
class PagePrinter;
class QLabel;
class QTemporaryDir;
class QWebEngineProfile;
class QWebEngineView;
class RequestGuard;
class ResponseWatchdog;
class TextbookPage;
class WebEngineDocument;
class WindowPaintHold;

// The page view on Qt WebEngine. The engine gets no security updates, so
// every page is treated as untrusted: it shows local files and the blank page
// only (web addresses open in the user's browser), a page reaches neither the
// network nor local files as data, and a page that stops answering is given
// up rather than holding up the view. It keeps nothing on disk (an
// off-the-record profile), reads pages that declare no encoding as
// windows-1251, and says in the page area when the engine's page process dies.
class WebEngineHtmlView : public HtmlView
{
    Q_OBJECT
    // How long a navigation may be held up by a page that does not answer
    // before that page's process is given up, in milliseconds.
    Q_PROPERTY(int responseLimitMs READ responseLimit WRITE setResponseLimit)
    // How long one printing of the page may take, in milliseconds.
    Q_PROPERTY(int printLimitMs READ printLimit WRITE setPrintLimit)
public:
    explicit WebEngineHtmlView(QWidget *parent = nullptr);
    ~WebEngineHtmlView() override;

    PageViewResult Navigate(const QString &target) override;
    PageViewResult GoBack() override;
    PageViewResult GoForward() override;
    PageViewResult Refresh() override;
    PageViewResult ExecPrintPreview() override;
    QString LocationURL() const override;
    HtmlDocument *Document() override;
    qreal ZoomFactor() const override;
    void SetZoomFactor(qreal factor) override;
    void setReadingStyle(const QString &css) override;

    int responseLimit() const;
    void setResponseLimit(int milliseconds);
    int printLimit() const;
    void setPrintLimit(int milliseconds);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PageViewResult goToHistoryItem(const QWebEngineHistoryItem &item);
    void configureProfile();
    void configurePage();
    void connectEngineSignals();
    void showStatus(const QString &text);
    void showHoveredLink(const QString &url);
    void showRefusal(const QUrl &url);
    // Says why a local address that is no readable regular file was not opened.
    void showNotAPage(const QUrl &url);
    void clickedOnLink();
    void showNotice(const QString &text);
    void hideNotice();
    bool pageGone() const;
    SheetHeading printHeading() const;
    void showFindDialog();
    PageViewResult openInBrowser(const QUrl &url);
    void pageProcessEnded(int status);
    void pageGivenUp(bool navigationRepeated);
    bool pageProcessesNoLongerStart() const;
    void engineLost();
    PageViewResult refuseWhenEngineLost() const;
    bool takeMouseEvent(QEvent *event);

    std::unique_ptr<QTemporaryDir> m_storage;
    QWebEngineProfile *m_profile = nullptr;
    RequestGuard *m_requestGuard = nullptr;
    TextbookPage *m_page = nullptr;
    QWebEngineView *m_view = nullptr;
    WebEngineDocument *m_document = nullptr;
    ResponseWatchdog *m_watchdog = nullptr;
    PagePrinter *m_printer = nullptr;
    WindowPaintHold *m_paintHold = nullptr;
    QLabel *m_crashNotice = nullptr;
    QPointer<FindDialog> m_findDialog;
    QString m_loadState;
    QString m_readyNote;
    QString m_hoveredLink;
    bool m_everNavigated = false;
    // Whether the load that ends next was given up, and whether its
    // navigation runs again.
    enum class GivenUpLoad { None, Repeated, Final };
    GivenUpLoad m_givenUpLoad = GivenUpLoad::None;
    bool m_navigationRefused = false;
    bool m_engineLost = false;
    // A page process ended without the view giving it up, and no page has
    // loaded since.
    bool m_pageProcessEndedUnasked = false;
};
