#pragma once

#include <QUrl>

// Where a page of the view may go. The view shows local files and the blank
// page; a web link followed in the page may go to the user's browser, once
// the page has shown it was the link the user clicked, and every other way
// off the local files is refused. Frames inside a page hold only what the
// page itself makes: a frame that loads a local file would let the page's
// script read it.
class NavigationRule
{
public:
    enum class Outcome {
        Follow,
        // To the browser, when it is the very link the user clicked or
        // pressed Enter on; a script's move may pass for a followed link.
        ToBrowserIfClicked,
        // Refused, and the user is told.
        Refuse,
        // A local address that is no readable regular file: refused with the
        // reason (a named pipe would hold the engine for good).
        NotAPage,
        // A frame's load, refused without a word.
        Drop,
    };

    static Outcome decide(const QUrl &url, bool linkClicked, bool mainFrame);
    // Where a link that asks for a new window goes: where the same link
    // would go in the view, which has no other windows for it.
    static Outcome decideNewWindow(const QUrl &url);
};
