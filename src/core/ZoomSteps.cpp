/*
 * Finds the neighbouring zoom step by binary search, which needs the table in ascending order.
 */
#include "ZoomSteps.h"

#include <algorithm>
#include <array>

static constexpr std::array<int, 13> Steps{50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};

int ZoomSteps::larger(int percent)
{
    // upper_bound passes over an equal step: both 100 and 105 give 110.
    const auto next = std::upper_bound(Steps.begin(), Steps.end(), percent);
    return next == Steps.end() ? Largest : *next;
}

int ZoomSteps::smaller(int percent)
{
    // lower_bound stops at an equal step, so 100 gives 90, while 105 gives 100.
    const auto atOrAbove = std::lower_bound(Steps.begin(), Steps.end(), percent);
    return atOrAbove == Steps.begin() ? Smallest : *(atOrAbove - 1);
}
