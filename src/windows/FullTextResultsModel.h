#pragma once

#include "FullTextResults.h"

#include <QAbstractListModel>

class BookIndex;

// The pages a full-text search found, as list rows: the entry's title, and
// the snippet, made for a row only when it is first asked for.
class FullTextResultsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { SnippetHtmlRole = Qt::UserRole + 1, PositionRole };

    using QAbstractListModel::QAbstractListModel;

    void setResults(BookIndex *index, FullTextResults results);
    void clear();
    // The row's hit, described.
    const FullTextHit &hit(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    BookIndex *m_index = nullptr;
    mutable FullTextResults m_results;
};
