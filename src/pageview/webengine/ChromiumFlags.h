#pragma once

#include <QByteArray>

// The engine's command line options that the viewer needs, added to whatever
// the environment already asks of the engine before the engine first starts.
class ChromiumFlags
{
public:
    static void applyOnce();
    // Gives the environment back its own value once the engine has read it,
    // so programs started from here (the user's web browser) do not inherit
    // the viewer's options.
    static void restoreEnvironment();
};
