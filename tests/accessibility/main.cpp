#include "FreshHome.h"
#include "PrivateBus.h"
#include "Project1.h"
#include "TestRegistry.h"
#include "X11.h"

#include <QApplication>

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
    Project1::prepareApplication();
    int result = 0;
    {
        QApplication app(argc, argv);
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            std::fprintf(stderr, "FAIL!  : these tests need an X server (the xcb platform), not %s\n",
                         qPrintable(QGuiApplication::platformName()));
            return 1;
        }
        if (!QTest::qWaitFor([] { return X11::windowManagerRunning(); }, 30000)) {
            std::fprintf(stderr, "FAIL!  : no window manager runs on the X server\n");
            return 1;
        }
        result = TestRegistry::runAll(argc, argv);
    }
    return home.reportLeftFiles() ? result : 1;
}
