/*
 * Turns page files into a searchable index, and the index's hits into titled results with
 * snippets. build() reads each file once, shows its bytes to the visitor and indexes the text
 * extracted from them. A page's id is its place in m_pages, and m_idOfPosition leads from a
 * contents position back to that id. search() maps hits through m_pages and describes the first
 * few; describe() reads the file again, as no page text is kept.
 */
#include "BookIndex.h"

#include "ContentsEntry.h"
#include "LocalFileRule.h"
#include "PagePath.h"
#include "PageTextExtractor.h"
#include "SnippetBuilder.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Larger files are no page of this book.
constexpr qint64 LargestPage = 64 * 1024 * 1024;
// A text file holds no zero bytes near its start (UTF-16 pages start with a mark).
constexpr qsizetype BinaryProbe = 4096;

bool looksBinary(const QByteArray &bytes)
{
    // The marks are checked first because UTF-16 stores each ASCII character with a zero byte,
    // which the probe below would take for binary data.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    return bytes.left(BinaryProbe).contains('\0');
}

} // namespace

QList<BookPage> BookIndex::pagesOf(const QList<ContentsEntry> &entries, const QString &directory)
{
    QList<BookPage> pages;
    for (const ContentsEntry &entry : entries)
        pages.append({entry.position, entry.title.trimmed(), PagePath::forPosition(entry.position, directory)});
    return pages;
}

std::optional<PageText> BookIndex::readPage(const QString &path)
{
    const std::optional<QByteArray> bytes = readPageBytes(path);
    if (!bytes)
        return std::nullopt;
    PageText text = PageTextExtractor::extract(*bytes);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QByteArray> BookIndex::readPageBytes(const QString &path)
{
    // A page is read only when it is a regular file of the book's folder:
    // a link out of the book would put any file's text into the results, a
    // named pipe would hold the worker for good.
    if (!LocalFileRule::mayRead(LocalFileRule::folderOf(path), path))
        return std::nullopt;
    const QFileInfo info(path);
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (info.size() == 0 || info.size() > LargestPage)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll() also gives an empty array when reading fails, so emptiness is tested again here.
    if (bytes.isEmpty() || looksBinary(bytes))
        return std::nullopt;
    return bytes;
}

std::unique_ptr<BookIndex> BookIndex::build(const QList<BookPage> &pages, const std::atomic_bool *cancelled,
                                             BookPageVisitor *visitor)
{
    auto book = std::make_unique<BookIndex>();
    if (visitor)
        visitor->begin();
    for (const BookPage &page : pages) {
        // The flag is looked at between pages, so the page in hand is finished first; a cancelled
        // build returns without calling the visitor's end().
        if (cancelled && cancelled->load())
            return nullptr;
        const std::optional<QByteArray> bytes = readPageBytes(page.path);
        if (bytes && visitor)
            visitor->visit(page, *bytes);
        std::optional<PageText> text;
        if (bytes)
            text = PageTextExtractor::extract(*bytes);
        // A page can reach the visitor and still be skipped here, when its bytes are text but show
        // none.
        if (!text || text->isEmpty()) {
            book->m_skipped.append(page);
            continue;
        }
        // The id is taken before the append, so it equals the page's index in m_pages. Skipped
        // pages use up no id: if the first of three is skipped, the second gets 0.
        const int id = int(book->m_pages.size());
        book->m_index.add(id, page.title, *text);
        book->m_pages.append(page);
        book->m_idOfPosition.insert(page.position, id);
    }
    book->m_index.finish();
    if (visitor)
        visitor->end();
    return book;
}

FullTextResults BookIndex::search(const QString &typed, int described)
{
    FullTextResults results;
    results.query = SearchQuery::parse(typed);
    for (const QString &word : results.query.words())
        results.terms.insert(m_analyzer.termOf(word));
    const QList<TextIndex::Hit> found = m_index.search(results.query);
    results.hits.reserve(found.size());
    for (const TextIndex::Hit &hit : found) {
        const BookPage &page = m_pages.at(hit.id);
        results.hits.append({page.position, page.title, false, {}, {}});
    }
    // Later hits keep described false, so describe() can still fill them in when they are needed.
    for (qsizetype i = 0; i < results.hits.size() && i < described; ++i)
        describe(results.hits[i], results);
    return results;
}

void BookIndex::describe(FullTextHit &hit, const FullTextResults &results)
{
    if (hit.described)
        return;
    // Set before the page is read, so a page that cannot be read is not tried again on every call;
    // its snippet stays empty.
    hit.described = true;
    const auto id = m_idOfPosition.constFind(hit.position);
    if (id == m_idOfPosition.constEnd())
        return;
    const std::optional<PageText> text = readPage(m_pages.at(id.value()).path);
    if (!text)
        return;
    SnippetBuilder::Result built = SnippetBuilder::build(text->text, results.terms, m_analyzer);
    hit.snippet = built.snippet;
    hit.forms = QStringList(built.forms.cbegin(), built.forms.cend());
    hit.forms.sort();
}
