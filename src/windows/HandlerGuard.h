#pragma once

#include "MessageBoxes.h"
#include "UserError.h"

#include <QObject>

#include <exception>
#include <new>

// Runs an event handler's body and shows any error it throws in the error box,
// so an exception never unwinds through Qt's own code and the program goes on.
// The program's own errors carry Russian text; anything else thrown (by the
// library or the language) has no text meant for the user and is named in
// Russian here.
template<typename Body>
void runGuarded(Body &&body)
{
    try {
        body();
    } catch (const UserError &error) {
        MessageBoxes::showError(error.description());
    } catch (const std::bad_alloc &) {
        MessageBoxes::showError(QStringLiteral("Недостаточно памяти"));
    } catch (const std::exception &) {
        MessageBoxes::showError(QStringLiteral("Внутренняя ошибка программы"));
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
