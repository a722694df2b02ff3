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
    if (files->isDir(source))
        return QString();
    const qint64 size = files->size(source);
    // Qt's Russian word for bytes ("байты") fits no count; the unit's short
    // name does, like "кБ" and "МБ" above it.
    if (size < 1024)
        return QStringLiteral("%1 Б").arg(russian.toString(size));
    return russian.formattedDataSize(size, 1, QLocale::DataSizeTraditionalFormat);
}
