#pragma once

#include "ReadingChoice.h"

#include <QColor>

// The colours of one colour choice (the table data/schemes.json). The book's
// own look has none: every colour is invalid.
struct ReadingColours
{
    QColor text;
    QColor background;
    QColor link;
    QColor visited;
    QColor heading;
    QColor border;
    // The highlight's and the text search's marks: markText on mark.
    QColor mark;
    QColor markText;
    // Selected items in the program's windows.
    QColor selection;
    QColor selectionText;
    QColor button;
    QColor disabledText;
    // The figures' brightness, 1 for as they are.
    double figureBrightness = 1.0;

    static ReadingColours of(ReadingChoice::Colours colours);
};
