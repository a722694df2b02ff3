#pragma once

struct sqlite3;

// The index's tokenizer: gives SQLite's full-text engine each word's term
// (WordAnalyzer), the same for the pages and for the queries.
class RussianTokenizer
{
public:
    static constexpr const char *Name = "russian";
    // Makes the tokenizer known to the connection; false when the engine
    // has no full-text module.
    static bool registerWith(sqlite3 *db);
};
