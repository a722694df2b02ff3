#pragma once

#include <QtGlobal>

// The memory of a process and all its descendants (the web engine's helper
// processes), summed over the whole tree two ways: their proportional set
// sizes (PSS), so that pages shared between them are counted once, and their
// anonymous memory (heap, stacks, the engine's caches: what the program itself
// allocated), which, unlike PSS, does not change with whatever else on the
// machine maps the same libraries.
class ProcessTreeMemory
{
public:
    struct Sample
    {
        qint64 pssKiB = 0;
        qint64 anonymousKiB = 0;
        int processes = 0;
    };

    static Sample of(qint64 pid);
};
