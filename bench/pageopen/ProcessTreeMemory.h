#pragma once

#include <QtGlobal>

// The memory of a process and all its descendants (the web engine's helper
// processes), as the sum of their proportional set sizes, so that pages shared
// between them are counted once.
class ProcessTreeMemory
{
public:
    struct Sample
    {
        qint64 pssKiB = 0;
        int processes = 0;
    };

    static Sample of(qint64 pid);
};
