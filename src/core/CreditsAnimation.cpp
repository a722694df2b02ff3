#include "CreditsAnimation.h"

#include <QFont>
#include <QFontMetricsF>
#include <QtMath>
#include <QPainter>

#include <cstring>

namespace {

const QString ProgramTitle = QStringLiteral(
    " Электронный учебник «Охрана труда и безопасность жизнедеятельности»");
const QString Authors = QStringLiteral("авторский коллектив курса");
const QString WebAddress = QStringLiteral("http://www.example.org/");

// Sizes in points are taken at 96 dots per inch, as on the usual Windows
// screen, so the picture looks the same whatever the screen says.
int pixelsFromPoints(int points)
{
    return qRound(points * 96 / 72.0);
}

QImage renderCell(const QString &text, QRgb colour, int points)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixelsFromPoints(points));
    // Smooth letters (grey edges, no colour fringes) at the face's own
    // advances: hinting only the heights keeps the baseline crisp without
    // rounding each letter's width, which would space the letters unevenly.
    // The cell is drawn once, onto the opaque fill, so its pixels are fixed
    // for the whole run.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // The cell is as tall as the face's whole ascent and descent, rounded up,
    // like a Windows canvas's text cell, so that the letters stay clear of its
    // bottom line; a rising row then leaves no trail behind it.
    const QFontMetricsF metrics(font);
    const int ascent = qCeil(metrics.ascent());
    const int height = ascent + qCeil(metrics.descent());
    QImage cell(qMax(1, qCeil(metrics.horizontalAdvance(text))), height, QImage::Format_RGB32);
    cell.fill(CreditsAnimation::FillColour);
    QPainter painter(&cell);
    painter.setFont(font);
    painter.setPen(QColor(colour));
    painter.drawText(0, ascent, text);
    return cell;
}

} // namespace

CreditsAnimation::CreditsAnimation(const QSize &outerSize)
    : CreditsBitmap(outerSize, QImage::Format_RGB32)
    , CreditsX(100)
    , CreditsY(outerSize.height() + 50)
    , m_height(outerSize.height())
    , m_rows{{
          {0, CreditsX - 10, Orange, QStringLiteral("Название программы:") + ProgramTitle},
          {15, CreditsX, White, QStringLiteral("Автор: ") + Authors},
          {30, CreditsX - 10, Orange, QStringLiteral(":") + QString(18, QLatin1Char(' '))},
          {90, CreditsX - 10, Orange, QStringLiteral("Спосибо:") + QString(12, QLatin1Char(' '))},
          {150, CreditsX, White, WebAddress},
          {165, CreditsX - 10, Orange, QStringLiteral("Авторский коллектив курса, ") + QStringLiteral("2013 год")},
          {180, CreditsX - 10, Orange, QString(10, QLatin1Char(' '))},
      }}
{
    for (int i = 0; i < RowCount; ++i)
        m_stamps[i] = renderCell(m_rows[i].text, m_rows[i].colour, RowTextSize);
    m_firstRowAtDefaultSize = renderCell(m_rows[0].text, m_rows[0].colour, DefaultTextSize);
    CreditsBitmap.fill(FillColour);
}

void CreditsAnimation::step()
{
    ++m_steps;
    --CreditsY;
    if (CreditsY == -1)
        CreditsY = m_height + 10;
}

void CreditsAnimation::advance(qint64 steps)
{
    if (steps <= 0)
        return;
    m_steps += steps;
    CreditsY = topAtStep(m_steps);
}

// Pass 0 runs from the outer height + 49 down to 0, each later pass from the
// outer height + 10 down to 0.
int CreditsAnimation::passOf(qint64 step) const
{
    const qint64 firstPass = m_height + 50;
    if (step <= firstPass)
        return 0;
    return int(1 + (step - firstPass - 1) / (m_height + 11));
}

qint64 CreditsAnimation::firstStepOfPass(int pass) const
{
    if (pass == 0)
        return 1;
    return m_height + 51 + qint64(pass - 1) * (m_height + 11);
}

int CreditsAnimation::topAtStep(qint64 step) const
{
    const int pass = passOf(step);
    if (pass == 0)
        return int(m_height + 50 - step);
    return int(m_height + 10 - (step - firstStepOfPass(pass)));
}

// The canvas's text size is set to the row size just before row 2 and kept,
// so only row 1 of the very first step has the canvas's default size.
const QImage &CreditsAnimation::stampFor(int row, qint64 step) const
{
    if (row == 1 && step == 1)
        return m_firstRowAtDefaultSize;
    return m_stamps[row - 1];
}

QRect CreditsAnimation::rowCell(int row, qint64 step) const
{
    const Row &r = m_rows[row - 1];
    return QRect(QPoint(r.x, topAtStep(step) + r.offset), stampFor(row, step).size());
}

// Copies each row's cell into the picture; the parts outside it are dropped.
void CreditsAnimation::drawStep(qint64 step, int top, QRegion *changed)
{
    const QRect bounds = CreditsBitmap.rect();
    constexpr int bytesPerPixel = 4;
    for (int row = 1; row <= RowCount; ++row) {
        const QImage &stamp = stampFor(row, step);
        const QPoint origin(m_rows[row - 1].x, top + m_rows[row - 1].offset);
        const QRect target = QRect(origin, stamp.size()) & bounds;
        if (target.isEmpty())
            continue;
        const int skip = (target.left() - origin.x()) * bytesPerPixel;
        const size_t length = size_t(target.width()) * bytesPerPixel;
        for (int y = target.top(); y <= target.bottom(); ++y) {
            std::memcpy(CreditsBitmap.scanLine(y) + target.left() * bytesPerPixel,
                        stamp.constScanLine(y - origin.y()) + skip, length);
        }
        if (changed)
            *changed += target;
    }
}

QRegion CreditsAnimation::catchUp()
{
    QRegion changed;
    if (m_drawnSteps == m_steps)
        return changed;
    if (m_drawnSteps + 1 == m_steps) {
        drawStep(m_steps, CreditsY, &changed);
        m_drawnSteps = m_steps;
        return changed;
    }
    const int pass = passOf(m_steps);
    const qint64 replayFrom = firstStepOfPass(qMax(0, pass - 1));
    qint64 from = m_drawnSteps + 1;
    bool rebuilt = false;
    if (from < replayFrom) {
        // Replaying from the previous pass on is cheaper than drawing every
        // step left out; that pass draws over whatever the picture holds of
        // the passes before it, so the picture need not be cleared first.
        changed = CreditsBitmap.rect();
        from = replayFrom;
        rebuilt = true;
    }
    for (qint64 s = from; s <= m_steps; ++s)
        drawStep(s, topAtStep(s), rebuilt ? nullptr : &changed);
    m_drawnSteps = m_steps;
    return changed;
}

const QImage &CreditsAnimation::picture()
{
    catchUp();
    return CreditsBitmap;
}
