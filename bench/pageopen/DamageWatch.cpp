/*
 * Times how long a window takes to change after a double-click, over an X connection of its own.
 * The constructor keeps the connection only if the Damage extension is present, and the other
 * methods need it. doubleClickAndWatch takes a reference picture, sends the clicks, and lets
 * damage events decide when to compare the pixels again.
 */
#include "DamageWatch.h"

#include "Samples.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>

DamageWatch::DamageWatch()
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even on failure, and that one has to be released as well.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    // This reply belongs to xcb's cache and must not be freed, unlike the replies below.
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        xcb_disconnect(connection);
        return;
    }
    // The extension answers only once its version has been asked for.
    std::free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    // The server assigns each extension its event numbers, so the code is known only at run time.
    m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_connection = connection;
}

DamageWatch::~DamageWatch()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

// Copies the area, in the window's own coordinates, into `pixels`. The data lies inside the reply,
// so it is copied before the reply is freed; on failure `pixels` stays as it was.
bool DamageWatch::grab(std::uint32_t window, const QRect &area, std::vector<std::uint8_t> &pixels)
{
    const xcb_get_image_cookie_t cookie
        = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, std::int16_t(area.x()), std::int16_t(area.y()),
                        std::uint16_t(area.width()), std::uint16_t(area.height()), ~0u);
    xcb_get_image_reply_t *reply = xcb_get_image_reply(m_connection, cookie, nullptr);
    if (!reply)
        return false;
    const std::uint8_t *data = xcb_get_image_data(reply);
    pixels.assign(data, data + xcb_get_image_data_length(reply));
    std::free(reply);
    return true;
}

// Two presses in quick succession, as a hand gives them; the program's own
// double-click detection makes the second one a double-click.
void DamageWatch::fakeClick()
{
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

DamageWatch::Observation DamageWatch::doubleClickAndWatch(std::uint32_t window, int x, int y, const QRect &area,
                                                          int timeoutMs)
{
    Observation observation;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> now;
    const xcb_translate_coordinates_cookie_t translated
        = xcb_translate_coordinates(m_connection, window, m_root, std::int16_t(x), std::int16_t(y));
    xcb_translate_coordinates_reply_t *point = xcb_translate_coordinates_reply(m_connection, translated, nullptr);
    if (!point)
        return observation;
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, point->dst_x, point->dst_y, 0);
    std::free(point);
    if (!grab(window, area, before))
        return observation;

    const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
    // At this level one event comes when the damage stops being empty, and no other until it is
    // subtracted.
    xcb_damage_create(m_connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    // Whatever was drawn before the click is not counted.
    xcb_damage_subtract(m_connection, damage, XCB_NONE, XCB_NONE);
    // A round trip: once this reply is in, the events of all earlier requests have arrived and can
    // be thrown away.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
        std::free(event);

    fakeClick();
    xcb_flush(m_connection);
    fakeClick();
    xcb_flush(m_connection);
    observation.clickedAt = Samples::now();

    // Widened before multiplying, as 5,000 ms is 5,000,000,000 ns, too much for 32 bits.
    const std::int64_t deadline = observation.clickedAt + std::int64_t(timeoutMs) * 1000000;
    pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    while (!observation.changedAt && !xcb_connection_has_error(m_connection)) {
        bool damaged = false;
        std::int64_t damagedAt = 0;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            // The window is drawn whole through OpenGL, so only the pixels
            // tell whether the area changed.
            if ((event->response_type & 0x7f) == m_damageEvent
                && reinterpret_cast<const xcb_damage_notify_event_t *>(event)->damage == damage && !damaged) {
                damaged = true;
                // The first event of the batch gives the time, so fetching and comparing the
                // picture does not add to the result.
                damagedAt = Samples::now();
            }
            std::free(event);
        }
        if (damaged) {
            // Asked again for the next damage before the pixels are read, so
            // that a change drawn while reading them is not missed.
            xcb_damage_subtract(m_connection, damage, XCB_NONE, XCB_NONE);
            if (grab(window, area, now) && now != before)
                observation.changedAt = damagedAt;
            // Back to the queue before sleeping: reading the picture's reply may already have
            // taken new events off the socket, where poll would no longer see them.
            continue;
        }
        const std::int64_t left = deadline - Samples::now();
        if (left <= 0)
            break;
        // One is added because the division rounds down: with 0.4 ms left, a wait of 0 would spin
        // until the deadline.
        poll(&descriptor, 1, int(left / 1000000) + 1);
    }
    xcb_damage_destroy(m_connection, damage);
    xcb_flush(m_connection);
    return observation;
}
