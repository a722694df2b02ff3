#include "TopicMatcher.h"

bool TopicMatcher::matches(const QString &title, const QString &query)
{
    return title.left(query.size()) == query;
}

int TopicMatcher::firstMatch(const QStringList &titles, const QString &query)
{
    for (int i = 0; i < titles.size(); ++i) {
        if (matches(titles.at(i), query))
            return i;
    }
    return -1;
}
