#pragma once

#include <QRect>

#include <cstdint>
#include <vector>

struct xcb_connection_t;

// Watches a window of another process from outside it, as the X server sees
// it: double-clicks into the window (XTest) and notes when the window's
// contents in a given area first change afterwards (Damage, then the pixels
// read back, so that a repaint that draws the same pixels does not count).
class DamageWatch
{
public:
    DamageWatch();
    ~DamageWatch();
    DamageWatch(const DamageWatch &) = delete;
    DamageWatch &operator=(const DamageWatch &) = delete;

    bool isValid() const { return m_connection != nullptr; }

    struct Observation
    {
        std::int64_t clickedAt = 0; // monotonic nanoseconds of the second press
        std::int64_t changedAt = 0; // of the damage after which the area differed; 0 if none
    };
    // Double-clicks at a point of the window (window coordinates) and waits
    // up to the timeout for the area (window coordinates) to look different.
    Observation doubleClickAndWatch(std::uint32_t window, int x, int y, const QRect &area, int timeoutMs);

private:
    bool grab(std::uint32_t window, const QRect &area, std::vector<std::uint8_t> &pixels);
    void fakeClick();

    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::uint8_t m_damageEvent = 0;
};
