#include "DesktopRun.h"
#include "PrivateBus.h"

#include <cstdio>

// The screen reader tests: the windows on a real X server under a window
// manager, in a fresh home folder that must stay empty, with a session bus of
// their own that leads to the accessibility bus. Qt's accessibility is on
// from the start, as it is while a screen reader runs.
int main(int argc, char **argv)
{
    const FreshHome home;
    const PrivateBus bus;
    if (bus.address().isEmpty()) {
        std::fprintf(stderr, "FAIL!  : no session bus: install dbus-daemon\n");
        return 1;
    }
    if (!bus.start(QStringLiteral("org.a11y.Bus"))) {
        std::fprintf(stderr, "FAIL!  : the accessibility bus did not start: install at-spi2-core\n");
        return 1;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    return runOnDesktop(home, argc, argv);
}
