#include "UserInputWatch.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

UserInputWatch::UserInputWatch(QWidget *watched, QObject *parent)
    : QObject(parent)
    , m_watched(watched)
{
    // The engine paints into widgets of its own that come and go with its
    // page processes, so the input is watched on its way through the program.
    qApp->installEventFilter(this);
}

bool UserInputWatch::actedWithin(int milliseconds) const
{
    return m_sinceInput.isValid() && m_sinceInput.elapsed() <= milliseconds;
}

bool UserInputWatch::eventFilter(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(receiver);
        if (widget && m_watched && (widget == m_watched || m_watched->isAncestorOf(widget))) {
            m_sinceInput.start();
            if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                emit clicked();
        }
    }
    return QObject::eventFilter(receiver, event);
}
