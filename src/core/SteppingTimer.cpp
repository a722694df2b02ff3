/*
 * Runs a QTimer only while the steps are both started and seen, and otherwise works the steps out
 * from a clock. Each change of state first calls countUnseen(), which settles the time gone by
 * under the old state, and only then alters the flags.
 */
#include "SteppingTimer.h"

#include <QElapsedTimer>

#include <memory>

static SteppingTimer::Clock steadyClock()
{
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    // The lambda shares ownership of the timer, so copies of the clock go on measuring from the
    // same start.
    return [started] { return started->elapsed(); };
}

SteppingTimer::SteppingTimer(QObject *parent, Clock clock)
    : QObject(parent)
    , m_clock(clock ? std::move(clock) : steadyClock())
{
    connect(&m_timer, &QTimer::timeout, this, &SteppingTimer::timeout);
}

void SteppingTimer::start()
{
    // Restarting keeps the whole steps counted so far but drops the begun one, as m_countedUntil
    // moves to now.
    countUnseen();
    m_active = true;
    m_countedUntil = m_clock();
    if (m_seen)
        m_timer.start();
}

void SteppingTimer::stop()
{
    countUnseen();
    m_active = false;
    m_timer.stop();
}

void SteppingTimer::setSeen(bool seen)
{
    if (seen == m_seen)
        return;
    // This must precede the change of m_seen: once that is true, countUnseen() returns at once and
    // the unseen time would be lost.
    countUnseen();
    m_seen = seen;
    m_countedUntil = m_clock();
    if (m_active && m_seen)
        m_timer.start();
    else
        m_timer.stop();
}

qint64 SteppingTimer::takeUnseenSteps()
{
    countUnseen();
    const qint64 steps = m_unseenSteps;
    m_unseenSteps = 0;
    return steps;
}

// The part of a step begun unseen is kept for the next count.
void SteppingTimer::countUnseen()
{
    if (!m_active || m_seen || interval() <= 0)
        return;
    // With an interval of 100 and 350 ms gone, 3 steps are added and m_countedUntil moves on by
    // 300, leaving 50 ms.
    const qint64 steps = (m_clock() - m_countedUntil) / interval();
    m_unseenSteps += steps;
    m_countedUntil += steps * interval();
}
