#pragma once

struct fts5_api;
struct sqlite3;

namespace FullTextApi {

// The connection's full-text engine, through which tokenizers and ranking
// functions are added; nullptr when SQLite was built without it.
fts5_api *of(sqlite3 *db);

} // namespace FullTextApi
