#pragma once

#include <QString>

#include <functional>

class QObject;
class QWebEnginePage;

// Asks a page's process whether it still runs its tasks: a script that does
// nothing, run apart from the page's own scripts, comes back at once from a
// process that answers and never from one that hangs in a page's script or
// has been stopped. A caller may send a short script of its own as the
// probe, in that same world, to learn both at once.
class RendererProbe
{
public:
    // Calls answered (while context lives) when the page's process answers.
    static void ask(QWebEnginePage *page, QObject *context, std::function<void()> answered,
                    const QString &script = QStringLiteral("0"));
    // Waits at most timeoutMs for the answer and tells whether that time
    // passed without one; a wait that the program's end cuts short is no
    // silence (interrupted tells it). The program's own events run
    // meanwhile; of the user's clicks and keys only a request to leave the
    // program comes through, and ends the wait.
    static bool staysSilentFor(QWebEnginePage *page, int timeoutMs, bool *interrupted = nullptr,
                               const QString &script = QStringLiteral("0"));
};
