#pragma once

#include "GlossaryTerm.h"

#include <QList>
#include <QString>
#include <QStringList>

class WordAnalyzer;

// The book's terms in alphabetical order, each once (the first page that
// defines a term is its page), found by a filter in any word form.
class Glossary
{
public:
    Glossary() = default;
    // Terms are compared with their case and «ё» folded.
    explicit Glossary(const QList<GlossaryTerm> &terms);

    const QList<GlossaryTerm> &terms() const { return m_terms; }
    bool isEmpty() const { return m_terms.isEmpty(); }
    // Indexes into terms() of those whose words hold every typed word, in
    // any of its forms or as the start of a word; all of them for nothing
    // typed.
    QList<int> matching(const QString &typed, WordAnalyzer &analyzer) const;
    // The terms and definitions as the page script reads them (JSON): per
    // term its words folded and their stems, so the page finds its forms.
    QString scriptData(WordAnalyzer &analyzer) const;

private:
    QList<GlossaryTerm> m_terms;
};
