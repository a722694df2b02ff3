#pragma once

#include <QString>
#include <QStringList>

// Finds a contents entry by the beginning of its title. The first n characters
// of each title are compared with the query of length n, exactly: case, blanks
// and tabs count. A title shorter than the query is compared whole, so it can
// never match.
class TopicMatcher
{
public:
    static bool matches(const QString &title, const QString &query);
    // The index of the first matching title, or -1.
    static int firstMatch(const QStringList &titles, const QString &query);
};
