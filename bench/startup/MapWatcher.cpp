#include "MapWatcher.h"

#include "LaunchClock.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>

MapWatcher::MapWatcher()
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_connection = connection;
    m_root = screens.data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    m_protocols = atom("WM_PROTOCOLS");
    m_deleteWindow = atom("WM_DELETE_WINDOW");
    xcb_flush(m_connection);
}

MapWatcher::~MapWatcher()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

std::uint32_t MapWatcher::atom(const char *name)
{
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
    const std::uint32_t result = reply ? reply->atom : 0;
    std::free(reply);
    return result;
}

void MapWatcher::discardPending()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
        std::free(event);
}

std::optional<MapWatcher::Mapped> MapWatcher::waitForMap(int timeoutMs)
{
    const std::int64_t deadline = LaunchClock::now() + std::int64_t(timeoutMs) * 1000000;
    pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            const std::int64_t at = LaunchClock::now();
            std::optional<Mapped> found;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (!map->override_redirect)
                    found = Mapped{map->window, at};
            }
            std::free(event);
            if (found)
                return found;
        }
        if (xcb_connection_has_error(m_connection))
            return std::nullopt;
        const std::int64_t left = deadline - LaunchClock::now();
        if (left <= 0)
            return std::nullopt;
        poll(&descriptor, 1, int(left / 1000000) + 1);
    }
}

void MapWatcher::requestClose(std::uint32_t window)
{
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m_protocols;
    message.data.data32[0] = m_deleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(m_connection);
}
