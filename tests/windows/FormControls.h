#pragma once

#include <QObject>
#include <QString>

// A window's control found by the name its form gives it, as a user finds it
// by what it is. The windows keep their controls to themselves; a test reads
// them the way any outside code may. A missing control ends the test run at
// once instead of crashing later on a null pointer.
template<typename Control, typename Window>
Control *control(const Window &window, const char *name)
{
    const QObject *form = &*window;
    auto *found = form->template findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        qFatal("%s has no control %s", qPrintable(form->objectName()), name);
    return found;
}
