#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A query as typed: words in any form, and "words in double quotes" that
// must stand together as a phrase; a page must hold every one of them. Only
// letters and digits count; a query with none asks for nothing. A very long
// query is cut to its first words.
class SearchQuery
{
public:
    static constexpr int MostWords = 32;
    static constexpr int LongestQuery = 1000;

    static SearchQuery parse(const QString &typed);

    // True when the query holds no letter or digit.
    bool isEmpty() const { return m_clauses.isEmpty(); }
    // True when words were left out because the query was too long.
    bool wasCut() const { return m_cut; }
    // Each clause is one word or the words of one phrase, folded.
    const QList<QStringList> &clauses() const { return m_clauses; }
    QStringList words() const;
    // The query in the index's own query language.
    QString matchExpression() const;

private:
    QList<QStringList> m_clauses;
    bool m_cut = false;
};
