#pragma once

#include <QUrl>

// Which requests of a page the view lets through. A page gets its own
// document, the pictures, style sheets, fonts, scripts and media it names
// from its own folder or below it, and in-memory data (data:, blob:,
// about:); nothing over the network (web addresses, WebSocket), no
// engine-internal address, no local file outside its folder, and no local
// file read as data (XMLHttpRequest, fetch, frames, objects, workers).
class RequestRule
{
public:
    enum class Kind {
        // The document of the view's main frame.
        Page,
        // What a page shows: style sheets, scripts, pictures, fonts, media.
        Shown,
        // Everything else: what a script reads back, frames, objects, workers.
        Read,
    };

    // Whether the request may load; document is the address of the page
    // shown in the view (or being opened in it).
    static bool allows(const QUrl &request, Kind kind, const QUrl &document);
};
