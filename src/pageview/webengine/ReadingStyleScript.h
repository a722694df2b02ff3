#pragma once

#include <QString>

class QWebEnginePage;

// Puts the reading view's style sheet on every document the page shows from
// now on, as each is created, and on the shown one at once, in the view's
// own script world.
class ReadingStyleScript
{
public:
    static void apply(QWebEnginePage *page, const QString &css);
};
