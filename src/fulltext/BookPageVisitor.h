#pragma once

#include "BookPage.h"

#include <QByteArray>

// Something more read from each page in the text index's own pass over the
// book, on its worker thread, so the pages are read from disk once. The
// indexer calls begin(), then visit() for each page it reads, then end(),
// all on the worker; the visitor hands its result over to other threads
// itself.
class BookPageVisitor
{
public:
    virtual ~BookPageVisitor() = default;
    virtual void begin() {}
    // The page's file as read; only pages that are text reach it.
    virtual void visit(const BookPage &page, const QByteArray &bytes) = 0;
    virtual void end() {}
};
