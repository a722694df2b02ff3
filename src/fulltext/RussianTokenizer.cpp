#include "RussianTokenizer.h"

#include "WordAnalyzer.h"

#include <sqlite3.h>

namespace {

struct Tokenizer
{
    WordAnalyzer analyzer;
};

int create(void *, const char **, int, Fts5Tokenizer **out)
{
    *out = reinterpret_cast<Fts5Tokenizer *>(new Tokenizer);
    return SQLITE_OK;
}

void destroy(Fts5Tokenizer *tokenizer)
{
    delete reinterpret_cast<Tokenizer *>(tokenizer);
}

using TokenCallback = int (*)(void *, int, const char *, int, int, int);

int tokenize(Fts5Tokenizer *tokenizer, void *context, int, const char *text, int size, TokenCallback token)
{
    int result = SQLITE_OK;
    reinterpret_cast<Tokenizer *>(tokenizer)->analyzer.analyze(
        text, size, [&](const QByteArray &term, int start, int end) {
            result = token(context, 0, term.constData(), int(term.size()), start, end);
            return result == SQLITE_OK;
        });
    return result;
}

fts5_api *fullTextApi(sqlite3 *db)
{
    fts5_api *api = nullptr;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) != SQLITE_OK)
        return nullptr;
    sqlite3_bind_pointer(statement, 1, &api, "fts5_api_ptr", nullptr);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
    return api;
}

} // namespace

bool RussianTokenizer::registerWith(sqlite3 *db)
{
    fts5_api *api = fullTextApi(db);
    if (!api)
        return false;
    fts5_tokenizer tokenizer{create, destroy, tokenize};
    return api->xCreateTokenizer(api, Name, nullptr, &tokenizer, nullptr) == SQLITE_OK;
}
