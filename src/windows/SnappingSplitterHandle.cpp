/*
 * Adds snapping to a left-button drag: the press records where the handle was gripped, a move
 * shows the line at the edge once the first pane would be too small, and the release closes the
 * pane. The base class still gets each event, so other drags resize as usual.
 */
#include "SnappingSplitterHandle.h"

#include "SnappingSplitter.h"

#include <QMouseEvent>

SnappingSplitterHandle::SnappingSplitterHandle(Qt::Orientation orientation, SnappingSplitter *parent)
    : QSplitterHandle(orientation, parent)
    , m_splitter(parent)
{
}

int SnappingSplitterHandle::dragPosition(const QMouseEvent *event) const
{
    const QPoint point = m_splitter->mapFromGlobal(event->globalPosition().toPoint());
    // Gives the handle's edge, not the pointer: pointer at 153, gripped 3 pixels in, gives 150.
    return (orientation() == Qt::Horizontal ? point.x() : point.y()) - m_pressOffset;
}

// Only the handle after the first pane snaps it; a pane that may not
// collapse keeps its minimum.
bool SnappingSplitterHandle::snapsShut(const QMouseEvent *event) const
{
    return m_splitter->handle(1) == this && m_splitter->isCollapsible(0)
        && dragPosition(event) < m_splitter->firstPaneMinimum();
}

void SnappingSplitterHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        m_pressOffset = orientation() == Qt::Horizontal ? point.x() : point.y();
        m_dragging = true;
    }
    QSplitterHandle::mousePressEvent(event);
}

void SnappingSplitterHandle::mouseMoveEvent(QMouseEvent *event)
{
    // The base class draws its own line first, so the one at 0 must be set after it.
    QSplitterHandle::mouseMoveEvent(event);
    if (m_dragging && !opaqueResize() && snapsShut(event))
        m_splitter->showDragLine(0);
}

void SnappingSplitterHandle::mouseReleaseEvent(QMouseEvent *event)
{
    // Decided while m_dragging still holds, but carried out only after the base class has ended
    // the drag, so its own final move cannot undo the closing.
    const bool shut = m_dragging && event->button() == Qt::LeftButton && snapsShut(event);
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QSplitterHandle::mouseReleaseEvent(event);
    if (shut)
        m_splitter->closeFirstPane();
}
