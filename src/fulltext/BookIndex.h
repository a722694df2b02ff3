#pragma once

#include "BookPage.h"
#include "BookPageVisitor.h"
#include "FullTextResults.h"
#include "PageText.h"
#include "TextIndex.h"
#include "WordAnalyzer.h"

#include <QHash>
#include <QList>

#include <atomic>
#include <memory>
#include <optional>

struct ContentsEntry;

// The book's full-text index: its pages read and indexed, searched by a
// typed query. Pages that are missing, empty or not HTML are left out. Only
// the index stays in memory; a found page is read again for its snippet.
// Built on any thread, then used by one thread at a time.
class BookIndex
{
public:
    // How many of the best hits a search describes at once.
    static constexpr int DescribedAtOnce = 20;

    // The pages of the contents entries under a directory (Data/uch/<position>.htm).
    static QList<BookPage> pagesOf(const QList<ContentsEntry> &entries, const QString &directory);
    // Reads and indexes the pages; nullptr when cancelled before the end.
    // The visitor, when given, sees each page read.
    static std::unique_ptr<BookIndex> build(const QList<BookPage> &pages, const std::atomic_bool *cancelled = nullptr,
                                            BookPageVisitor *visitor = nullptr);
    // A page's visible text; nothing when the file cannot be read, is
    // empty, is no text or shows no text.
    static std::optional<PageText> readPage(const QString &path);
    // A page file's bytes; nothing when it cannot be read, is empty or is no text.
    static std::optional<QByteArray> readPageBytes(const QString &path);

    FullTextResults search(const QString &typed, int described = DescribedAtOnce);
    // Fills in the hit's snippet and word forms, reading its page again.
    void describe(FullTextHit &hit, const FullTextResults &results);

    int pageCount() const { return int(m_pages.size()); }
    const QList<BookPage> &skippedPages() const { return m_skipped; }
    qint64 memoryUsed() const { return m_index.memoryUsed(); }

private:
    QList<BookPage> m_pages; // indexed, by id
    QHash<int, int> m_idOfPosition;
    QList<BookPage> m_skipped;
    TextIndex m_index;
    WordAnalyzer m_analyzer;
};
