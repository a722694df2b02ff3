#include "RussianFileColumns.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {

// The columns of Qt's file model.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;

} // namespace

QVariant RussianFileColumns::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (role != Qt::DisplayRole || !files || (index.column() != SizeColumn && index.column() != DateColumn))
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    // The program's default locale is Russian.
    const QLocale russian;
    if (index.column() == DateColumn)
        return russian.toString(files->lastModified(source), QLocale::ShortFormat);
    return files->isDir(source) ? QString() : russian.formattedDataSize(files->size(source), 1, QLocale::DataSizeTraditionalFormat);
}
