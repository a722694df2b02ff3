/*
 * Sets the title on the top-level widgets that exist now; later ones need another call.
 */
#include "TaskBarName.h"

#include "ApplicationTitle.h"

#include <QApplication>
#include <QWidget>

void TaskBarName::showApplicationTitle()
{
    const QString title = ApplicationTitle::current();
    for (QWidget *window : QApplication::topLevelWidgets())
        window->setWindowIconText(title);
}
