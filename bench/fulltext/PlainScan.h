#pragma once

#include "BookPage.h"

#include <QList>
#include <QString>
#include <QStringList>

// The floor a user would otherwise have: every page's visible text held in
// memory, in lower case, and searched for each word of the query as it was
// typed (lower case, «е» for «ё»). A page is found when it holds every word.
class PlainScan
{
public:
    struct Hit
    {
        int position = 0;
        QString snippet;
    };

    explicit PlainScan(const QList<BookPage> &pages);

    // All pages found, and the first `described` with a snippet around the
    // first word's first occurrence.
    QList<Hit> search(const QString &query, int described) const;
    qint64 textBytes() const { return m_bytes; }

private:
    QList<int> m_positions;
    QStringList m_texts;
    qint64 m_bytes = 0;
};
