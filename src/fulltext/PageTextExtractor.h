#pragma once

#include "PageText.h"

#include <QByteArray>
#include <QString>

// Reads a page file as the view shows it: in the encoding the page declares
// (a byte-order mark, or a meta element's charset in its first kilobyte),
// else in windows-1251; and of its markup only the text a reader sees, with
// no scripts, styles, head, comments or hidden elements; navigation bars are
// left out too, since they name other pages.
class PageTextExtractor
{
public:
    static QString decode(const QByteArray &page);
    static PageText extract(const QByteArray &page);
    static PageText extractText(const QString &html);
    // The encoding a page declares, in lower case; empty when none.
    static QByteArray declaredEncoding(const QByteArray &page);
};
