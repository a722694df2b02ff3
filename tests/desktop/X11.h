#pragma once

#include <QGuiApplication>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

// What the X server and its window manager hold about the program's windows,
// read from the server itself, and input made the way a keyboard and a mouse
// make it (through the XTest extension), so the server and the window
// manager route it.
class X11
{
public:
    static xcb_connection_t *connection()
    {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 ? x11->connection() : nullptr;
    }

    static xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root; }

    static xcb_window_t windowOf(const QWidget *window) { return xcb_window_t(window->windowHandle()->winId()); }

    static xcb_atom_t atom(const char *name)
    {
        const auto cookie = xcb_intern_atom(connection(), 0, uint16_t(qstrlen(name)), name);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection(), cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The property's raw value, or an empty one where it is not set.
    static QByteArray property(xcb_window_t window, const char *name)
    {
        const auto cookie = xcb_get_property(connection(), 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection(), cookie, nullptr), &std::free);
        if (!reply || reply->type == XCB_ATOM_NONE)
            return {};
        return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    static QString text(const QWidget *window, const char *name)
    {
        return QString::fromUtf8(property(windowOf(window), name));
    }

    // A property of 32-bit values: atoms, windows, cardinals.
    static QList<quint32> values(xcb_window_t window, const char *name)
    {
        const QByteArray raw = property(window, name);
        QList<quint32> list(raw.size() / 4);
        memcpy(list.data(), raw.constData(), size_t(list.size()) * 4);
        return list;
    }

    static bool hasState(xcb_window_t window, const char *state)
    {
        return values(window, "_NET_WM_STATE").contains(atom(state));
    }

    static bool isMaximised(xcb_window_t window)
    {
        return hasState(window, "_NET_WM_STATE_MAXIMIZED_VERT") && hasState(window, "_NET_WM_STATE_MAXIMIZED_HORZ");
    }

    // The part of the screen the window manager leaves to windows.
    static QRect workArea()
    {
        const QList<quint32> area = values(root(), "_NET_WORKAREA");
        return area.size() >= 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3])) : QRect();
    }

    // The window with the frame the window manager draws around it, on the
    // screen, as the server has it now.
    static QRect frameGeometry(const QWidget *window)
    {
        const xcb_window_t id = windowOf(window);
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> size(
            xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), id), nullptr), &std::free);
        const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
            xcb_translate_coordinates_reply(connection(), xcb_translate_coordinates(connection(), id, root(), 0, 0),
                                            nullptr),
            &std::free);
        const QList<quint32> extents = values(id, "_NET_FRAME_EXTENTS");
        if (!size || !origin || extents.size() != 4)
            return {};
        return QRect(origin->dst_x, origin->dst_y, size->width, size->height)
            .adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    }

    // The window manager's height of a window's title bar.
    static int titleBarHeight(const QWidget *window)
    {
        const QList<quint32> extents = values(windowOf(window), "_NET_FRAME_EXTENTS");
        return extents.size() == 4 ? int(extents[2]) : 0;
    }

    // The window manager names itself on the screen a moment before it
    // takes windows in: a window shown before then is never mapped. True
    // once a probe window is shown on the screen.
    static bool windowsAreManaged()
    {
        return QTest::qWaitFor(
            [] {
                QWidget probe;
                probe.show();
                return QTest::qWaitForWindowExposed(&probe, 2000);
            },
            Patience);
    }

    // A panel along the screen's right and bottom edges, as a task bar is:
    // the window manager leaves that room out of its work area while the
    // returned window exists (xcb_destroy_window ends it).
    static xcb_window_t reserveEdges(int right, int bottom)
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
        const xcb_window_t panel = xcb_generate_id(connection());
        // One pixel: the window manager may place it anywhere, and it must
        // not take the clicks meant for the windows under test.
        xcb_create_window(connection(), XCB_COPY_FROM_PARENT, panel, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const xcb_atom_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                            1, &dock);
        // left, right, top, bottom, then the start and end of each edge's part
        const uint32_t strut[12] = {0, uint32_t(right), 0, uint32_t(bottom), 0, 0, 0, screen->height_in_pixels,
                                    0, 0, 0, screen->width_in_pixels};
        xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_STRUT_PARTIAL"),
                            XCB_ATOM_CARDINAL, 32, 12, strut);
        xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32,
                            4, strut);
        xcb_map_window(connection(), panel);
        xcb_flush(connection());
        return panel;
    }

    // Whether the X server sends the keyboard's keys to the window.
    static bool hasInputFocus(const QWidget *window)
    {
        const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
            xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr), &std::free);
        return reply && reply->focus == windowOf(window);
    }

    // A window manager has taken the screen: it names its own check window
    // on the root window and on that window itself.
    static bool windowManagerRunning()
    {
        const QList<quint32> check = values(root(), "_NET_SUPPORTING_WM_CHECK");
        return !check.isEmpty() && values(check.first(), "_NET_SUPPORTING_WM_CHECK") == check;
    }

    static void pressKey(quint32 keysym)
    {
        const xcb_keycode_t code = keycodeOf(keysym);
        xcb_test_fake_input(connection(), XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection(), XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection());
    }

    // Keys held together, as fingers press them: in order down, then up in
    // the reverse order (Control, then L: Ctrl+L).
    static void pressChord(const QList<quint32> &keysyms)
    {
        for (const quint32 keysym : keysyms)
            xcb_test_fake_input(connection(), XCB_KEY_PRESS, keycodeOf(keysym), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        for (auto it = keysyms.crbegin(); it != keysyms.crend(); ++it)
            xcb_test_fake_input(connection(), XCB_KEY_RELEASE, keycodeOf(*it), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection());
    }

    // A click at the centre of a widget, as the pointer makes it: the left
    // button unless another is named (8 and 9 are the back and forward ones).
    static void click(const QWidget *widget, uint8_t button = 1)
    {
        const QPoint where = widget->mapToGlobal(widget->rect().center());
        xcb_test_fake_input(connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root(),
                            int16_t(where.x()), int16_t(where.y()), 0);
        xcb_test_fake_input(connection(), XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection(), XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection());
    }

    // A drag with the left button from one point of the screen to another,
    // through a few points between, as a hand moves the pointer.
    static void drag(const QPoint &from, const QPoint &to)
    {
        xcb_test_fake_input(connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root(), int16_t(from.x()),
                            int16_t(from.y()), 0);
        xcb_test_fake_input(connection(), XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection());
        constexpr int Steps = 8;
        for (int step = 1; step <= Steps; ++step) {
            const QPoint at = from + (to - from) * step / Steps;
            QTest::qWait(20);
            xcb_test_fake_input(connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root(), int16_t(at.x()),
                                int16_t(at.y()), 0);
            xcb_flush(connection());
        }
        QTest::qWait(20);
        xcb_test_fake_input(connection(), XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection());
    }

    // Asks the window manager to close a window, as its close button does.
    static void closeWindow(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("_NET_CLOSE_WINDOW");
        message.data.data32[0] = XCB_CURRENT_TIME;
        message.data.data32[1] = 2; // from a pager or a user's own tool
        xcb_send_event(connection(), 0, root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(connection());
    }

    // How long a test waits for the server and the window manager to act,
    // generous for a busy machine.
    static constexpr int Patience = 20000;

    static constexpr quint32 Return = 0xff0d;
    static constexpr quint32 KeypadEnter = 0xff8d;
    static constexpr quint32 Tab = 0xff09;
    static constexpr quint32 Escape = 0xff1b;
    static constexpr quint32 Control = 0xffe3;
    static constexpr quint32 Shift = 0xffe1;
    static constexpr quint32 Alt = 0xffe9;
    static constexpr quint32 Left = 0xff51;
    static constexpr quint32 Right = 0xff53;
    static constexpr quint32 F1 = 0xffbe;
    static constexpr quint32 F5 = 0xffc2;
    static constexpr quint32 KeypadAdd = 0xffab;
    static constexpr quint32 KeypadSubtract = 0xffad;
    static constexpr uint8_t BackButton = 8;
    static constexpr uint8_t ForwardButton = 9;

private:
    static xcb_keycode_t keycodeOf(quint32 keysym)
    {
        const xcb_setup_t *setup = xcb_get_setup(connection());
        const int count = setup->max_keycode - setup->min_keycode + 1;
        const auto cookie = xcb_get_keyboard_mapping(connection(), setup->min_keycode, uint8_t(count));
        const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
            xcb_get_keyboard_mapping_reply(connection(), cookie, nullptr), &std::free);
        if (!reply)
            return 0;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply.get());
        for (int code = 0; code < count; ++code) {
            for (int column = 0; column < reply->keysyms_per_keycode; ++column) {
                if (syms[code * reply->keysyms_per_keycode + column] == keysym)
                    return xcb_keycode_t(setup->min_keycode + code);
            }
        }
        return 0;
    }
};
