/*
 * Obtains FTS5's interface through SQL: the address of a local pointer is bound to fts5(?1), and
 * running the statement fills it in.
 */
#include "FullTextApi.h"

#include <sqlite3.h>

fts5_api *FullTextApi::of(sqlite3 *db)
{
    fts5_api *api = nullptr;
    sqlite3_stmt *statement = nullptr;
    // Preparing fails when the connection has no fts5() function.
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) != SQLITE_OK)
        return nullptr;
    // FTS5 accepts the pointer only under this exact type name.
    sqlite3_bind_pointer(statement, 1, &api, "fts5_api_ptr", nullptr);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
    return api;
}
