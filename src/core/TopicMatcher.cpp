/*
 * Tests whether a title begins with the query; an empty query matches any title.
 */
#include "TopicMatcher.h"

bool TopicMatcher::matches(const QString &title, const QString &query)
{
    return title.left(query.size()) == query;
}
