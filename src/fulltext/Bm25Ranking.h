#pragma once

#include <QList>

#include <vector>

struct sqlite3;
struct Fts5Context;
struct Fts5ExtensionApi;

// Ranks what a full-text query finds by BM25, the same scores as FTS5's own
// bm25() with the same column weights, without its work for every row found:
// bm25() looks each row's length up in a table of its own (an SQL statement a
// row) and the rows then go through SQL's sorter; on 10,000 pages that made
// queries four to five times slower. Here the rows' lengths are kept in
// memory as they are added, and with the first row of a query the rows of
// each phrase are gathered in one pass over its list (the pass bm25() makes
// anyway to weigh the phrase). Which rows match is the engine's to say: the
// function is called for every row the query's expression finds, and only
// scores it.
class Bm25Ranking
{
public:
    struct Hit
    {
        int id = 0;
        double score = 0;
    };

    // The weight of each of the table's columns, in their order.
    explicit Bm25Ranking(QList<double> columnWeights);
    ~Bm25Ranking();

    // Makes the ranking function known to the connection as `name`; false
    // when the engine has no full-text module.
    bool registerWith(sqlite3 *db, const char *name);
    // A row added, and how many words it holds in all its columns.
    void addRow(int id, int words);
    // The hits of the last query the function ran for, best first (ties in
    // the order of ids); clears them, so the next call starts a new query.
    QList<Hit> takeHits();
    // The memory the row lengths take, in bytes.
    qint64 memoryUsed() const { return qint64(m_lengths.capacity() * sizeof(int)); }

    // Called by the engine for each row the query finds: scores it.
    void rankRow(const Fts5ExtensionApi *api, Fts5Context *context);

private:
    struct PhraseRows;
    double weightOf(int column) const { return column < m_weights.size() ? m_weights[column] : 1.0; }
    bool gatherPhrases(const Fts5ExtensionApi *api, Fts5Context *context);

    QList<double> m_weights;
    std::vector<int> m_lengths; // by id; 0 for ids never added
    double m_rows = 0;
    double m_words = 0;
    std::vector<Hit> m_hits;
    // The query being ranked: each phrase's rows and weight.
    bool m_queryOpen = false;
    std::vector<PhraseRows> m_phrases;
    std::vector<double> m_idf;
};
