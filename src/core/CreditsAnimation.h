#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

#include <array>

// The credits' animation without a window: a block of seven rows that rises
// one pixel a step across a picture as large as the credits window's outer
// size, starts below the bottom edge, and comes back at the bottom after
// reaching the top. The picture is filled once and never cleared, so the rows
// of one pass stay wherever the next pass has not yet drawn over them.
//
// Steps are only counted; the picture is brought up to date when it is asked
// for. So a hidden window pays for a step with a counter, and when it is shown
// again the picture is rebuilt from the last full pass and the current one:
// a full pass draws every cell that any earlier pass drew inside the picture,
// and every cell is opaque, so the earlier passes leave no trace of their own.
// The result is pixel for pixel the picture that drawing every step leaves.
class CreditsAnimation
{
public:
    struct Row
    {
        int offset; // from the block's top
        int x;
        QRgb colour;
        QString text;
    };
    static constexpr int RowCount = 7;

    static constexpr QRgb FillColour = qRgb(82, 79, 79);
    static constexpr QRgb Orange = qRgb(220, 118, 5);
    static constexpr QRgb White = qRgb(255, 255, 255);
    static constexpr int DefaultTextSize = 8; // points, the canvas's own size
    static constexpr int RowTextSize = 11;    // points, set before row 2

    // The picture is outerSize large and filled; the block waits below it.
    explicit CreditsAnimation(const QSize &outerSize);

    // The rows in drawing order; row i of the table is rows()[i - 1].
    const std::array<Row, RowCount> &rows() const { return m_rows; }

    // One animation step: the block rises a pixel, and from -1 it goes back
    // to the outer height + 10. The rows are drawn when the picture is next
    // brought up to date.
    void step();
    // As many steps at once, as cheap as one.
    void advance(qint64 steps);

    qint64 steps() const { return m_steps; }
    int creditsY() const { return CreditsY; }
    QSize outerSize() const { return CreditsBitmap.size(); }

    // The block's top as drawn by a step (1 is the very first step).
    int topAtStep(qint64 step) const;
    // The opaque cell that a row (1 to 7) fills when that step draws it.
    QRect rowCell(int row, qint64 step) const;

    // Draws what the steps taken since the last call drew, in the cheaper of
    // two ways, and returns the part of the picture that changed.
    QRegion catchUp();
    // The picture, brought up to date.
    const QImage &picture();

private:
    int passOf(qint64 step) const;
    qint64 firstStepOfPass(int pass) const;
    const QImage &stampFor(int row, qint64 step) const;
    void drawStep(qint64 step, int top, QRegion *changed);

    QImage CreditsBitmap;
    int CreditsX = 100;
    int CreditsY = 0;
    int m_height = 0;
    qint64 m_steps = 0;
    qint64 m_drawnSteps = 0;

    std::array<Row, RowCount> m_rows;
    // Each row's cell as the canvas draws it: the fill colour with the row's
    // text on it, at the row size, and row 1 once more at the default size.
    std::array<QImage, RowCount> m_stamps;
    QImage m_firstRowAtDefaultSize;
};
