#pragma once

#include <QString>

// One line of the textbook's table of contents as declared in its data file.
// The position is the entry's depth-first index; it alone names the page file.
struct ContentsEntry
{
    int position = 0;
    int depth = 0;
    QString title;
};
