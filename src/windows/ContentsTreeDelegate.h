#pragma once

#include <QStyledItemDelegate>

// Draws the contents entries as usual, shows the whole title in a tip when
// the tree's width cuts it off, and limits an edited title to its maximum length.
class ContentsTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};
