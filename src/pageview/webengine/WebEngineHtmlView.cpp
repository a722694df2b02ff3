#include "WebEngineHtmlView.h"

#include "ActivatedLink.h"
#include "AddressPolicy.h"
#include "FindDialog.h"
#include "LocalFileRule.h"
#include "PageClipboard.h"
#include "PageContextMenu.h"
#include "PagePrinter.h"
#include "ReadingStyleScript.h"
#include "RequestGuard.h"
#include "ResponseWatchdog.h"
#include "TextbookPage.h"
#include "UserInputWatch.h"
#include "WebEngineDocument.h"
#include "WindowPaintHold.h"

#include <QApplication>
#include <QChildEvent>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cstdlib>

// A clicked link's navigation reaches the page well within this time.
static constexpr int UserLinkWindowMs = 1000;
// The engine lets a page's script copy for 5 s after the user's input there.
static constexpr int PageCopyWindowMs = 6000;
static const QString ReadyText = QStringLiteral("Готово");
static const QString EngineLostText = QStringLiteral(
    "Процессы отображения страниц больше не запускаются. Чтобы снова открывать "
    "страницы, перезапустите программу");

WebEngineHtmlView::WebEngineHtmlView(QWidget *parent)
    : HtmlView(parent)
    , m_storage(std::make_unique<QTemporaryDir>())
    , m_profile(new QWebEngineProfile(this)) // no storage name: off the record
    , m_requestGuard(new RequestGuard(this))
    , m_page(new TextbookPage(m_profile, this))
    , m_view(new QWebEngineView(this))
    , m_watchdog(new ResponseWatchdog(m_page, this))
    , m_printer(new PagePrinter(m_page, this))
    , m_paintHold(new WindowPaintHold(this, m_page, this))
    , m_crashNotice(new QLabel(this))
{
    connect(m_printer, &PagePrinter::progressText, this, &HtmlView::StatusTextChange);
    setAccessibleName(QStringLiteral("Страница учебника"));
    configureProfile();
    configurePage();

    m_view->setPage(m_page);
    auto *input = new UserInputWatch(m_view, this);
    m_page->setUserActed([input] { return input->actedWithin(UserLinkWindowMs); });
    m_page->setActivatedLink(new ActivatedLink(m_page));
    connect(input, &UserInputWatch::clicked, this, &WebEngineHtmlView::clickedOnLink);
    m_view->setFocusPolicy(Qt::StrongFocus);
    auto *contextMenu = new PageContextMenu(m_view, this);
    contextMenu->setExtraActions([this] { return contextMenuActions(); });
    connect(contextMenu, &PageContextMenu::requestedAt, this, [this](QPoint point) { setContextMenuPagePoint(point); });
    auto *clipboard = new PageClipboard(m_view, [this, input] {
        const QWidget *focus = QApplication::focusWidget();
        return input->actedWithin(PageCopyWindowMs) || (focus && (focus == m_view || m_view->isAncestorOf(focus)));
    }, this);
    connect(contextMenu, &PageContextMenu::copyRequested, clipboard, &PageClipboard::copy);
    // The engine draws into a child widget of the view, made anew with each
    // page process; the mouse's history buttons and Ctrl+wheel are taken
    // from it before the engine acts on them.
    m_view->installEventFilter(this);
    for (QWidget *child : m_view->findChildren<QWidget *>())
        child->installEventFilter(this);
    m_document = new WebEngineDocument(m_page, [this] { showFindDialog(); }, this);
    // A page process that still owes a print must not be given up: the
    // engine would stop the program.
    m_watchdog->setMayGiveUp([this] { return !m_printer->owesPrint(); });

    m_crashNotice->setObjectName(QStringLiteral("CrashNotice"));
    m_crashNotice->setAlignment(Qt::AlignCenter);
    m_crashNotice->setWordWrap(true);
    m_crashNotice->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->addWidget(m_crashNotice);
    setFocusProxy(m_view);

    connectEngineSignals();
}

WebEngineHtmlView::~WebEngineHtmlView()
{
    // The engine cannot shut down while it still owes a print: it would end
    // the program with a crash. When the print does not come in time, the
    // program, which has nothing to save, ends here and successfully.
    // A second at most, so that leaving takes less than two in all.
    m_printer->settle(1000);
    if (m_printer->owesPrint())
        std::_Exit(EXIT_SUCCESS);
    // The page must go before the profile it was made with.
    delete m_findDialog;
    // The page answers the scripts it still owes as it goes: the answers
    // must find no document to deliver them.
    delete m_document;
    m_document = nullptr;
    m_view->setPage(nullptr);
    delete m_page;
    // Then the profile, before its temporary folder goes.
    delete m_profile;
}

void WebEngineHtmlView::configureProfile()
{
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    // Even off the record the engine makes folders for a page's storage
    // (Cache Storage, IndexedDB); they go to a temporary folder of the view's.
    if (m_storage->isValid()) {
        m_profile->setPersistentStoragePath(m_storage->filePath(QStringLiteral("storage")));
        m_profile->setCachePath(m_storage->filePath(QStringLiteral("cache")));
        m_profile->setDownloadPath(m_storage->filePath(QStringLiteral("downloads")));
    }
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_profile->setSpellCheckEnabled(false);
    m_profile->setHttpAcceptLanguage(QStringLiteral("ru-RU,ru"));
    m_profile->setUrlRequestInterceptor(m_requestGuard);
    // A page saves nothing on the user's disk.
    connect(m_profile, &QWebEngineProfile::downloadRequested, this,
            [](QWebEngineDownloadRequest *download) { download->cancel(); });
}

void WebEngineHtmlView::configurePage()
{
    QWebEngineSettings *settings = m_page->settings();
    settings->setDefaultTextEncoding(QStringLiteral("windows-1251"));
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // The engine's error pages name the error in English codes; the status
    // bar says in Russian what went wrong instead.
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // Without it a local page loads none of its pictures and style sheets;
    // what its scripts would read of local files is refused by the request
    // guard instead.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
}

void WebEngineHtmlView::connectEngineSignals()
{
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        // A navigation the page was refused still starts and ends a load of
        // the page itself; the status tells what became of the address.
        if (m_navigationRefused)
            return;
        // What ends from now on is this load, not a given-up one.
        m_givenUpLoad = GivenUpLoad::None;
        hideNotice();
        m_loadState = QStringLiteral("Открывается страница %1...").arg(m_page->requestedUrl().toString());
        emit StatusTextChange(m_loadState);
        emit ProgressChange(0, 100);
    });
    connect(m_page, &QWebEnginePage::loadProgress, this, [this](int progress) {
        emit ProgressChange(progress, 100);
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        emit ProgressChange(0, 100);
        const bool refused = std::exchange(m_navigationRefused, false);
        const GivenUpLoad givenUp = std::exchange(m_givenUpLoad, GivenUpLoad::None);
        // The navigation runs again and reports its own end; the address
        // shown is already the new attempt's.
        if (!ok && givenUp == GivenUpLoad::Repeated)
            return;
        if (!ok && (givenUp == GivenUpLoad::Final || m_engineLost || refused)) {
            // The status says already why the load ended.
            emit DocumentComplete(LocationURL(), ok);
            return;
        }
        if (ok)
            m_pageProcessEndedUnasked = false;
        QString state = ok ? ReadyText : QStringLiteral("Не удалось открыть страницу");
        // The note belongs to the page that loads after a stuck one, not to
        // the stuck one's load, which ends unsuccessfully when it is given up.
        if (ok && !m_readyNote.isEmpty())
            state += QStringLiteral(". ") + std::exchange(m_readyNote, QString());
        showStatus(state);
        emit DocumentComplete(LocationURL(), ok);
    });
    connect(m_page, &QWebEnginePage::linkHovered, this, &WebEngineHtmlView::showHoveredLink);
    connect(m_page, &QWebEnginePage::scrollPositionChanged, this, &HtmlView::ReadingScrolled);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) { pageProcessEnded(status); });
    connect(m_page, &TextbookPage::webLinkClicked, this, [this](const QUrl &url) {
        const PageViewResult opened = openInBrowser(url);
        if (!opened.ok())
            showStatus(opened.error());
    });
    connect(m_page, &TextbookPage::navigationStopped, this, [this] { m_navigationRefused = true; });
    connect(m_page, &TextbookPage::navigationRefused, this, &WebEngineHtmlView::showRefusal);
    connect(m_page, &TextbookPage::newWindowRefused, this, &WebEngineHtmlView::showRefusal);
    connect(m_page, &TextbookPage::notAPage, this, [this](const QUrl &url) {
        m_navigationRefused = true;
        showNotAPage(url);
    });
    connect(m_watchdog, &ResponseWatchdog::givingUp, this, [this](bool navigationRepeats) {
        m_givenUpLoad = navigationRepeats ? GivenUpLoad::Repeated : GivenUpLoad::Final;
    });
    connect(m_watchdog, &ResponseWatchdog::gaveUp, this, &WebEngineHtmlView::pageGivenUp);
}

PageViewResult WebEngineHtmlView::Navigate(const QString &target)
{
    if (target.isEmpty())
        return PageViewResult::success();
    // A typed text is an address, an absolute path, a path relative to the
    // current directory, or a host name that names no file there.
    const QUrl typedWeb = AddressPolicy::typedWebAddress(target, QDir::currentPath());
    const QUrl url = typedWeb.isValid() ? typedWeb
                                        : QUrl::fromUserInput(target, QDir::currentPath(), QUrl::AssumeLocalFile);
    switch (AddressPolicy::classify(url)) {
    case AddressPolicy::Kind::Web:
        return openInBrowser(url);
    case AddressPolicy::Kind::Refused:
        return PageViewResult::failure(AddressPolicy::refusal(url));
    case AddressPolicy::Kind::Local:
    case AddressPolicy::Kind::Blank:
        break;
    }
    if (m_engineLost)
        return refuseWhenEngineLost();
    // The engine would wait for good on a named pipe and show its own
    // English error for a missing file; the page shown stays.
    if (url.isLocalFile() && LocalFileRule::examine(LocalFileRule::pathOf(url)) != LocalFileRule::Verdict::Readable) {
        showNotAPage(url);
        return PageViewResult::success();
    }
    m_everNavigated = true;
    m_paintHold->hold();
    m_watchdog->run([this, url] { m_page->load(url); });
    return PageViewResult::success();
}

PageViewResult WebEngineHtmlView::GoBack()
{
    QWebEngineHistory *history = m_page->history();
    if (!history->canGoBack())
        return PageViewResult::failure(QStringLiteral("В журнале просмотра нет предыдущей страницы"));
    return goToHistoryItem(history->backItem());
}

PageViewResult WebEngineHtmlView::GoForward()
{
    QWebEngineHistory *history = m_page->history();
    if (!history->canGoForward())
        return PageViewResult::failure(QStringLiteral("В журнале просмотра нет следующей страницы"));
    return goToHistoryItem(history->forwardItem());
}

PageViewResult WebEngineHtmlView::goToHistoryItem(const QWebEngineHistoryItem &item)
{
    if (m_engineLost)
        return refuseWhenEngineLost();
    QWebEngineHistory *history = m_page->history();
    m_paintHold->hold();
    m_watchdog->run([history, item] { history->goToItem(item); });
    return PageViewResult::success();
}

PageViewResult WebEngineHtmlView::Refresh()
{
    if (m_engineLost)
        return refuseWhenEngineLost();
    m_paintHold->hold();
    m_watchdog->run([this] { m_page->triggerAction(QWebEnginePage::Reload); });
    return PageViewResult::success();
}

PageViewResult WebEngineHtmlView::ExecPrintPreview()
{
    if (m_engineLost || pageGone())
        return PageViewResult::failure(QStringLiteral("Страница не показана, печатать нечего"));
    const PageViewResult printed = m_printer->showPreview(window(), responseLimit(), printHeading());
    emit StatusTextChange(m_loadState);
    return printed;
}

// A page outside the book's contents is headed by its own title, or by its
// file's name when it has none (the engine then gives its address as title).
SheetHeading WebEngineHtmlView::printHeading() const
{
    QString title = printPageTitle();
    if (title.isEmpty())
        title = m_page->title();
    if (title.isEmpty() || QUrl(title) == m_page->url())
        title = m_page->url().fileName();
    return {title, printBookName(), QDate::currentDate()};
}

QString WebEngineHtmlView::LocationURL() const
{
    return m_page->url().toString();
}

HtmlDocument *WebEngineHtmlView::Document()
{
    if (!m_everNavigated || pageGone())
        return nullptr;
    return m_document;
}

int WebEngineHtmlView::responseLimit() const
{
    return m_watchdog->limit();
}

void WebEngineHtmlView::setResponseLimit(int milliseconds)
{
    m_watchdog->setLimit(milliseconds);
}

int WebEngineHtmlView::printLimit() const
{
    return m_printer->printLimit();
}

void WebEngineHtmlView::setPrintLimit(int milliseconds)
{
    m_printer->setPrintLimit(milliseconds);
}

void WebEngineHtmlView::showStatus(const QString &text)
{
    m_loadState = text;
    emit StatusTextChange(text);
}

void WebEngineHtmlView::showRefusal(const QUrl &url)
{
    showStatus(QStringLiteral("Переход по адресу %1 запрещён").arg(url.toDisplayString()));
}

void WebEngineHtmlView::showNotAPage(const QUrl &url)
{
    const QString file = LocalFileRule::pathOf(url);
    showStatus(LocalFileRule::explanation(LocalFileRule::examine(file), file.isEmpty() ? url.toDisplayString() : file));
}

// The engine drops a clicked link to its own pages or to page source before
// the page is asked to go there; the user learns why nothing happened.
// Script links run in the page.
void WebEngineHtmlView::clickedOnLink()
{
    const QUrl link(m_hoveredLink);
    if (!m_hoveredLink.isEmpty() && AddressPolicy::classify(link) == AddressPolicy::Kind::Refused
        && link.scheme().compare(QLatin1String("javascript"), Qt::CaseInsensitive) != 0)
        showRefusal(link);
}

void WebEngineHtmlView::showHoveredLink(const QString &url)
{
    m_hoveredLink = url;
    emit StatusTextChange(url.isEmpty() ? m_loadState : url);
}

void WebEngineHtmlView::showNotice(const QString &text)
{
    m_crashNotice->setText(text);
    m_view->hide();
    m_crashNotice->show();
    emit ProgressChange(0, 100);
}

void WebEngineHtmlView::hideNotice()
{
    m_crashNotice->hide();
    m_view->show();
}

// The notice stands in place of a page that is no longer there.
bool WebEngineHtmlView::pageGone() const
{
    return !m_crashNotice->isHidden();
}

void WebEngineHtmlView::showFindDialog()
{
    if (!m_findDialog)
        m_findDialog = new FindDialog(m_page);
    QWidget *owner = QApplication::activeModalWidget();
    m_findDialog->showOver(owner ? owner : window());
}

PageViewResult WebEngineHtmlView::openInBrowser(const QUrl &url)
{
    if (!QDesktopServices::openUrl(url))
        return PageViewResult::failure(
            QStringLiteral("Не удалось открыть адрес %1 в браузере").arg(url.toDisplayString()));
    showStatus(QStringLiteral("Открыто в браузере: %1").arg(url.toDisplayString()));
    return PageViewResult::success();
}

void WebEngineHtmlView::pageProcessEnded(int status)
{
    m_pageProcessEndedUnasked = true;
    switch (status) {
    case QWebEnginePage::NormalTerminationStatus:
        return;
    case QWebEnginePage::AbnormalTerminationStatus:
    case QWebEnginePage::CrashedTerminationStatus:
    case QWebEnginePage::KilledTerminationStatus:
        showNotice(QStringLiteral("Процесс отображения страницы завершился аварийно.\n"
                                  "Откройте страницу снова."));
        showStatus(QStringLiteral("Процесс отображения страницы завершился"));
        return;
    default:
        // The engine could not start a page process at all.
        engineLost();
        return;
    }
}

bool WebEngineHtmlView::pageProcessesNoLongerStart() const
{
    // After a page process ended on its own, a navigation that the watchdog
    // gives up without any page process having come up for it shows that
    // none starts any more. The engine does not always say so itself: its
    // helper processes may end in a way it takes for a normal end.
    return m_pageProcessEndedUnasked && m_page->renderProcessPid() == 0;
}

void WebEngineHtmlView::engineLost()
{
    // The engine's helper processes that start page processes are gone, and
    // only a new start of the program brings them back.
    m_engineLost = true;
    showNotice(EngineLostText + QLatin1Char('.'));
    showStatus(EngineLostText);
}

void WebEngineHtmlView::pageGivenUp(bool navigationRepeated)
{
    if (m_engineLost)
        return;
    if (pageProcessesNoLongerStart()) {
        engineLost();
        return;
    }
    if (navigationRepeated) {
        m_readyNote = QStringLiteral("Предыдущая страница не отвечала, её выполнение остановлено");
        showStatus(QStringLiteral("Страница не отвечает: её выполнение остановлено, открывается %1...")
                       .arg(m_page->requestedUrl().toString()));
        return;
    }
    showNotice(QStringLiteral("Страница не отвечает, её выполнение остановлено.\n"
                              "Откройте другую страницу."));
    showStatus(QStringLiteral("Страница не отвечает, её выполнение остановлено"));
}

PageViewResult WebEngineHtmlView::refuseWhenEngineLost() const
{
    return PageViewResult::failure(EngineLostText);
}

qreal WebEngineHtmlView::ZoomFactor() const
{
    return m_view->zoomFactor();
}

void WebEngineHtmlView::SetZoomFactor(qreal factor)
{
    m_view->setZoomFactor(factor);
}

// The page's own background colour stays the engine's white: the engine
// prints it behind every printed sheet.
void WebEngineHtmlView::setReadingStyle(const QString &css)
{
    ReadingStyleScript::apply(m_page, css);
}

bool WebEngineHtmlView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
        return HtmlView::eventFilter(watched, event);
    }
    return takeMouseEvent(event) || HtmlView::eventFilter(watched, event);
}

bool WebEngineHtmlView::takeMouseEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (button != Qt::BackButton && button != Qt::ForwardButton)
            return false;
        if (event->type() == QEvent::MouseButtonPress)
            emit HistoryButtonPress(button == Qt::ForwardButton);
        return true;
    }
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            return false;
        emit ZoomWheel(wheel->angleDelta().y());
        return true;
    }
    default:
        return false;
    }
}
