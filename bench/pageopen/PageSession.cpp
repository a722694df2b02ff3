/*
 * Times how long a page takes to load and to be drawn, leaving it to a subclass to show the view
 * and start the load. prepare() must succeed before open(), because it creates the frame clock
 * that open() reads. Each wait is a nested event loop ended by a signal or a timeout.
 */
#include "PageSession.h"

#include "FrameClock.h"
#include "Samples.h"

#include <QEventLoop>
#include <QTimer>

static constexpr int LoadTimeoutMs = 60000;
// How long a frame may take to follow the load before the page counts as
// having been drawn before the load ended.
static constexpr int FrameTimeoutMs = 2000;

PageSession::PageSession() = default;
PageSession::~PageSession() = default;

bool PageSession::prepare(const QSize &size)
{
    // The wait connects only after show() has returned, so loaded() has to come later, out of the
    // event loop.
    if (!show(size) || !waitForLoad(LoadTimeoutMs))
        return false;
    m_frames = std::make_unique<FrameClock>(pageWidget());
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
    return done && ok;
}

PageSession::Opening PageSession::open(int position)
{
    Opening opening;
    QEventLoop loop;
    qint64 loadedAt = 0;
    bool done = false;
    const QMetaObject::Connection connection = connect(this, &PageSession::loaded, &loop, [&](bool ok) {
        loadedAt = Samples::now();
        done = true;
        opening.ok = ok;
        loop.quit();
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);

    const qint64 startedAt = Samples::now();
    startOpening(position);
    timeout.start(LoadTimeoutMs);
    // If loaded() came during startOpening(), its quit() preceded exec() and had no effect;
    // entering the loop would wait out the full timeout.
    if (!done)
        loop.exec();
    // A late loaded() can then no longer change loadedAt or opening.ok while the frame is awaited.
    disconnect(connection);
    if (!done)
        return opening;
    opening.loadMs = double(loadedAt - startedAt) / 1e6;

    if (m_frames->lastFrame() <= loadedAt) {
        QEventLoop frameLoop;
        connect(m_frames.get(), &FrameClock::frameRendered, &frameLoop, [&] {
            // The signal is queued, so one for a frame drawn before the load ended may still
            // arrive here; the stamp decides.
            if (m_frames->lastFrame() > loadedAt)
                frameLoop.quit();
        });
        QTimer::singleShot(FrameTimeoutMs, &frameLoop, &QEventLoop::quit);
        frameLoop.exec();
    }
    // Counted from startedAt as well: a 40 ms load with a frame 10 ms later gives 50.
    if (m_frames->lastFrame() > loadedAt)
        opening.frameMs = double(m_frames->lastFrame() - startedAt) / 1e6;
    return opening;
}

void PageSession::idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
