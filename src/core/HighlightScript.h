#pragma once

#include <QString>

// The script that marks the shown page's elements containing a query: an
// element is marked when its text as shown contains the query exactly and no
// child element's text contains it by itself. Marked elements get a yellow
// background; the view ends scrolled to the last one. The script's value is
// the number of marked elements. The script itself is scripts/highlight.js,
// a resource, checked for syntax by the build.
namespace HighlightScript {

QString forQuery(const QString &query);

} // namespace HighlightScript
