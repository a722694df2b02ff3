#pragma once

#include <QString>

// The one process-wide title of the program: the caption of its message boxes
// and the name of its task-bar entry. It starts as the program file's name and
// is changed by some of the main window's commands. It is never part of a
// window's caption.
namespace ApplicationTitle {

// The program file's name without its folder and without everything from
// its first dot on, every letter after the first in lower case.
QString fromProgramPath(const QString &programPath);

QString current();
void set(const QString &title);

} // namespace ApplicationTitle
