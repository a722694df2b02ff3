#include "WindowPaintHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWebEnginePage>
#include <QWidget>

#include <utility>

// Past it the window is painted even if the page has not come yet, so that
// the user's own action (a selected entry) shows without a visible delay.
static constexpr int HoldLimitMs = 150;

WindowPaintHold::WindowPaintHold(QWidget *view, QWebEnginePage *page, QObject *parent)
    : QObject(parent)
    , m_view(view)
{
    m_limit.setSingleShot(true);
    m_limit.setInterval(HoldLimitMs);
    connect(&m_limit, &QTimer::timeout, this, [this] { release(Now); });
    connect(page, &QWebEnginePage::urlChanged, this, &WindowPaintHold::pageCommitted);
    // A load that failed may draw nothing new; one to the address shown
    // already commits without a new address.
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok)
            pageCommitted();
        else
            QMetaObject::invokeMethod(this, [this] { release(Now); }, Qt::QueuedConnection);
    });
}

// The window may be going too: it is only asked to repaint later.
WindowPaintHold::~WindowPaintHold()
{
    release(Later);
}

void WindowPaintHold::hold()
{
    QWidget *window = m_view->window();
    if (!window->isVisible())
        return;
    // A navigation that follows another one at once waits for its own page.
    if (m_window == window) {
        m_committed = false;
        return;
    }
    release(Now);
    // The engine draws the page through a Qt Quick widget of its own (made
    // anew with each page process); its frame is what the window waits for.
    auto *pageSurface = m_view->findChild<QQuickWidget *>();
    if (!pageSurface || !pageSurface->quickWindow())
        return;
    m_window = window;
    m_committed = false;
    window->installEventFilter(this);
    m_frames = connect(pageSurface->quickWindow(), &QQuickWindow::afterRendering, this,
                       &WindowPaintHold::frameRendered, Qt::QueuedConnection);
    m_limit.start();
}

void WindowPaintHold::pageCommitted()
{
    m_committed = true;
}

// The first frame after the new document came is the new page's (the engine
// keeps the old page's last frame until the new one is ready to be drawn).
void WindowPaintHold::frameRendered()
{
    if (m_committed)
        release(Now);
}

// A window's repaint comes as one request to the window; the request held is
// asked for again on release, and the window paints all that changed since.
bool WindowPaintHold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::UpdateRequest) {
        m_repaintHeld = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void WindowPaintHold::release(Release when)
{
    m_limit.stop();
    disconnect(m_frames);
    QWidget *window = m_window;
    m_window = nullptr;
    if (!window)
        return;
    window->removeEventFilter(this);
    if (!std::exchange(m_repaintHeld, false))
        return;
    // At once: a request posted now may be merged into the one held and be
    // lost with it, and the window would then wait for good for a repaint
    // it believes it has asked for.
    if (when == Now) {
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window, &request);
    } else {
        QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }
}
