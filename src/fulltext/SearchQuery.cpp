#include "SearchQuery.h"

#include "WordAnalyzer.h"

SearchQuery SearchQuery::parse(const QString &typed)
{
    SearchQuery query;
    query.m_cut = typed.size() > LongestQuery;
    // Text outside quotes is a list of words; text inside a pair is a phrase.
    const QStringList parts = typed.left(LongestQuery).split(u'"');
    int count = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QStringList words = WordAnalyzer::words(parts[i]);
        const bool phrase = i % 2 == 1 && i + 1 < parts.size();
        QList<QStringList> clauses;
        if (phrase && !words.isEmpty())
            clauses.append(words.mid(0, MostWords - count));
        else
            for (const QString &word : words)
                clauses.append(QStringList{word});
        for (const QStringList &clause : clauses) {
            if (count >= MostWords) {
                query.m_cut = true;
                return query;
            }
            query.m_clauses.append(clause);
            count += int(clause.size());
            if (phrase && clause.size() < words.size())
                query.m_cut = true;
        }
    }
    return query;
}

QStringList SearchQuery::words() const
{
    QStringList all;
    for (const QStringList &clause : m_clauses)
        all += clause;
    return all;
}

QString SearchQuery::matchExpression() const
{
    // Words hold only letters, digits and the marks between digits, never a
    // quote, so each clause is a plain quoted string.
    QStringList strings;
    for (const QStringList &clause : m_clauses)
        strings.append(u'"' + clause.join(u' ') + u'"');
    return strings.join(QStringLiteral(" AND "));
}
