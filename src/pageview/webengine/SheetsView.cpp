/*
 * Draws a PDF's sheets in one scrolled column. A new document, a fit, a zoom or a resize runs
 * layOut(), which settles the scale, works out where each sheet begins and sets the scroll bars.
 * Painting relies on those tops: it starts from the sheet at the scroll position, goes down until
 * one begins below the viewport, and has picture() render what is not kept at the right size.
 */
#include "SheetsView.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QScrollBar>

#include <algorithm>

// Between the sheets and around them, in screen pixels.
static constexpr int Gap = 12;

SheetsView::SheetsView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

void SheetsView::setDocument(QPdfDocument *document)
{
    m_document = document;
    // Pictures are kept by index and size alone, so a new document's sheets of equal size would
    // show the old ones.
    m_pictures.clear();
    layOut();
    viewport()->update();
    emit sheetsChanged();
}

int SheetsView::sheetCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

void SheetsView::fitWidth()
{
    m_fit = Fit::Width;
    layOut();
}

void SheetsView::fitWholeSheet()
{
    m_fit = Fit::WholeSheet;
    layOut();
}

void SheetsView::zoomBy(qreal factor)
{
    // A resize no longer changes the scale from here on. A fit may go down to 0.05, so the first
    // zoom from there gives at least 0.1.
    m_fit = Fit::Free;
    m_scale = std::clamp(m_scale * factor, 0.1, 8.0);
    layOut();
}

QSizeF SheetsView::sheetSize(int index) const
{
    return m_document->pagePointSize(index) * m_scale;
}

void SheetsView::layOut()
{
    const int count = sheetCount();
    if (count > 0 && m_fit != Fit::Free) {
        // The first sheet sets the scale: all sheets of a print are alike.
        const QSizeF first = m_document->pagePointSize(0);
        const QSizeF room = QSizeF(viewport()->size()) - QSizeF(2 * Gap, 2 * Gap);
        if (first.width() > 0 && first.height() > 0) {
            const qreal across = room.width() / first.width();
            // A sheet of 600 by 800 points in a 1224 by 824 viewport: the width gives 2.0, the
            // whole sheet min(2.0, 1.0) = 1.0.
            m_scale = m_fit == Fit::Width ? across : std::min(across, room.height() / first.height());
            // A viewport smaller than the two gaps makes room negative; the floor keeps the scale
            // positive.
            m_scale = std::max(m_scale, 0.05);
        }
    }
    // Where the view stood, as a share of the whole, stays in view.
    const qreal share = m_height > 0 ? qreal(verticalScrollBar()->value()) / m_height : 0;
    m_tops.clear();
    int y = Gap;
    m_width = 0;
    // Three sheets 800 pixels high begin at 12, 824 and 1636, and m_height becomes 2448.
    for (int index = 0; index < count; ++index) {
        m_tops.append(y);
        const QSize size = sheetSize(index).toSize();
        y += size.height() + Gap;
        m_width = std::max(m_width, size.width() + 2 * Gap);
    }
    m_height = y;
    verticalScrollBar()->setRange(0, std::max(0, m_height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setRange(0, std::max(0, m_width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(40);
    // Comes after setRange, since a scroll bar holds its value within its range. 1000 of 4000 is a
    // share of 0.25, so a height of 8000 gives 2000.
    verticalScrollBar()->setValue(qRound(share * m_height));
    viewport()->update();
}

void SheetsView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layOut();
}

// Home and End go to the first and the last sheet; the scroll area itself
// takes the arrows and the page keys.
void SheetsView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
        QScrollBar *bar = verticalScrollBar();
        bar->setValue(event->key() == Qt::Key_Home ? bar->minimum() : bar->maximum());
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

int SheetsView::firstSheetBelow(int y) const
{
    // The last sheet that begins at or above y, which may reach down into view.
    const auto after = std::upper_bound(m_tops.cbegin(), m_tops.cend(), y);
    // With tops 12, 824 and 1636, y = 900 gives 1; y = 0, above them all, gives 0.
    return std::max(0, int(after - m_tops.cbegin()) - 1);
}

QImage SheetsView::picture(int index, const QSize &pixels)
{
    QImage &kept = m_pictures[index];
    if (kept.size() != pixels) {
        kept = m_document->render(index, pixels);
        m_widest = std::max(m_widest, pixels.width());
    }
    return kept;
}

void SheetsView::paintEvent(QPaintEvent *event)
{
    if (sheetCount() == 0)
        return;
    QPainter painter(viewport());
    const int left = -horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    const qreal ratio = viewport()->devicePixelRatioF();
    QHash<int, QImage> inView;
    for (int index = firstSheetBelow(top); index < m_tops.size() && m_tops.at(index) < top + viewport()->height();
         ++index) {
        const QSize size = sheetSize(index).toSize();
        const int x = left + std::max(Gap, (viewport()->width() - size.width()) / 2);
        const QRect sheet(QPoint(x, m_tops.at(index) - top), size);
        if (!sheet.intersects(event->rect())) {
            // In view but outside the repainted area: its picture is carried over, or the
            // assignment after the loop would drop it.
            if (m_pictures.contains(index))
                inView.insert(index, m_pictures.value(index));
            continue;
        }
        painter.fillRect(sheet, Qt::white);
        // At ratio 1.5 a 600 by 800 sheet is rendered at 900 by 1200 and, with the ratio set,
        // still covers 600 by 800.
        QImage image = picture(index, (QSizeF(size) * ratio).toSize());
        image.setDevicePixelRatio(ratio);
        painter.drawImage(sheet.topLeft(), image);
        inView.insert(index, image);
    }
    // Only the pictures of the sheets in view are kept.
    m_pictures = inView;
}
