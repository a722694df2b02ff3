/*
 * Adapts WordAnalyzer to SQLite's FTS5 interface: registration hands over three callbacks, and
 * tokenize passes each analyzed term on to the engine.
 */
#include "RussianTokenizer.h"

#include "FullTextApi.h"

#include "WordAnalyzer.h"

#include <sqlite3.h>

namespace {

struct Tokenizer
{
    WordAnalyzer analyzer;
    // Owned by the caller of registerWith, so it must outlive the tokenizers made on that
    // connection.
    qint64 *wordsIndexed = nullptr;
};

int create(void *wordsIndexed, const char **, int, Fts5Tokenizer **out)
{
    *out = reinterpret_cast<Fts5Tokenizer *>(new Tokenizer{{}, static_cast<qint64 *>(wordsIndexed)});
    return SQLITE_OK;
}

void destroy(Fts5Tokenizer *tokenizer)
{
    delete reinterpret_cast<Tokenizer *>(tokenizer);
}

using TokenCallback = int (*)(void *, int, const char *, int, int, int);

int tokenize(Fts5Tokenizer *tokenizer, void *context, int flags, const char *text, int size, TokenCallback token)
{
    auto *self = reinterpret_cast<Tokenizer *>(tokenizer);
    // Queries are tokenized here too, but only document text is counted.
    qint64 *counted = (flags & FTS5_TOKENIZE_DOCUMENT) ? self->wordsIndexed : nullptr;
    int result = SQLITE_OK;
    self->analyzer.analyze(text, size, [&](const QByteArray &term, int start, int end) {
        result = token(context, 0, term.constData(), int(term.size()), start, end);
        if (counted)
            ++*counted;
        // An error from the engine stops the analysis and is returned to SQLite; text without
        // words gives SQLITE_OK.
        return result == SQLITE_OK;
    });
    return result;
}

} // namespace

bool RussianTokenizer::registerWith(sqlite3 *db, qint64 *wordsIndexed)
{
    fts5_api *api = FullTextApi::of(db);
    if (!api)
        return false;
    fts5_tokenizer tokenizer{create, destroy, tokenize};
    return api->xCreateTokenizer(api, Name, wordsIndexed, &tokenizer, nullptr) == SQLITE_OK;
}
