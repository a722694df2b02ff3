#pragma once

#include "ReadingChoice.h"

#include <QPalette>

// The palette of the program's own windows in a colour choice; the book's own
// look keeps the given standard palette.
class ReadingPalette
{
public:
    static QPalette of(ReadingChoice::Colours colours, const QPalette &standard);
};
