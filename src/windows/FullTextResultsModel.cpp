/*
 * Serves search hits to a list view and completes a hit only when its row is asked for: data()
 * goes through hit(), which has the index describe the stored hit in place. Clearing is setting an
 * empty result with no index.
 */
#include "FullTextResultsModel.h"

#include "BookIndex.h"

void FullTextResultsModel::setResults(BookIndex *index, FullTextResults results)
{
    beginResetModel();
    m_index = index;
    m_results = std::move(results);
    endResetModel();
}

void FullTextResultsModel::clear()
{
    setResults(nullptr, {});
}

// The row must be in range: data() checks it first, other callers must do so themselves. The
// reference points into m_results, so it must not be kept past the next setResults() or clear().
const FullTextHit &FullTextResultsModel::hit(int row) const
{
    FullTextHit &found = m_results.hits[row];
    if (m_index)
        m_index->describe(found, m_results);
    return found;
}

int FullTextResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_results.hits.size());
}

QVariant FullTextResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_results.hits.size())
        return {};
    const FullTextHit &found = hit(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return found.title;
    case SnippetHtmlRole:
        return found.snippet.toHtml();
    case Qt::ToolTipRole:
        // Rich text, which tips wrap to a readable width; the page's text is
        // data, escaped.
        return QStringLiteral("<p><b>%1</b></p><p>%2</p>")
            .arg(found.title.toHtmlEscaped(), found.snippet.text.toHtmlEscaped());
    case Qt::AccessibleTextRole:
        return found.snippet.text.isEmpty() ? found.title : found.title + QStringLiteral(". ") + found.snippet.text;
    case Qt::AccessibleDescriptionRole:
        return found.snippet.text;
    case PositionRole:
        return found.position;
    default:
        return {};
    }
}
