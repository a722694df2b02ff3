/*
 * Measures and closes the first pane on behalf of its handles, which createHandle() makes of the
 * snapping kind.
 */
#include "SnappingSplitter.h"

#include "SnappingSplitterHandle.h"

int SnappingSplitter::firstPaneMinimum() const
{
    const QWidget *pane = widget(0);
    if (!pane)
        return 0;
    const QSize minimum = pane->minimumSize().expandedTo(QSize(0, 0));
    return orientation() == Qt::Horizontal ? minimum.width() : minimum.height();
}

void SnappingSplitter::closeFirstPane()
{
    QList<int> panes = sizes();
    if (panes.size() < 2)
        return;
    // The neighbour takes the freed space, keeping the total: 200 and 600 become 0 and 800.
    panes[1] += panes[0];
    panes[0] = 0;
    setSizes(panes);
    // setSizes() does not emit this signal itself.
    emit splitterMoved(0, 1);
}

QSplitterHandle *SnappingSplitter::createHandle()
{
    return new SnappingSplitterHandle(orientation(), this);
}
