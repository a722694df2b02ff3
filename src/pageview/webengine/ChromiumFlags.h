#pragma once

// The engine's command line options that the viewer needs, added to whatever
// the environment already asks of the engine before the engine first starts.
class ChromiumFlags
{
public:
    static void applyOnce();
};
