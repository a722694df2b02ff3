/*
 * Holds back user input through an event filter on the application object, in place from
 * construction to destruction. For each event eventFilter() returns true to stop it or false to
 * let it through, asking isUserInput() about the event's type and quits() about the action behind
 * it. Close and timer events are not in the list and pass.
 */
#include "InputHold.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QToolButton>

InputHold::InputHold()
{
    qApp->installEventFilter(this);
}

InputHold::~InputHold()
{
    qApp->removeEventFilter(this);
}

static bool quits(const QAction *action)
{
    return action && action->menuRole() == QAction::QuitRole;
}

static bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool InputHold::eventFilter(QObject *receiver, QEvent *event)
{
    // A receiver that is no QAction casts to null, which quits() answers with false, so its
    // shortcut is held.
    if (event->type() == QEvent::Shortcut)
        return !quits(qobject_cast<QAction *>(receiver));
    // The platform's windows pass the input on to their widgets, where it stops.
    if (!receiver->isWidgetType() || !isUserInput(event->type()))
        return false;
    const auto *button = qobject_cast<QToolButton *>(receiver);
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    return !(button && mouse && quits(button->defaultAction()));
}
