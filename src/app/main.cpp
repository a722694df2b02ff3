#include "Project1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The page view module embeds Qt WebEngine, which shares its OpenGL
    // context with the windows; that must be settled before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    Project1::initialize();
    Project1::createForms();
    const int result = Project1::run();
    Project1::destroyForms();
    return result;
}
