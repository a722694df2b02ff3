#pragma once

#include "MessageBoxes.h"
#include "PageViewError.h"

#include <QObject>

#include <exception>

// Runs an event handler's body and shows any error it throws in the error box,
// so an exception never unwinds through Qt's own code and the program goes on.
template<typename Body>
void runGuarded(Body &&body)
{
    try {
        body();
    } catch (const PageViewError &error) {
        MessageBoxes::showError(error.description());
    } catch (const std::exception &error) {
        MessageBoxes::showError(QString::fromLocal8Bit(error.what()));
    }
}

// Connects a signal to a window's handler that may throw; the error ends in
// the error box at this edge.
template<typename Sender, typename Signal, typename Window>
void connectGuarded(Sender *sender, Signal signal, Window *window, void (Window::*handler)())
{
    QObject::connect(sender, signal, window, [window, handler] {
        runGuarded([window, handler] { (window->*handler)(); });
    });
}
