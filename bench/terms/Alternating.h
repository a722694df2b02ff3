#pragma once

#include <functional>

// Runs two measurements the given number of times, one after the other and
// in alternating order, so that a busy machine slows both alike.
inline void runAlternating(int runs, const std::function<void()> &first, const std::function<void()> &second)
{
    for (int run = 0; run < runs; ++run) {
        if (run % 2) {
            second();
            first();
        } else {
            first();
            second();
        }
    }
}
