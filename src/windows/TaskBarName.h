#pragma once

// The name of the program's task-bar entry, where the desktop keeps one apart
// from the window captions (the icon name on X11): the application title, on
// every window of the program.
class TaskBarName
{
public:
    static void showApplicationTitle();
};
