/*
 * Moves the credit rows up one pixel per timer tick. The constructor sizes the picture, fetches
 * the rows and starts the timer; tick() redraws the rows into the picture and requests a repaint,
 * which only copies it.
 */
#include "BareCreditsWindow.h"

#include <QFont>
#include <QPainter>

BareCreditsWindow::BareCreditsWindow()
{
    resize(762, 371);
    winId();
    m_picture = QImage(frameGeometry().size(), QImage::Format_RGB32);
    m_picture.fill(CreditsAnimation::FillColour);
    m_top = m_picture.height() + 50;
    m_rows = CreditsAnimation(m_picture.size()).rows();
    connect(&m_timer, &QTimer::timeout, this, &BareCreditsWindow::tick);
    m_timer.start(30);
}

void BareCreditsWindow::tick()
{
    // The tick that reaches -1 starts the rows over, 10 pixels below the picture's bottom edge.
    if (--m_top == -1)
        m_top = m_picture.height() + 10;
    QPainter painter(&m_picture);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(CreditsAnimation::RowTextSize);
    painter.setFont(font);
    // Nothing clears the picture between ticks, so each row's opaque background has to cover its
    // previous drawing.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QColor(CreditsAnimation::FillColour));
    // drawText() takes the baseline, while m_top and the offsets give the tops of the rows.
    const int ascent = painter.fontMetrics().ascent();
    for (const CreditsAnimation::Row &row : m_rows) {
        painter.setPen(QColor(row.colour));
        painter.drawText(row.x, m_top + row.offset + ascent, row.text);
    }
    painter.end();
    update();
}

void BareCreditsWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, m_picture);
}
