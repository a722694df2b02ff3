#pragma once

// The page's zoom steps, in per cent of the page's own size, from 50 to 300.
class ZoomSteps
{
public:
    static constexpr int Normal = 100;
    static constexpr int Smallest = 50;
    static constexpr int Largest = 300;

    // The next step above or below a zoom, which need not be a step itself;
    // at either end the zoom stays where it is.
    static int larger(int percent);
    static int smaller(int percent);
};
