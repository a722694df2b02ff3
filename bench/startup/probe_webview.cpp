// A bare web view program: what a program that links Qt WebEngine and shows
// one view does from launch to the blank page shown, the way Qt's own examples
// start (the shared OpenGL contexts asked for before the application).
// Reports "pageShown" when the view has loaded about:blank, then ends.
#include "LaunchClock.h"

#include <QApplication>
#include <QWebEngineView>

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
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&clock](bool) {
        clock.report("pageShown");
        QCoreApplication::quit();
    });
    view.show();
    view.load(QUrl(QStringLiteral("about:blank")));
    return QApplication::exec();
}
