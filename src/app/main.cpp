#include "Project1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program writes no files: Qt would otherwise keep the shaders the
    // page view compiles in a cache under the user's home folder.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    QApplication app(argc, argv);
    Project1::initialize();
    Project1::createFormsShowingStartWindow();
    const int result = Project1::run();
    Project1::destroyForms();
    return result;
}
