#pragma once

#include <QtGlobal>

struct sqlite3;

// The index's tokenizer: gives SQLite's full-text engine each word's term
// (WordAnalyzer), the same for the pages and for the queries.
class RussianTokenizer
{
public:
    static constexpr const char *Name = "russian";
    // Makes the tokenizer known to the connection; false when the engine
    // has no full-text module. Every word it gives the index from a page
    // (not from a query) adds one to *wordsIndexed, when given.
    static bool registerWith(sqlite3 *db, qint64 *wordsIndexed = nullptr);
};
