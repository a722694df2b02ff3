/*
 * Steps through a fixed table of text sizes, leaving the search for the neighbouring step to
 * PercentSteps.
 */
#include "TextSizeSteps.h"

#include "PercentSteps.h"

#include <array>

static constexpr std::array<int, 7> Steps{100, 125, 150, 175, 200, 250, 300};
// Stops the build if the table's ends and the header's limits part.
static_assert(Steps.front() == TextSizeSteps::Normal && Steps.back() == TextSizeSteps::Largest);

int TextSizeSteps::larger(int percent)
{
    return PercentSteps::larger(Steps, percent);
}

int TextSizeSteps::smaller(int percent)
{
    return PercentSteps::smaller(Steps, percent);
}
