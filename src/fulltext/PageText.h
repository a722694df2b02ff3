#pragma once

#include <QString>

// The text a reader sees on a page, blanks folded to single spaces: all of
// it in order, and the part of it that stands in headings.
struct PageText
{
    QString text;
    QString headings;

    bool isEmpty() const { return text.trimmed().isEmpty(); }
};
