#pragma once

#include <QIdentityProxyModel>

// The file dialog's list as the rest of the program speaks: sizes and dates
// in Russian. Qt's file model writes them in the system's locale, which is
// English on a machine set up without a Russian one ("195 KiB", "22 Dec").
class RussianFileColumns : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
