#include "WebEngineHtmlView.h"

#include "FindDialog.h"
#include "PagePrinter.h"
#include "PageViewError.h"
#include "TextbookPage.h"
#include "WebEngineDocument.h"

#include <QApplication>
#include <QChildEvent>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

static const QString ReadyText = QStringLiteral("Готово");

WebEngineHtmlView::WebEngineHtmlView(QWidget *parent)
    : HtmlView(parent)
    , m_profile(new QWebEngineProfile(this)) // no storage name: off the record
    , m_page(new TextbookPage(m_profile, this))
    , m_view(new QWebEngineView(this))
    , m_crashNotice(new QLabel(this))
{
    setAccessibleName(QStringLiteral("Страница учебника"));
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_profile->setSpellCheckEnabled(false);

    QWebEngineSettings *settings = m_page->settings();
    settings->setDefaultTextEncoding(QStringLiteral("windows-1251"));
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);

    m_view->setPage(m_page);
    m_view->setFocusPolicy(Qt::StrongFocus);
    // The engine draws into a child widget of the view, made anew with each
    // page process; the mouse's history buttons and Ctrl+wheel are taken
    // from it before the engine acts on them.
    m_view->installEventFilter(this);
    for (QWidget *child : m_view->findChildren<QWidget *>())
        child->installEventFilter(this);
    m_document = new WebEngineDocument(m_page, [this] { showFindDialog(); }, this);

    m_crashNotice->setObjectName(QStringLiteral("CrashNotice"));
    m_crashNotice->setAlignment(Qt::AlignCenter);
    m_crashNotice->setWordWrap(true);
    m_crashNotice->setText(QStringLiteral("Процесс отображения страницы завершился аварийно.\n"
                                          "Откройте страницу снова."));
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
    // The page must go before the profile it was made with.
    delete m_findDialog;
    m_view->setPage(nullptr);
    delete m_page;
}

void WebEngineHtmlView::connectEngineSignals()
{
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        m_rendererDead = false;
        m_crashNotice->hide();
        m_view->show();
        m_loadState = QStringLiteral("Открывается страница %1...").arg(m_page->requestedUrl().toString());
        emit StatusTextChange(m_loadState);
        emit ProgressChange(0, 100);
    });
    connect(m_page, &QWebEnginePage::loadProgress, this, [this](int progress) {
        emit ProgressChange(progress, 100);
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_loadState = ok ? ReadyText : QStringLiteral("Не удалось открыть страницу");
        emit ProgressChange(0, 100);
        emit StatusTextChange(m_loadState);
        emit DocumentComplete(LocationURL(), ok);
    });
    connect(m_page, &QWebEnginePage::linkHovered, this, &WebEngineHtmlView::showHoveredLink);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    showCrashNotice();
            });
}

void WebEngineHtmlView::Navigate(const QString &target)
{
    m_everNavigated = true;
    // A typed text is an address, an absolute path, or a path relative to the
    // current directory; the engine is told exactly what it names.
    m_view->load(QUrl::fromUserInput(target, QDir::currentPath(), QUrl::AssumeLocalFile));
}

void WebEngineHtmlView::GoBack()
{
    if (!m_page->history()->canGoBack())
        throw PageViewError(QStringLiteral("В журнале просмотра нет предыдущей страницы"));
    m_page->history()->back();
}

void WebEngineHtmlView::GoForward()
{
    if (!m_page->history()->canGoForward())
        throw PageViewError(QStringLiteral("В журнале просмотра нет следующей страницы"));
    m_page->history()->forward();
}

void WebEngineHtmlView::Refresh()
{
    m_view->reload();
}

void WebEngineHtmlView::ExecPrintPreview()
{
    PagePrinter::showPreview(m_view, window());
}

QString WebEngineHtmlView::LocationURL() const
{
    return m_page->url().toString();
}

HtmlDocument *WebEngineHtmlView::Document()
{
    if (!m_everNavigated || m_rendererDead)
        return nullptr;
    return m_document;
}

void WebEngineHtmlView::showFindDialog()
{
    if (!m_findDialog)
        m_findDialog = new FindDialog(m_page);
    QWidget *owner = QApplication::activeModalWidget();
    m_findDialog->showOver(owner ? owner : window());
}

void WebEngineHtmlView::showHoveredLink(const QString &url)
{
    emit StatusTextChange(url.isEmpty() ? m_loadState : url);
}

void WebEngineHtmlView::showCrashNotice()
{
    m_rendererDead = true;
    m_view->hide();
    m_crashNotice->show();
    m_loadState = QStringLiteral("Процесс отображения страницы завершился");
    emit StatusTextChange(m_loadState);
    emit ProgressChange(0, 100);
}

qreal WebEngineHtmlView::ZoomFactor() const
{
    return m_view->zoomFactor();
}

void WebEngineHtmlView::SetZoomFactor(qreal factor)
{
    m_view->setZoomFactor(factor);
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
