#pragma once

#include "ReadingChoice.h"

#include <QString>

// The style sheet that shows a page in the chosen reading view. It applies to
// the screen only: a printed page keeps the book's own look.
class ReadingStyle
{
public:
    // Empty for the book's own look, which changes nothing of the page.
    static QString css(const ReadingChoice &choice);
    // The ending of every selector of the sheet; an element with this id is
    // the only one it leaves alone.
    static QString strongSelector();
    // The colour rules of the sheet alone, not yet for the screen only.
    static QString colourRules(ReadingChoice::Colours colours);
};
