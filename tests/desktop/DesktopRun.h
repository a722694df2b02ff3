#pragma once

#include "FreshHome.h"
#include "Project1.h"
#include "TestRegistry.h"
#include "X11.h"

#include <QApplication>

#include <cstdio>

// Runs the registered tests as the program runs on a desktop: on a real X
// server under a window manager, in the fresh home folder given, which must
// stay empty. Anywhere else they fail rather than pass without having seen a
// desktop.
inline int runOnDesktop(const FreshHome &home, int argc, char **argv)
{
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
