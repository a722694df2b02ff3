#pragma once

#include "CreditsAnimation.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

// The yardstick: a window of the credits window's size whose 30 ms timer
// draws the seven rows, opaque, with plain text drawing into a picture of the
// window's outer size on every tick and copies the whole picture to the
// window, shown or not.
class BareCreditsWindow : public QWidget
{
public:
    BareCreditsWindow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void tick();

    QTimer m_timer;
    QImage m_picture;
    int m_top = 0;
    std::array<CreditsAnimation::Row, CreditsAnimation::RowCount> m_rows;
};
