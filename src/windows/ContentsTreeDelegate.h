#pragma once

#include <QStyledItemDelegate>

// Draws the contents entries as usual, wrapping a long title onto as many
// lines as the tree's width needs when the tree wraps its text, shows the
// whole title in a tip when the tree's width still cuts it off, and limits an
// edited title to its maximum length.
class ContentsTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};
