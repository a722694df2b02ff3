#pragma once

#include <QtGlobal>

class FrameClock;

// Waits on the frames a page view renders: for the view to fall quiet, and
// for the first frame after a moment.
class PageFrames
{
public:
    explicit PageFrames(const FrameClock &clock) : m_clock(clock) {}

    // Until no frame has come for quietMs (at most timeoutMs in all).
    void waitQuiet(int quietMs = 300, int timeoutMs = 3000) const;
    // The monotonic nanoseconds of the first frame rendered after since, or
    // 0 when none came within timeoutMs.
    qint64 firstFrameAfter(qint64 since, int timeoutMs = 5000) const;

private:
    const FrameClock &m_clock;
};
