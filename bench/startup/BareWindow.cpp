/*
 * Passes events to QWidget first and uses m_painted to keep later repaints from announcing again.
 */
#include "BareWindow.h"

#include <QEvent>
#include <QTimer>

bool BareWindow::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        QTimer::singleShot(0, this, &BareWindow::firstPainted);
    }
    return handled;
}
