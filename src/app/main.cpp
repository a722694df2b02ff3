#include "Project1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Project1::prepareApplication();
    QApplication app(argc, argv);
    Project1::initialize();
    Project1::createFormsShowingStartWindow();
    const int result = Project1::run();
    Project1::destroyForms();
    return result;
}
