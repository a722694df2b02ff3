#pragma once

#include <cstdint>
#include <optional>

struct xcb_connection_t;

// Watches the X server for top-level windows being mapped, from outside the
// programs that map them, clicks into them as a user would (XTest), and asks
// such a window to close as a window manager would (WM_DELETE_WINDOW).
class MapWatcher
{
public:
    struct Mapped
    {
        // The program's own window; under a window manager that reparents,
        // the frame around it is what is mapped on the root window.
        std::uint32_t window = 0;
        std::int64_t at = 0; // monotonic nanoseconds when the event arrived
    };

    MapWatcher();
    ~MapWatcher();
    MapWatcher(const MapWatcher &) = delete;
    MapWatcher &operator=(const MapWatcher &) = delete;

    bool isValid() const { return m_connection != nullptr; }

    // Drops the events that arrived so far (windows of an earlier launch).
    void discardPending();
    // The next ordinary top-level window mapped, or nothing after the timeout.
    std::optional<Mapped> waitForMap(int timeoutMs);
    void requestClose(std::uint32_t window);
    // Moves the pointer to a point of the window and presses and releases the
    // left button there; returns the monotonic nanoseconds of the press.
    std::int64_t click(std::uint32_t window, int x, int y);

private:
    std::uint32_t atom(const char *name);
    bool hasProperty(std::uint32_t window, std::uint32_t property);
    std::uint32_t clientOf(std::uint32_t window, int depth = 0);

    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::uint32_t m_protocols = 0;
    std::uint32_t m_deleteWindow = 0;
};
