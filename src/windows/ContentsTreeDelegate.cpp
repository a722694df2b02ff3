#include "ContentsTreeDelegate.h"

#include "ContentsTable.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QTreeView>

QWidget *ContentsTreeDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setMaxLength(ContentsTable::MaxTitleLength);
    return editor;
}

static constexpr int EntrySpacing = 4;

// The tree asks for an entry's height without saying how wide the entry will
// be: the entry is as wide as the column less the indentation before it, and
// its title is laid out the way the style draws it there.
QSize ContentsTreeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize oneLine = QStyledItemDelegate::sizeHint(option, index);
    const auto *tree = qobject_cast<const QTreeView *>(option.widget);
    if (!tree || !tree->wordWrap())
        return oneLine;
    int levels = tree->rootIsDecorated() ? 1 : 0;
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        ++levels;
    QStyleOptionViewItem entry = option;
    initStyleOption(&entry, index);
    entry.features |= QStyleOptionViewItem::WrapText;
    entry.rect = QRect(0, 0, qMax(1, tree->header()->sectionSize(0) - levels * tree->indentation()), oneLine.height());
    const QStyle *style = tree->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    const int textWidth = style->subElementRect(QStyle::SE_ItemViewItemText, &entry, tree).width() - 2 * margin;
    const int lines = entry.fontMetrics.boundingRect(QRect(0, 0, qMax(1, textWidth), QWIDGETSIZE_MAX),
                                                     Qt::TextWordWrap, entry.text).height();
    const int height = oneLine.height() + qMax(0, lines - entry.fontMetrics.height());
    // A little air between the entries, whose titles may take several lines.
    return QSize(entry.rect.width(), height + EntrySpacing);
}

bool ContentsTreeDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);

    const QSize needed = sizeHint(option, index);
    const QRect shown = view->visualRect(index).intersected(view->viewport()->rect());
    if (needed.width() > shown.width())
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view);
    else
        QToolTip::hideText();
    return true;
}
