#pragma once

// The CPU time this process has used so far, all threads together, and how
// often its threads have gone to sleep waiting for something (each such sleep
// ends in a wake-up); -1 where the system does not tell.
struct ProcessCpu
{
    double seconds = 0;
    long long sleeps = -1;

    static ProcessCpu now();
};
