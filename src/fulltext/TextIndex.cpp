#include "TextIndex.h"

#include "RussianTokenizer.h"
#include "SearchQuery.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace {

// The BM25 weights of the whole text, the headings and the title.
const QList<double> ColumnWeights = {1.0, 4.0, 10.0};
// The ranking function is called for every row the expression finds and scores it.
const char SearchSql[] = "SELECT ranked(pages) FROM pages WHERE pages MATCH ?1";
// Pages of the in-memory database: the index's blocks fill them with less
// left over than with larger ones, and their headers cost less than with smaller.
const char PageSizeSql[] = "PRAGMA page_size = 2048";

void bindText(sqlite3_stmt *statement, int index, const QByteArray &text)
{
    sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

TextIndex::TextIndex()
    : m_ranking(ColumnWeights)
{
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        throw std::runtime_error("cannot open an in-memory database");
    if (!RussianTokenizer::registerWith(m_db, &m_wordsIndexed) || !m_ranking.registerWith(m_db, "ranked"))
        throw std::runtime_error("SQLite has no full-text module");
    execute(PageSizeSql);
    // Sorting and compacting keep their scratch data in memory too, never
    // in temporary files.
    execute("PRAGMA temp_store = MEMORY");
    // Only the index is stored (content=''): the text is read from the pages
    // again when a snippet is wanted. The rows' lengths are kept by the
    // ranking (columnsize=0). The text comes first: the index marks every
    // word's column except for the first.
    execute("CREATE VIRTUAL TABLE pages USING fts5(text, headings, title, content='', columnsize=0, tokenize='russian')");
    m_insert = prepare("INSERT INTO pages(rowid, text, headings, title) VALUES (?1, ?2, ?3, ?4)");
    m_search = prepare(SearchSql);
}

TextIndex::~TextIndex()
{
    sqlite3_finalize(m_insert);
    sqlite3_finalize(m_search);
    sqlite3_close(m_db);
}

void TextIndex::execute(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("full-text index: " + message);
    }
}

sqlite3_stmt *TextIndex::prepare(const char *sql) const
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("full-text index: ") + sqlite3_errmsg(m_db));
    return statement;
}

void TextIndex::add(int id, const QString &title, const PageText &page)
{
    if (!m_adding) {
        execute("BEGIN");
        m_adding = true;
    }
    if (!m_insert)
        throw std::runtime_error("full-text index: adding after the end");
    sqlite3_bind_int(m_insert, 1, id);
    bindText(m_insert, 2, page.text.toUtf8());
    bindText(m_insert, 3, page.headings.toUtf8());
    bindText(m_insert, 4, title.toUtf8());
    const qint64 wordsBefore = m_wordsIndexed;
    const int result = sqlite3_step(m_insert);
    sqlite3_reset(m_insert);
    if (result != SQLITE_DONE)
        throw std::runtime_error(std::string("full-text index: ") + sqlite3_errmsg(m_db));
    m_ranking.addRow(id, int(m_wordsIndexed - wordsBefore));
}

void TextIndex::finish()
{
    sqlite3_finalize(m_insert);
    m_insert = nullptr;
    if (m_adding) {
        execute("COMMIT");
        m_adding = false;
    }
    execute("INSERT INTO pages(pages) VALUES ('optimize')");
    // Merging leaves the old segments' pages free; the database gives them back.
    execute("VACUUM");
}

QList<TextIndex::Hit> TextIndex::search(const SearchQuery &query) const
{
    if (query.isEmpty())
        return {};
    bindText(m_search, 1, query.matchExpression().toUtf8());
    while (sqlite3_step(m_search) == SQLITE_ROW) {
    }
    sqlite3_reset(m_search);
    return m_ranking.takeHits();
}

qint64 TextIndex::memoryUsed() const
{
    qint64 total = m_ranking.memoryUsed();
    for (const int kind : {SQLITE_DBSTATUS_CACHE_USED, SQLITE_DBSTATUS_SCHEMA_USED, SQLITE_DBSTATUS_STMT_USED}) {
        int current = 0;
        int highest = 0;
        if (sqlite3_db_status(m_db, kind, &current, &highest, 0) == SQLITE_OK)
            total += current;
    }
    return total;
}
