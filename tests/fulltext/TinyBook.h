#pragma once

#include "BookIndex.h"
#include "PageFixture.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <memory>

// A book of a few pages in a temporary folder, indexed: page i is entry i,
// titled as given, with the given body.
struct TinyBook
{
    PageFixture folder;
    QList<BookPage> pages;
    std::unique_ptr<BookIndex> index;

    void addPage(const QString &title, const QString &body)
    {
        const int position = int(pages.size());
        pages.append({position, title, folder.writePage(position, body)});
    }
    void addFile(const QString &title, const QByteArray &content)
    {
        const int position = int(pages.size());
        pages.append({position, title,
                      folder.write(QStringLiteral("Data/uch/%1.htm").arg(position), content)});
    }
    BookIndex &build()
    {
        index = BookIndex::build(pages);
        return *index;
    }
    // The positions the query finds, best first.
    QList<int> find(const QString &query)
    {
        QList<int> positions;
        for (const FullTextHit &hit : index->search(query).hits)
            positions.append(hit.position);
        return positions;
    }
    QList<int> findSorted(const QString &query)
    {
        QList<int> positions = find(query);
        std::sort(positions.begin(), positions.end());
        return positions;
    }
};
