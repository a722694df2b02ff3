#include "PageFrames.h"

#include "FrameClock.h"
#include "Samples.h"

#include <QTest>

static constexpr qint64 NsPerMs = 1000000;

void PageFrames::waitQuiet(int quietMs, int timeoutMs) const
{
    const qint64 end = Samples::now() + timeoutMs * NsPerMs;
    while (Samples::now() < end && Samples::now() - m_clock.lastFrame() < quietMs * NsPerMs)
        QTest::qWait(5);
}

qint64 PageFrames::firstFrameAfter(qint64 since, int timeoutMs) const
{
    // The clock keeps only the latest frame; polling often enough sees the
    // first one after since, the page being quiet otherwise.
    const qint64 end = since + timeoutMs * NsPerMs;
    while (m_clock.lastFrame() <= since) {
        if (Samples::now() > end)
            return 0;
        QTest::qWait(1);
    }
    return m_clock.lastFrame();
}
