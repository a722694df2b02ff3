#pragma once

#include "ReadingChoice.h"

#include <QPalette>

// The palette of the program's own windows in a colour choice; the book's own
// look keeps the given standard palette.
class ReadingPalette
{
public:
    static QPalette of(ReadingChoice::Colours colours, const QPalette &standard);
    // The palette of check boxes and radio buttons: the windows' palette, but
    // their indicators' frames stand out from the window behind them.
    static QPalette ofIndicators(ReadingChoice::Colours colours, const QPalette &standard);
};
