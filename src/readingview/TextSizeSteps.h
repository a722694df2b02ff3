#pragma once

// The text size steps of the reading view, in per cent of the book's own text
// size, from 100 to 300.
class TextSizeSteps
{
public:
    static constexpr int Normal = 100;
    static constexpr int Largest = 300;

    // The next step above or below a size, which need not be a step itself;
    // at either end the size stays where it is.
    static int larger(int percent);
    static int smaller(int percent);
};
