#pragma once

#include <QSplitter>

// A splitter whose first pane snaps shut when a drag would leave it smaller
// than its minimum size: the line shown while dragging is at the edge, and on
// release the pane closes. A drag that ends above the minimum resizes as
// usual.
class SnappingSplitter : public QSplitter
{
    Q_OBJECT
public:
    using QSplitter::QSplitter;

    // The first pane's minimum in the splitter's direction.
    int firstPaneMinimum() const;
    // Shows the line a drag without live resizing draws; -1 hides it.
    void showDragLine(int position) { setRubberBand(position); }
    void closeFirstPane();

protected:
    QSplitterHandle *createHandle() override;
};
