#pragma once

#include <QString>

// Finds a contents entry by the beginning of its title. The first n characters
// of each title are compared with the query of length n, exactly: case, blanks
// and tabs count. A title shorter than the query is compared whole, so it can
// never match.
namespace TopicMatcher {

bool matches(const QString &title, const QString &query);

} // namespace TopicMatcher
