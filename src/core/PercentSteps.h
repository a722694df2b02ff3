#pragma once

#include <algorithm>

// Steps through a rising list of sizes in per cent: the next step above or
// below a size, which need not be a step itself; at either end the size stays
// at the end step.
class PercentSteps
{
public:
    template<typename Steps>
    static int larger(const Steps &steps, int percent)
    {
        const auto next = std::upper_bound(steps.begin(), steps.end(), percent);
        return next == steps.end() ? steps.back() : *next;
    }

    template<typename Steps>
    static int smaller(const Steps &steps, int percent)
    {
        const auto atOrAbove = std::lower_bound(steps.begin(), steps.end(), percent);
        return atOrAbove == steps.begin() ? steps.front() : *(atOrAbove - 1);
    }
};
