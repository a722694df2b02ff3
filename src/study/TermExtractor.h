#pragma once

#include "GlossaryTerm.h"

#include <QByteArray>
#include <QList>

// Finds the terms a page defines, in the two ways the book writes a
// definition: a definition list (<dt>term</dt><dd>definition</dd>) and a
// paragraph or list item that opens with the term in bold followed by a dash
// («<b>Заземление</b> — …»). The page is read in the encoding it declares,
// else windows-1251, and parsed as HTML by libxml2. A definition with no
// term or no text is left out whole.
class TermExtractor
{
public:
    static QList<GlossaryTerm> extract(const QByteArray &page, int position);
};
