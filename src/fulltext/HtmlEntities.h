#pragma once

#include <QString>
#include <QStringView>

// Character references in a page's text: numeric ones and the named ones
// that Russian pages use.
class HtmlEntities
{
public:
    // The text of the reference starting at html[at] == '&', with *end set
    // past it; a lone '&' (or an unknown name) stands for itself.
    static QString decodeAt(QStringView html, qsizetype at, qsizetype *end);
};
