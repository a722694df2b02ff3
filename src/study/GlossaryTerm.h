#pragma once

#include <QString>

// A term the book defines: as written where it is defined, its definition's
// text, and the contents position of the page that defines it.
struct GlossaryTerm
{
    QString term;
    QString definition;
    int position = 0;

    bool operator==(const GlossaryTerm &other) const
    {
        return term == other.term && definition == other.definition && position == other.position;
    }
};
