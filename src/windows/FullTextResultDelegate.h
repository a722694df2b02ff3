#pragma once

#include <QStyledItemDelegate>

// Draws a full-text result: the entry's title in bold on the first line, the
// snippet below it on up to two lines, its matched words in bold.
class FullTextResultDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
