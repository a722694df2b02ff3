/*
 * Looks a zoom up in one ascending table of steps, whose ends are checked at compile time against
 * the header's limits.
 */
#include "ZoomSteps.h"

#include "PercentSteps.h"

#include <array>

static constexpr std::array<int, 13> Steps{50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
static_assert(Steps.front() == ZoomSteps::Smallest && Steps.back() == ZoomSteps::Largest);

int ZoomSteps::larger(int percent)
{
    return PercentSteps::larger(Steps, percent);
}

int ZoomSteps::smaller(int percent)
{
    return PercentSteps::smaller(Steps, percent);
}
