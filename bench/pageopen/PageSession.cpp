/*
 * Opens a page, either by a call or by a double-click from outside, and stamps when its load ended
 * and when a frame followed. Subclasses supply the window, the way to start an opening and the
 * loaded signal; the waiting and timing here are common to them. Everything runs in nested event
 * loops on the calling thread. prepare() has to succeed first, as it creates the frame clock that
 * both kinds of opening read.
 */
#include "PageSession.h"

#include "FrameClock.h"
#include "Samples.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>

#include <utility>

static constexpr int LoadTimeoutMs = 60000;
// How long a frame may take to follow the load before the page counts as
// having been drawn before the load ended.
static constexpr int FrameTimeoutMs = 2000;

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// FrameClock, which the header only declares.
PageSession::PageSession() = default;
PageSession::~PageSession() = default;

bool PageSession::prepare(const QSize &size)
{
    // The wait connects to the signal after show() has returned, so a load reported from within
    // show() would go unnoticed.
    if (!show(size) || !waitForLoad(LoadTimeoutMs))
        return false;
    m_frames = std::make_unique<FrameClock>(pageWidget());
    if (qEnvironmentVariableIsSet("PAGEOPEN_STEPS"))
        watchSteps();
    idle(500);
    return true;
}

// A real event loop, not a polling wait, so that the engine's signals are
// handled the moment they arrive.
bool PageSession::waitForLoad(int timeoutMs)
{
    QEventLoop loop;
    bool done = false;
    bool ok = false;
    const QMetaObject::Connection connection = connect(this, &PageSession::loaded, &loop, [&](bool success) {
        done = true;
        ok = success;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    disconnect(connection);
    // A timeout leaves done false, so it counts as a failure just like a load that reports one.
    return done && ok;
}

PageSession::Opening PageSession::open(int position)
{
    Opening opening;
    // Taken before the opening starts, so that work done directly in startOpening() is part of the
    // time.
    const qint64 startedAt = Samples::now();
    m_stepsFrom = startedAt;
    if (qEnvironmentVariableIsSet("PAGEOPEN_STEPS"))
        std::fprintf(stderr, "stamp begin %lld\n", startedAt);
    startOpening(position);
    const Stamps stamps = awaitLoadAndFrame();
    opening.ok = stamps.loaded != 0;
    if (!opening.ok)
        return opening;
    opening.loadMs = double(stamps.loaded - startedAt) / 1e6;
    if (stamps.framed)
        opening.frameMs = double(stamps.framed - startedAt) / 1e6;
    return opening;
}

void PageSession::watchSteps()
{
    // findChild() looks at descendants only, so a page widget that is itself the view needs the
    // cast below.
    QWebEngineView *view = pageWidget()->findChild<QWebEngineView *>();
    if (!view)
        view = qobject_cast<QWebEngineView *>(pageWidget());
    if (!view)
        return;
    QWebEnginePage *page = view->page();
    // Reads m_stepsFrom when a signal comes, so the one set of connections serves every opening.
    const auto step = [this](const char *what, int value) {
        std::fprintf(stderr, "step %s %d %.2f\n", what, value, double(Samples::now() - m_stepsFrom) / 1e6);
        std::fprintf(stderr, "stamp %s %lld\n", what, Samples::now());
    };
    connect(page, &QWebEnginePage::loadStarted, this, [step] { step("started", 0); });
    connect(page, &QWebEnginePage::loadProgress, this, [step](int p) { step("progress", p); });
    connect(page, &QWebEnginePage::loadFinished, this, [step](bool ok) { step("finished", ok); });
    connect(page, &QWebEnginePage::urlChanged, this, [step] { step("url", 0); });
    connect(m_frames.get(), &FrameClock::frameRendered, this, [step] { step("frame", 0); });
}

PageSession::Stamps PageSession::awaitLoadAndFrame()
{
    Stamps stamps;
    QEventLoop loop;
    bool done = false;
    bool ok = false;
    const QMetaObject::Connection connection = connect(this, &PageSession::loaded, &loop, [&](bool success) {
        stamps.loaded = Samples::now();
        done = true;
        ok = success;
        loop.quit();
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(LoadTimeoutMs);
    if (!done)
        loop.exec();
    disconnect(connection);
    // Empty stamps stand for a failed load as well as for none in time; callers test loaded
    // against 0.
    if (!done || !ok)
        return {};

    const qint64 loadedAt = stamps.loaded;
    // A frame may already have been rendered between the load signal and this point, and then
    // there is no need to wait for another.
    if (m_frames->lastFrame() <= loadedAt) {
        QEventLoop frameLoop;
        // The signal alone is not enough: it may belong to a frame from before the load ended, so
        // the time is compared again.
        connect(m_frames.get(), &FrameClock::frameRendered, &frameLoop, [&] {
            if (m_frames->lastFrame() > loadedAt)
                frameLoop.quit();
        });
        QTimer::singleShot(FrameTimeoutMs, &frameLoop, &QEventLoop::quit);
        frameLoop.exec();
    }
    if (m_frames->lastFrame() > loadedAt)
        stamps.framed = m_frames->lastFrame();
    return stamps;
}

QRect PageSession::pageArea() const
{
    QWidget *page = pageWidget();
    // Mapping the widget's own origin gives its place inside the top-level window.
    return QRect(page->mapTo(page->window(), QPoint()), page->size());
}

PageSession::Stamps PageSession::openOnDoubleClick(int position)
{
    m_doubleClickPosition = position;
    m_pressedAt = 0;
    // Installed on the application, the filter sees the clicks before whichever widget they are
    // meant for. It is removed after the wait so that later input passes untouched.
    QCoreApplication::instance()->installEventFilter(this);
    Stamps stamps = awaitLoadAndFrame();
    QCoreApplication::instance()->removeEventFilter(this);
    stamps.pressed = m_pressedAt;
    return stamps;
}

// While a double-click from outside is awaited: notes when its first press
// arrives and, for a window that does not open pages on a double-click,
// opens the page itself and keeps the clicks from the page.
bool PageSession::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    // Kept for the first press only; the filter may see several presses and the same one for
    // several objects.
    if (!m_pressedAt && type == QEvent::MouseButtonPress)
        m_pressedAt = Samples::now();
    if (opensOnDoubleClick())
        return QObject::eventFilter(watched, event);
    if (type == QEvent::MouseButtonDblClick && m_doubleClickPosition) {
        // Clearing the position along with reading it keeps a repeated double-click event from
        // starting the page twice.
        startOpening(std::exchange(m_doubleClickPosition, 0));
    }
    return true;
}

void PageSession::idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
