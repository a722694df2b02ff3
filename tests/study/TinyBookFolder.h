#pragma once

#include "BookPage.h"
#include "PageFixture.h"

// A few pages in a temporary book folder: page i is entry i.
struct TinyBookFolder
{
    PageFixture folder;
    QList<BookPage> pages;

    void addPage(const QString &body)
    {
        const int position = int(pages.size());
        pages.append({position, QString::number(position), folder.writePage(position, body)});
    }
    void addFile(const QByteArray &content)
    {
        const int position = int(pages.size());
        pages.append({position, QString::number(position),
                      folder.write(QStringLiteral("Data/uch/%1.htm").arg(position), content)});
    }
};
