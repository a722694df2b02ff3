#pragma once

#include <QObject>

// While it lives, the user's clicks and keys reach none of the program's
// widgets, except what asks to leave the program: closing a window and the
// commands that quit it (actions with the quit role, from their shortcut or
// their tool button). A wait for the page that runs the program's own events
// must not let the user start other commands in the middle, yet must let the
// user leave.
class InputHold : public QObject
{
    Q_OBJECT
public:
    InputHold();
    ~InputHold() override;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;
};
