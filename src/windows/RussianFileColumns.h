#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

// The file dialog's list as the rest of the program speaks: sizes and dates
// in Russian. Qt's file model writes them in the system's locale, which is
// English on a machine set up without a Russian one ("195 KiB", "22 Dec").
class RussianFileColumns : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Puts the columns into the dialog and makes its date column wide enough
    // for a Russian date: the dialog sizes it for an English one.
    static void install(QFileDialog &dialog);
};
