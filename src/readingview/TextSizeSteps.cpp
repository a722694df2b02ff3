#include "TextSizeSteps.h"

#include <algorithm>
#include <array>

static constexpr std::array<int, 7> Steps{100, 125, 150, 175, 200, 250, 300};

int TextSizeSteps::larger(int percent)
{
    const auto next = std::upper_bound(Steps.begin(), Steps.end(), percent);
    return next == Steps.end() ? Largest : *next;
}

int TextSizeSteps::smaller(int percent)
{
    const auto atOrAbove = std::lower_bound(Steps.begin(), Steps.end(), percent);
    return atOrAbove == Steps.begin() ? Normal : *(atOrAbove - 1);
}
