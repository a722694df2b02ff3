#pragma once

#include "Bm25Ranking.h"
#include "PageText.h"

#include <QList>
#include <QString>

class SearchQuery;
struct sqlite3;
struct sqlite3_stmt;

// The full-text index of a set of pages, held in memory: SQLite's FTS5 over
// three columns (all the page's text, its headings, its title) with the
// Russian tokenizer. Only the index is kept, not the text. Pages are ranked
// by BM25, a word in the title weighing most, one in a heading more than one
// in the text. Throws std::runtime_error when the engine cannot be set up.
// Used by one thread at a time.
class TextIndex
{
public:
    using Hit = Bm25Ranking::Hit;

    TextIndex();
    ~TextIndex();
    TextIndex(const TextIndex &) = delete;
    TextIndex &operator=(const TextIndex &) = delete;

    void add(int id, const QString &title, const PageText &page);
    // Ends adding: the index is merged into its most compact form.
    void finish();
    // Every page that holds the query, best first (ties in the order of ids).
    QList<Hit> search(const SearchQuery &query) const;
    // The memory the index takes, in bytes.
    qint64 memoryUsed() const;

private:
    void execute(const char *sql);
    sqlite3_stmt *prepare(const char *sql) const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insert = nullptr;
    sqlite3_stmt *m_search = nullptr;
    bool m_adding = false;
    // The words the tokenizer has given the index so far, in all columns.
    qint64 m_wordsIndexed = 0;
    mutable Bm25Ranking m_ranking;
};
