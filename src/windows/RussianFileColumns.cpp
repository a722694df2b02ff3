#include "RussianFileColumns.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTreeView>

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

void RussianFileColumns::install(QFileDialog &dialog)
{
    dialog.setProxyModel(new RussianFileColumns(&dialog));
    auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!list)
        return;
    // The widest date of the format: two-digit days, months and hours.
    const QString widest = QLocale().toString(QDateTime(QDate(2088, 12, 28), QTime(20, 58)), QLocale::ShortFormat);
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const int needed = list->fontMetrics().horizontalAdvance(widest) + margins;
    QHeaderView *header = list->header();
    header->resizeSection(DateColumn, qMax(header->sectionSize(DateColumn), needed));
}
