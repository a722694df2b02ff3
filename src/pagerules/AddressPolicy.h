#pragma once

#include <QString>
#include <QUrl>

// Which addresses the view opens. The engine gets no security updates, so it
// shows only local files and the blank page; web addresses go to the user's
// own browser, and every other scheme (the engine's internal pages, page
// source, developer tools, resources, data and script addresses) is refused.
class AddressPolicy
{
public:
    enum class Kind { Local, Blank, Web, Refused };

    static Kind classify(const QUrl &url);
    // The Russian reason shown when an address is refused.
    static QString refusal(const QUrl &url);
};
