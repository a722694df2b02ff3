// A bare Qt window program of the start window's size, reporting the time
// from launch to its first paint. With --text it also draws the start window's
// two title lines in their font (the part of the start window's cost that its
// design asks for); with --share-gl it asks for the shared OpenGL contexts as
// a web engine program does, which isolates what that costs.
#include "BareWindow.h"
#include "LaunchClock.h"

#include <QApplication>
#include <QLabel>

#include <cstring>

static bool hasOption(int argc, char *argv[], const char *option)
{
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return true;
    }
    return false;
}

static void addTitle(QWidget *window)
{
    QFont font(QStringLiteral("Times New Roman"), 14);
    font.setBold(true);
    font.setItalic(true);
    const std::pair<const char *, QRect> lines[] = {
        {"Охрана труда и безопасность ", QRect(9, 56, 264, 22)},
        {"жизнедеятельности", QRect(48, 81, 180, 22)},
    };
    for (const auto &[text, where] : lines) {
        auto *label = new QLabel(QString::fromUtf8(text), window);
        label->setFont(font);
        label->setGeometry(where);
    }
}

int main(int argc, char *argv[])
{
    const LaunchClock clock(argc, argv);
    clock.report("main");
    if (hasOption(argc, argv, "--share-gl"))
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    clock.report("application");
    BareWindow window;
    window.resize(283, 208);
    if (hasOption(argc, argv, "--text"))
        addTitle(&window);
    clock.report("formsCreated");
    QObject::connect(&window, &BareWindow::firstPainted, &app, [&clock] {
        clock.report("firstPaint");
        QCoreApplication::quit();
    });
    window.show();
    return QApplication::exec();
}
