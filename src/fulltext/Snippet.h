#pragma once

#include <QList>
#include <QString>

// A piece of a page's text around its best match, with the spans of the
// matched words, which are shown in bold.
struct Snippet
{
    struct Span
    {
        qsizetype start = 0;
        qsizetype length = 0;
    };

    QString text;
    QList<Span> bold;

    // The text as rich text, matched words in <b>, everything else escaped.
    QString toHtml() const;
    // The matched words, in order.
    QStringList boldWords() const;
};
