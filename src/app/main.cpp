#include "Project1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Project1::prepareApplication();
    QApplication app(argc, argv);
    // The menu entry's name: desktops take the window's icon and task-bar
    // entry from it.
    QGuiApplication::setDesktopFileName(QStringLiteral(UCHEBNIK_DESKTOP_FILE_NAME));
    Project1::initialize();
    Project1::createFormsShowingStartWindow();
    const int result = Project1::run();
    Project1::destroyForms();
    return result;
}
