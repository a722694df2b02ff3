#pragma once

#include <QString>

// Where the page of a contents entry lives: <directory>/Data/uch/<position>.htm,
// written with the platform's separators.
namespace PagePath {

QString forPosition(int position, const QString &currentDirectory);
// The path under the process's current directory, read at the moment of the call.
QString forPosition(int position);
// True only for an existing regular file (a folder named like a page is no page).
bool isPage(const QString &path);

} // namespace PagePath
