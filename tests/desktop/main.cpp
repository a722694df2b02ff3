#include "DesktopRun.h"

// The desktop tests: the program on a real X server under a window manager,
// in a fresh, empty home folder that must stay empty.
int main(int argc, char **argv)
{
    const FreshHome home;
    return runOnDesktop(home, argc, argv);
}
