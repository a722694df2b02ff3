#pragma once

#include <QSplitterHandle>

class SnappingSplitter;

// The handle of a SnappingSplitter: it follows the pointer as a plain
// handle does, and snaps the first pane shut below its minimum.
class SnappingSplitterHandle : public QSplitterHandle
{
    Q_OBJECT
public:
    SnappingSplitterHandle(Qt::Orientation orientation, SnappingSplitter *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Where the pointer puts the handle, in the splitter's coordinates.
    int dragPosition(const QMouseEvent *event) const;
    bool snapsShut(const QMouseEvent *event) const;

    SnappingSplitter *m_splitter;
    int m_pressOffset = 0;
    bool m_dragging = false;
};
