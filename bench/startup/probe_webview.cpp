// A bare web view program: what a program that links Qt WebEngine and shows
// one view does from launch to the blank page shown, the way Qt's own examples
// start (the shared OpenGL contexts asked for before the application).
// Reports "pageShown" when the view has loaded about:blank, then ends; with
// --idle it then sits idle and reports how often it was woken ("idleWakeups").
#include "IdleWakeups.h"
#include "LaunchClock.h"

#include <QApplication>
#include <QWebEngineView>

#include <cstdio>
#include <cstring>

#include <unistd.h>

int main(int argc, char *argv[])
{
    const LaunchClock clock(argc, argv);
    clock.report("main");
    // The engine's sandbox refuses to start as root, as the program knows too.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    clock.report("application");
    QWebEngineView view;
    view.resize(1024, 768);
    const bool idle = argc > 2 && std::strcmp(argv[2], "--idle") == 0;
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&clock, &app, idle](bool) {
        clock.report("pageShown");
        if (!idle) {
            QCoreApplication::quit();
            return;
        }
        IdleWakeups::measureThenQuit(&app, 3000, 10000, [](double perSecond) {
            std::printf("idleWakeups %.2f\n", perSecond);
            std::fflush(stdout);
        });
    });
    view.show();
    view.load(QUrl(QStringLiteral("about:blank")));
    return QApplication::exec();
}
