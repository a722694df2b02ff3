// A bare Qt window program of the start window's size, reporting the time
// from launch to its first paint. With --share-gl it also asks for the shared
// OpenGL contexts the program asks for, which isolates what that costs.
#include "BareWindow.h"
#include "LaunchClock.h"

#include <QApplication>

#include <cstring>

int main(int argc, char *argv[])
{
    const LaunchClock clock(argc, argv);
    clock.report("main");
    if (argc > 2 && std::strcmp(argv[2], "--share-gl") == 0)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    clock.report("application");
    BareWindow window;
    window.resize(283, 208);
    clock.report("formsCreated");
    QObject::connect(&window, &BareWindow::firstPainted, &app, [&clock] {
        clock.report("firstPaint");
        QCoreApplication::quit();
    });
    window.show();
    return QApplication::exec();
}
