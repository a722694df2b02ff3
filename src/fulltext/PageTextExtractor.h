#pragma once

#include "PageText.h"

#include <QByteArray>
#include <QString>

// Of a page's markup, only the text a reader sees: no scripts, styles, head,
// comments or hidden elements; navigation bars are left out too, since they
// name other pages. The page is read as HtmlPage reads it.
class PageTextExtractor
{
public:
    static PageText extract(const QByteArray &page);
    static PageText extractText(const QString &html);
};
