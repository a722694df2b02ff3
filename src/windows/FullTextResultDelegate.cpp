/*
 * Paints each result row in two layers: the style draws the row with its text removed, then the
 * title and the HTML snippet go on top, both in the ink that suits the selection. The size hint
 * reserves room for one title line and SnippetLines snippet lines, and painting clips the snippet
 * to what the row leaves below the title.
 */
#include "FullTextResultDelegate.h"

#include "FullTextResultsModel.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

namespace {

constexpr int Margin = 3;
constexpr int SnippetLines = 2;

} // namespace

void FullTextResultDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // An empty text leaves the style only the background and selection to draw.
    item.text.clear();
    QStyle *style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QRect area = option.rect.adjusted(Margin, Margin, -Margin, -Margin);
    QFont titleFont = option.font;
    titleFont.setBold(true);
    const QFontMetrics titleMetrics(titleFont);

    painter->save();
    painter->setPen(ink);
    painter->setFont(titleFont);
    const QString title = titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, area.width());
    // drawText() takes a baseline, so the ascent is added to the top edge.
    painter->drawText(area.topLeft() + QPoint(0, titleMetrics.ascent()), title);

    QTextDocument snippet;
    snippet.setDefaultFont(option.font);
    snippet.setDocumentMargin(0);
    snippet.setTextWidth(area.width());
    snippet.setHtml(index.data(FullTextResultsModel::SnippetHtmlRole).toString());
    const QRect snippetArea(area.left(), area.top() + titleMetrics.height(), area.width(),
                            area.height() - titleMetrics.height());
    painter->translate(snippetArea.topLeft());
    painter->setClipRect(QRect(QPoint(0, 0), snippetArea.size()));
    QAbstractTextDocumentLayout::PaintContext context;
    // The layout takes its default text colour from this palette, not from the painter's pen.
    context.palette.setColor(QPalette::Text, ink);
    context.clip = QRect(QPoint(0, 0), snippetArea.size());
    snippet.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize FullTextResultDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const int lines = 1 + SnippetLines;
    // With a line spacing of 16 the height is 3 * 16 + 2 * 3 + 2 = 56.
    return {option.rect.width(), lines * option.fontMetrics.lineSpacing() + 2 * Margin + 2};
}
