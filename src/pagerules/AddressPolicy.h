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
    // The web address a typed text without a scheme means, as browsers read
    // it ("www.example.com", "example.org/news"); empty when the text names
    // a file in the folder, or does not read as a host name.
    static QUrl typedWebAddress(const QString &typed, const QString &folder);
    // The Russian reason shown when an address is refused.
    static QString refusal(const QUrl &url);
};
