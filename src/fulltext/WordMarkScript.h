#pragma once

#include <QString>
#include <QStringList>

// The script that marks a shown page's words of the given folded forms:
// each innermost element holding one gets the highlight's yellow
// background, and the view scrolls to the first. Its value is the number
// of marked elements.
class WordMarkScript
{
public:
    static QString forForms(const QStringList &forms);
};
