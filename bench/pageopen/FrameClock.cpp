/*
 * Stamps the time of each frame rendered by the Qt Quick windows below a root widget. Those
 * present at construction are attached at once, later ones by an application-wide event filter
 * when they are shown. The stamp is written on whichever thread renders, hence the atomic, while
 * frameRendered() is emitted on the clock's own thread.
 */
#include "FrameClock.h"

#include "Samples.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWidget>
#include <QQuickWindow>

FrameClock::FrameClock(QWidget *root)
    : m_root(root)
{
    attachAll();
    QCoreApplication::instance()->installEventFilter(this);
}

FrameClock::~FrameClock()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool FrameClock::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *widget = qobject_cast<QQuickWidget *>(watched)) {
            if (m_root->isAncestorOf(widget))
                attach(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

void FrameClock::attachAll()
{
    for (QQuickWidget *widget : m_root->findChildren<QQuickWidget *>())
        attach(widget);
}

void FrameClock::attach(QQuickWidget *widget)
{
    QQuickWindow *window = widget->quickWindow();
    // A widget can be shown repeatedly, and a second connection would announce each frame twice.
    if (!window || m_attached.contains(window))
        return;
    m_attached.insert(window);
    // Forgetting a destroyed window lets a later one at the same address be attached.
    connect(window, &QObject::destroyed, this, [this, window] { m_attached.remove(window); });
    // Stamped where the frame is rendered, then announced on this thread.
    connect(window, &QQuickWindow::afterRendering, this, [this] {
        m_lastFrame.store(Samples::now());
        QMetaObject::invokeMethod(this, &FrameClock::frameRendered, Qt::QueuedConnection);
    }, Qt::DirectConnection);
}
