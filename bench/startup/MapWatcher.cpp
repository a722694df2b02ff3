/*
 * Holds one X connection for finding, clicking and closing other programs' windows. The
 * constructor selects the root window's map events and looks up the two protocol atoms, which the
 * search for a client window and the close request both rely on. Callers check isValid first, drop
 * old events before a launch, then wait for a map and pass the window found to click or
 * requestClose. Times come from LaunchClock, so they can be subtracted from a launch time
 * directly.
 */
#include "MapWatcher.h"

#include "LaunchClock.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>

MapWatcher::MapWatcher()
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    // A failed xcb_connect still returns an object that has to be released. Leaving m_connection
    // null makes isValid false and the destructor do nothing.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Screens are listed in order, so a display ending in ".1" takes one step.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_connection = connection;
    m_root = screens.data->root;
    // On the root window this mask reports maps of its direct children only, hence the search
    // inside frames in clientOf.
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

bool MapWatcher::hasProperty(std::uint32_t window, std::uint32_t property)
{
    // Only the reply's type matters, so at most one unit of the value is fetched; a property that
    // is not set has type none.
    const xcb_get_property_cookie_t cookie = xcb_get_property(m_connection, 0, window, property, XCB_ATOM_ANY, 0, 1);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
    const bool found = reply && reply->type != XCB_NONE;
    std::free(reply);
    return found;
}

// The window that speaks the window manager's protocols: the mapped window
// itself, or the program's window inside a window manager's frame.
std::uint32_t MapWatcher::clientOf(std::uint32_t window, int depth)
{
    // The mapped window is depth 0 and the search ends at depth 4, which bounds the number of
    // round trips.
    if (hasProperty(window, m_protocols) || depth > 3)
        return window;
    const xcb_query_tree_cookie_t cookie = xcb_query_tree(m_connection, window);
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, cookie, nullptr);
    std::uint32_t client = 0;
    if (tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !client; ++i) {
            const std::uint32_t inner = clientOf(children[i], depth + 1);
            // clientOf hands back its own argument when it finds nothing, so the result has to be
            // tested again.
            if (hasProperty(inner, m_protocols))
                client = inner;
        }
        std::free(tree);
    }
    return client ? client : window;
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
        // The queue is emptied before poll, since xcb may have read events off the socket while
        // waiting for a reply, and poll would not see those.
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            // Taken before clientOf, whose round trips would otherwise count as mapping time.
            const std::int64_t at = LaunchClock::now();
            std::optional<Mapped> found;
            // The top bit only marks an event sent by another client.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                // Menus, tooltips and the like bypass the window manager and are not what is
                // waited for.
                if (!map->override_redirect)
                    found = Mapped{clientOf(map->window), at};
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
        // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning with a timeout of 0.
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
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(m_connection);
}

std::int64_t MapWatcher::click(std::uint32_t window, int x, int y)
{
    // The fake motion below takes root coordinates, so the point is translated from the window's
    // own.
    const xcb_translate_coordinates_cookie_t cookie
        = xcb_translate_coordinates(m_connection, window, m_root, std::int16_t(x), std::int16_t(y));
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(m_connection, cookie, nullptr);
    const std::int16_t rootX = reply ? reply->dst_x : std::int16_t(x);
    const std::int16_t rootY = reply ? reply->dst_y : std::int16_t(y);
    std::free(reply);
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, rootX, rootY, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    const std::int64_t pressedAt = LaunchClock::now();
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);
    return pressedAt;
}
